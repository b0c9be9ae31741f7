// Two processes of the save code at the same time on one folder, as two
// instances of the program with the same home: no name is taken twice, no
// save fails or is cut short by the other, and nothing temporary is left.

#include "TestApp.h"

#include "framework/Settings.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using ConcurrentSaves = UiTest;

// Runs body(i) in two child processes at once, released together; true when
// both exit with 0, which body's result decides.
bool inTwoProcesses(bool (*body)(TestApp *app, int process), TestApp *app) {
    int go[2];
    if (pipe(go) != 0) return false;
    pid_t children[2];
    for (int i = 0; i < 2; i++) {
        children[i] = fork();
        if (children[i] == 0) {
            close(go[1]);
            char byte;
            bool released = read(go[0], &byte, 1) == 0;  // both start when the pipe closes
            _exit(released && body(app, i) ? 0 : 1);
        }
    }
    close(go[0]);
    close(go[1]);
    bool ok = true;
    for (pid_t child : children) {
        int status = 0;
        ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

std::set<std::string> names(const std::string &folder) {
    std::set<std::string> result;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) result.insert(entry.path().filename());
    return result;
}

const int SHOTS = 20;

TEST_F(ConcurrentSaves, ScreenshotsEachTakeANameOfTheirOwn) {
    std::string desktop = dir + "/Desktop";
    ASSERT_EQ(mkdir(desktop.c_str(), 0700), 0);
    ASSERT_TRUE(inTwoProcesses(
        [](TestApp *app, int) {
            for (int i = 0; i < SHOTS; i++) app->takeScreenshot();
            // Each screenshot said it was saved, under a name no other line gave.
            std::set<std::string> saved;
            for (const std::string &line : app->history()) {
                if (line.rfind("Saved ", 0) == 0) saved.insert(line);
            }
            return saved.size() == SHOTS;
        },
        a));

    std::set<std::string> expected;
    for (int n = 0; n < 2 * SHOTS; n++) {
        char name[32];
        snprintf(name, sizeof(name), "Screenshot%02d.tga", n);
        expected.insert(name);
        Image image;
        ASSERT_TRUE(image.loadTGA((desktop + "/" + name).c_str(), true, false)) << name;
        EXPECT_EQ(image.getWidth(), 2) << name;
    }
    EXPECT_EQ(names(desktop), expected);
}

const int SAVES = 300;

TEST_F(ConcurrentSaves, SettingsSavesAllSucceedAndLeaveOneWholeFile) {
    ASSERT_TRUE(inTwoProcesses(
        [](TestApp *, int process) {
            std::string path = std::string(getenv("HOME")) + "/settings";
            for (int i = 0; i < SAVES; i++) {
                Settings s;
                s.setInt("Width", 1000 * (process + 1) + i);
                s.setInt("Height", 1000 * (process + 1) + i);
                if (!s.save(path.c_str())) return false;
            }
            return true;
        },
        a));

    EXPECT_EQ(names(dir), (std::set<std::string>{"settings"}));
    Settings s;
    ASSERT_TRUE(s.load((dir + "/settings").c_str()));
    int width = s.getInt("Width", -1);
    // The last save of one of them, whole: both values from the same save.
    EXPECT_TRUE(width == 1000 + SAVES - 1 || width == 2000 + SAVES - 1) << width;
    EXPECT_EQ(s.getInt("Height", -1), width);
    EXPECT_EQ(s.getCount(), 2u);
}

}  // namespace
