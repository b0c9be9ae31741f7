/*
 * Checks how settings are parsed, changed and saved by passing them through real files and
 * comparing the resulting text exactly. The text cases share one file through parse and
 * serialised, while tests of folders, failures and size limits work in a TempDir of their own. The
 * test of refused files goes through loadSettings and saveSettings instead, so it uses the global
 * store and XDG_CONFIG_HOME and resets both at the end. The table of key names is checked last.
 */
#include "framework/Config.h"
#include "framework/KeyNames.h"
#include "framework/Settings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string readFile(const std::string &path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // a caller loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// The file the text cases go through, read and written as the real one is.
const TempDir textFolder;

void parse(Settings &s, const std::string &text)
{
    writeFile(textFolder.file("settings"), text);
    // A failed ASSERT leaves only this function; the calling test goes on with whatever the store
    // holds.
    ASSERT_TRUE(s.load(textFolder.file("settings").c_str()));
}

// The file's text after the store is saved into it.
std::string serialised(const Settings &s)
{
    // EXPECT rather than ASSERT, since ASSERT can be used only in functions that return void.
    EXPECT_TRUE(s.save(textFolder.file("settings").c_str()));
    return readFile(textFolder.file("settings"));
}

// Names in a folder, sorted.
std::vector<std::string> list(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator promises no order, so without the sort the lists could not be compared.
    std::sort(names.begin(), names.end());
    return names;
}

const unsigned LIMIT = 1 << 20;  // the largest settings file read or written

}  // namespace

