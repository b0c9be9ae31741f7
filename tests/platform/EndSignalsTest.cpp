#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <initializer_list>

namespace {

void (*handlerOf(int signal))(int)
{
    struct sigaction action;
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// TERM, INT and HUP each close the window as the user would, and go back to
// their default at once, so that a second one ends a program that hangs.
TEST(EndSignals, EachClosesTheWindowOnceAndASecondOneIsTheDefault)
{
    platform::initHeadless();
    platform::Window *w = platform::createWindow(0, 0, 100, 100, false, "Title");
    platform::Event e;
    while (platform::pollEvent(e)) {}
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int argc = 0;
        char **argv = nullptr;
        platform::initProcess(argc, argv);
        ASSERT_NE(handlerOf(signal), SIG_DFL) << signal;
        raise(signal);
        EXPECT_EQ(handlerOf(signal), SIG_DFL) << signal;
        ASSERT_TRUE(platform::pollEvent(e)) << signal;
        EXPECT_EQ(e.kind, platform::EVENT_CLOSE) << signal;
        EXPECT_EQ(e.window, w) << signal;
        EXPECT_FALSE(platform::pollEvent(e)) << signal;
    }
    platform::quit();
}

// A program started under nohup keeps ignoring HUP.
TEST(EndSignals, OneIgnoredAtTheStartStaysIgnored)
{
    signal(SIGHUP, SIG_IGN);
    int argc = 0;
    char **argv = nullptr;
    platform::initProcess(argc, argv);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    signal(SIGHUP, SIG_DFL);
}

}  // namespace
