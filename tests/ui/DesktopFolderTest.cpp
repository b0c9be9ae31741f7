/*
 * Checks how the desktop folder is found, first by parsing entry text given as strings, then by
 * looking it up in a real folder tree. The fixture gives the lookup an empty home under /tmp. The
 * lookup test adds to that home step by step, so each expectation rests on what the earlier steps
 * left there.
 */
#include "platform/DesktopFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DesktopFolder, ParsesTheDesktopEntry) {
    // An empty result means no usable entry. The last of several entries wins, a trailing slash is
    // dropped, and the value must be quoted and either absolute or start with $HOME and a slash,
    // so $HOMEx/a is refused.
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n  XDG_DESKTOP_DIR = \"$HOME/Schreibtisch/\"", "/home/u/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"", "/home/u/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"$HOME/\"", "/home/u"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"", "/home/u/b"},
        {"XDG_DESKTOP_DIR=\"relative/path\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOMEx/a\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/unterminated", ""},
        {"XDG_DESKTOP_DIR=$HOME/unquoted", ""},
        {"#XDG_DESKTOP_DIR=\"$HOME/x\"", ""},
        {"", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(platform::parseDesktopDir(c.text, "/home/u"), c.expected) << c.text;
}

// HOME and XDG_CONFIG_HOME pointed at a fresh folder.
struct DesktopFolderLookup : ::testing::Test {
    std::string home;
    void SetUp() override {
        // An array, not a pointer to a literal, since mkdtemp writes the real name over the X's.
        char pattern[] = "/tmp/desktop-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        setenv("HOME", home.c_str(), 1);
        // A value inherited from the caller's environment would send the lookup outside the new
        // home.
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        std::string command = "rm -rf '" + home + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
};

TEST_F(DesktopFolderLookup, FallsBackFromUserDirsToDesktopToHome) {
    EXPECT_EQ(platform::getDesktopFolder(), home);

    ASSERT_EQ(mkdir((home + "/Desktop").c_str(), 0700), 0);
    EXPECT_EQ(platform::getDesktopFolder(), home + "/Desktop");

    ASSERT_EQ(mkdir((home + "/.config").c_str(), 0700), 0);
    FILE *f = fopen((home + "/.config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", f);
    fclose(f);
    // Bureau was never created: the entry is taken at its word and wins over the existing Desktop.
    EXPECT_EQ(platform::getDesktopFolder(), home + "/Bureau");

    // XDG_CONFIG_HOME moves the file; there is none in the new place.
    setenv("XDG_CONFIG_HOME", (home + "/elsewhere").c_str(), 1);
    // The file in .config is still there but no longer consulted, so the Desktop folder made
    // earlier is the answer.
    EXPECT_EQ(platform::getDesktopFolder(), home + "/Desktop");

    // A FIFO in its place is not read (nor waited on).
    ASSERT_EQ(mkdir((home + "/elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((home + "/elsewhere/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(platform::getDesktopFolder(), home + "/Desktop");
}

}  // namespace
