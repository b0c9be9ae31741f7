#include "platform/Platform.h"

#include <csignal>
#include <initializer_list>

namespace platform {

// The signal goes back to its default at once, so a second one ends the
// program even when the first is never taken (a frame that hangs).
static void endOnSignal(int)
{
    requestEnd();
}

// The command line is UTF-8 already, and the streams are the terminal's.
// TERM, INT (Ctrl+C in the terminal) and HUP (the terminal gone) end the
// program as a close of its window does; a signal it was started to ignore
// (nohup, a background job of a script) stays ignored.
void initProcess(int &, char **&)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old;
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = endOnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace platform
