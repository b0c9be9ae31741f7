/*
 * Exercises, on the real process environment and file system, how the platform picks its settings
 * and state paths and how it makes the folders above a file. The path test rewrites HOME and the
 * two XDG variables before each pair of calls, and at the end puts HOME back while the XDG
 * variables stay unset. The folder test works in a fresh temporary folder and removes it itself.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

// The settings file and the state folder follow the same XDG rule: the
// variable when it is absolute, else a folder below HOME, else nothing.
TEST(UserPathsTest, XdgFolderThenHomeThenNothing)
{
    struct Case {
        const char *xdg, *home;
        const char *settings;  // null: no path
        const char *state;     // below it, the program's name
    } cases[] = {
        {"/x/dir", "/home/u", "/x/dir/Tovek/settings", "/x/dir/"},
        {nullptr, "/home/u", "/home/u/.config/Tovek/settings", "/home/u/.local/state/"},
        {"", "/home/u", "/home/u/.config/Tovek/settings", "/home/u/.local/state/"},
        {"relative", "/home/u", "/home/u/.config/Tovek/settings", "/home/u/.local/state/"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    // Copied into a string, since the pointer getenv returns may not survive the setenv calls
    // below.
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    for (const Case &c : cases) {
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            if (c.xdg) setenv(variable, c.xdg, 1);
            else unsetenv(variable);
        }
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        char buffer[256];
        bool ok = platform::getSettingsPath(buffer, sizeof(buffer));
        EXPECT_EQ(ok, c.settings != nullptr);
        if (ok && c.settings) {
            EXPECT_STREQ(buffer, c.settings);
        }
        ok = platform::getStateFolder(buffer, sizeof(buffer));
        EXPECT_EQ(ok, c.state != nullptr);
        if (ok && c.state) {
            // The row holds only the folder; the name is that of the running test binary, so it is
            // added here.
            EXPECT_EQ(buffer, c.state + std::string(program_invocation_short_name));
        }
    }
    setenv("HOME", "/home/u", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
    // The settings path for this HOME takes 30 characters and a terminator, so ten bytes must give
    // a failure, not a cut path.
    char small[10];
    EXPECT_FALSE(platform::getSettingsPath(small, sizeof(small)));
    EXPECT_FALSE(platform::getStateFolder(small, sizeof(small)));
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(ParentFoldersTest, MissingOnesAreMadeAndAFileInTheWayStops)
{
    char pattern[] = "/tmp/parents-test-XXXXXX";
    std::string dir = mkdtemp(pattern);
    EXPECT_TRUE(platform::makeParentFolders((dir + "/a/b/file").c_str()));
    EXPECT_TRUE(platform::pathExists((dir + "/a/b").c_str()));
    EXPECT_FALSE(platform::pathExists((dir + "/a/b/file").c_str()));
    std::ofstream((dir + "/a/b/file").c_str()) << "x";
    // Cleared first, so that ENOTDIR below can only come from this call.
    errno = 0;
    EXPECT_FALSE(platform::makeParentFolders((dir + "/a/b/file/inner/x").c_str()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
}