TEST(SettingsTest, ReadsOnlyValidLinesFirstMatchIgnoringCase)
{
    struct Case {
        const char *file;
        // Getting -1 means no valid line was found. 2147483648 is one past the largest int and is
        // refused, not wrapped. With abc, 3 and 4 under the same name, the abc line is passed over
        // and 3 is the first valid one.
        int expected;  // for "MouseSpeed", default -1
    } cases[] = {
        {"mousespeed=7\n", 7},
        {"MOUSESPEED=-2147483648", -2147483647 - 1},
        {"MouseSpeed=2147483647\r\n", 2147483647},
        {"MouseSpeed=2147483648\n", -1},
        {"MouseSpeed=abc\n", -1},
        {"MouseSpeed= 5\n", -1},
        {"MouseSpeed=5x\n", -1},
        {"MouseSpeed=\n", -1},
        {"MouseSpeed=-\n", -1},
        {"MouseSpeed\n", -1},
        {"=5\n", -1},
        {"MouseSpeed=abc\nmouseSPEED=3\nMouseSpeed=4\n", 3},
        {"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Settings s;
        parse(s, c.file);
        EXPECT_EQ(s.getInt("MouseSpeed", -1), c.expected);
    }
}

TEST(SettingsTest, BoolIsAnyNonZeroAndIsWrittenBackAsOne)
{
    Settings s;
    parse(s, "InvertMouse=2\nShowFPS=0\n");
    EXPECT_TRUE(s.getBool("InvertMouse", false));
    EXPECT_FALSE(s.getBool("ShowFPS", true));
    // The store holds 2, which already reads as true, yet the file must end up with 1.
    s.setBool("InvertMouse", true);
    s.setBool("ShowFPS", false);
    EXPECT_EQ(serialised(s), "InvertMouse=1\nShowFPS=0\n");
}

TEST(SettingsTest, SaveRewritesChangedEntriesInPlaceAndKeepsEverythingElse)
{
    Settings s;
    // One line of each kind: valid, unknown name, note, blank, unreadable value, and bytes that
    // are no setting. Those not set below must come back byte for byte.
    parse(s, "mousespeed=7\nUnknown=3\n# a note\n\nWidth=abc\nHeight=768\ngarbage\xff\n");
    s.setInt("MouseSpeed", 9);    // changed: written under its stored name
    s.setInt("Height", 768);      // unchanged
    s.setInt("Width", 1024);      // replaces the unreadable line of that name
    s.setInt("RefreshRate", 85);  // new: appended
    EXPECT_EQ(serialised(s), "mousespeed=9\nUnknown=3\n# a note\n\nWidth=1024\nHeight=768\ngarbage\xff\nRefreshRate=85\n");
}

TEST(SettingsTest, NothingChangedLeavesTheFileUntouched)
{
    TempDir dir;
    std::string path = dir.path + "/settings";
    std::ofstream(path) << "MouseSpeed=5\nInvertMouse=1\n";
    Settings s;
    ASSERT_TRUE(s.load(path.c_str()));
    // Setting a value equal to the stored one is not a change, which is what leaves save with
    // nothing to write.
    s.setInt("MouseSpeed", 5);
    s.setBool("InvertMouse", true);
    EXPECT_FALSE(s.hasChanges());
    // Were it written, the file would come back.
    unlink(path.c_str());
    // Having nothing to write counts as success, even though the file is gone.
    EXPECT_TRUE(s.save(path.c_str()));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(SettingsTest, SaveCreatesMissingFoldersAndReplacesTheFileWhole)
{
    TempDir dir;
    std::string path = dir.path + "/a/b/settings";
    Settings s;
    // A missing file makes load return false, but the store can still be filled and saved.
    EXPECT_FALSE(s.load(path.c_str()));
    s.setInt("Width", 640);
    ASSERT_TRUE(s.save(path.c_str()));
    EXPECT_EQ(readFile(path), "Width=640\n");

    Settings again;
    ASSERT_TRUE(again.load(path.c_str()));
    // The name matches whatever its case, and the file keeps the spelling it had, Width.
    again.setInt("width", 800);
    ASSERT_TRUE(again.save(path.c_str()));
    EXPECT_EQ(readFile(path), "Width=800\n");
    // No temporary file is left beside it.
    EXPECT_EQ(system(("test $(ls -A '" + dir.path + "/a/b' | wc -l) -eq 1").c_str()), 0);
}

TEST(SettingsTest, UnwritablePathFailsAndAFailedLoadKeepsTheStore)
{
    TempDir dir;
    // A plain file standing where a folder is needed makes the path impossible to create, even for
    // root, whom permissions would not stop.
    std::string blocker = dir.file("file");
    std::ofstream(blocker) << "x";
    Settings s;
    s.setInt("Width", 640);
    EXPECT_FALSE(s.save((blocker + "/settings").c_str()));
    EXPECT_FALSE(s.load((dir.path + "/missing").c_str()));
    EXPECT_EQ(s.getInt("Width", 0), 640);
}

TEST(SettingsTest, AFileThatIsThereButIsRefusedIsNeverReplacedAtExitAndThatIsSaid)
{
    struct Case {
        const char *what;
        // Puts the thing to be refused at the path. The lambdas capture nothing, so they convert
        // to plain function pointers.
        void (*make)(const std::string &path);
        const char *reason;  // what the program says at exit
    } cases[] = {
        {"over the size limit", [](const std::string &path) {
             // The two lines before the filler are 13 + 7 bytes, so the file is 20 bytes over the
             // limit.
             writeFile(path, "MouseSpeed=9\nMine=1\n" + std::string(LIMIT, '#'));
         }, "File too large"},
        {"a folder", [](const std::string &path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); }, "not a regular file"},
        {"a FIFO", [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"unreadable", [](const std::string &path) {
             writeFile(path, "MouseSpeed=9\nMine=1\n");
             // Mode 0200 lets the owner write but not read, so the refusal must come from reading.
             ASSERT_EQ(chmod(path.c_str(), 0200), 0);
         }, "Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Root reads a file whatever its mode.
        if (strcmp(c.what, "unreadable") == 0 && geteuid() == 0) continue;
        TempDir home;
        setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
        std::string path = home.file("Tovek/settings");
        ASSERT_EQ(mkdir(home.file("Tovek").c_str(), 0755), 0);
        c.make(path);
        struct stat before;
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        // Only a regular file is read: opening a FIFO that has no writer would block the test.
        std::string text = S_ISREG(before.st_mode) ? readFile(path) : "";

        // The global store still holds the previous case's values, which would hide what this load
        // does.
        settings.clear();
        loadSettings();
        // The default 5, not the 9 written in two of the files: a refused file gives no values at
        // all.
        EXPECT_EQ(mouseSpeed, 5);
        // Without a change there would be nothing to save, and no message to check.
        mouseSpeed = 7;
        testing::internal::CaptureStderr();
        saveSettings();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(program_invocation_short_name) + ": settings not saved to " + path + ": " + c.reason + "\n");
        struct stat after;
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // Writing a new file and renaming it over the old one would give another inode, even with
        // equal contents.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(S_ISREG(after.st_mode) ? readFile(path) : "", text);
        EXPECT_EQ(list(home.file("Tovek")), std::vector<std::string>{"settings"});
    }
    unsetenv("XDG_CONFIG_HOME");
    settings.clear();
}

TEST(SettingsTest, WhatSaveWritesTheNextLoadReads)
{
    TempDir dir;
    std::string path = dir.file("settings");
    // Exactly at the limit: read, but one more entry would take it past.
    std::string full = "Mine=1\n" + std::string(LIMIT - 8, '#') + "\n";
    // 7 bytes of "Mine=1\n", LIMIT - 8 of filler and the final newline make exactly LIMIT.
    ASSERT_EQ(full.size(), LIMIT);
    writeFile(path, full);
    Settings s;
    ASSERT_TRUE(s.load(path.c_str()));
    s.setInt("Width", 640);
    // Appending "Width=640\n" needs 10 bytes more, so save must refuse and leave the old text
    // whole.
    EXPECT_FALSE(s.save(path.c_str()));
    EXPECT_EQ(readFile(path), full);

    // One that still fits is written and read back whole.
    std::string room = "Mine=1\n" + std::string(LIMIT - 8 - 10, '#') + "\n";
    writeFile(path, room);
    Settings t;
    ASSERT_TRUE(t.load(path.c_str()));
    t.setInt("Width", 640);
    ASSERT_TRUE(t.save(path.c_str()));
    // This file started at LIMIT - 10, so the 10 new bytes bring it exactly to the limit, which is
    // still allowed.
    EXPECT_EQ(readFile(path).size(), LIMIT);
    Settings back;
    ASSERT_TRUE(back.load(path.c_str()));
    EXPECT_EQ(back.getInt("Width", 0), 640);
    EXPECT_EQ(back.getInt("Mine", 0), 1);
}

// Temporary files of other saves, maybe in flight in another process, are
// not this save's to remove; it leaves none of its own.
TEST(SettingsTest, SaveLeavesEveryOtherFileOfTheFolderAlone)
{
    TempDir dir;
    std::string path = dir.file("settings");
    writeFile(path, "Width=800\n");
    // Two of the names look like a save's temporary files, and "Wid" below looks like one half
    // written.
    const std::vector<std::string> others = {".settings.a1B2c3", "other", "settings.a1B2c3"};
    for (const std::string &other : others) writeFile(dir.file(other), "Wid");

    Settings s;
    ASSERT_TRUE(s.load(path.c_str()));
    s.setInt("Width", 640);
    ASSERT_TRUE(s.save(path.c_str()));
    std::vector<std::string> expected = others;
    expected.push_back("settings");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list(dir.path), expected);
    EXPECT_EQ(readFile(path), "Width=640\n");
}

TEST(KeyNamesTest, NamesComeFromTheTableAndUnnamedKeysHaveNone)
{
    struct Case {
        // Codes without a name include 124, just past F12, and -1, which must not be used as an
        // index.
        int code;
        const char *name;
    } cases[] = {
        {13, "Enter"}, {9, "Tab"}, {57, "9"}, {65, "A"}, {89, "Y"}, {90, "Z"},
        {96, "Numpad 0"}, {106, "*"}, {108, "Separator"}, {110, "Decimal"}, {123, "F12"},
        {27, nullptr}, {18, nullptr}, {33, nullptr}, {124, nullptr}, {-1, nullptr},
    };
    for (const Case &c : cases) {
        const char *name = getKeyName(c.code);
        if (c.name) EXPECT_STREQ(name, c.name) << c.code;
        else EXPECT_EQ(name, nullptr) << c.code;
    }
}
