#include "framework/KeyNames.h"
#include "framework/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string serialised(const Settings &s)
{
    unsigned size;
    char *text = s.serialise(size);
    std::string out(text, size);
    free(text);
    return out;
}

void parse(Settings &s, const std::string &text)
{
    s.parse(text.data(), static_cast<unsigned>(text.size()));
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/settings-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { EXPECT_EQ(system(("rm -rf '" + path + "'").c_str()), 0); }
    std::string path;
};

}  // namespace

TEST(SettingsTest, ReadsOnlyValidLinesFirstMatchIgnoringCase)
{
    struct Case {
        const char *file;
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
    s.setBool("InvertMouse", true);
    s.setBool("ShowFPS", false);
    EXPECT_EQ(serialised(s), "InvertMouse=1\nShowFPS=0\n");
}

TEST(SettingsTest, SaveRewritesChangedEntriesInPlaceAndKeepsEverythingElse)
{
    Settings s;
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
    s.setInt("MouseSpeed", 5);
    s.setBool("InvertMouse", true);
    EXPECT_FALSE(s.hasChanges());
    // Were it written, the file would come back.
    unlink(path.c_str());
    EXPECT_TRUE(s.save(path.c_str()));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(SettingsTest, SaveCreatesMissingFoldersAndReplacesTheFileWhole)
{
    TempDir dir;
    std::string path = dir.path + "/a/b/settings";
    Settings s;
    EXPECT_FALSE(s.load(path.c_str()));
    s.setInt("Width", 640);
    ASSERT_TRUE(s.save(path.c_str()));
    EXPECT_EQ(readFile(path), "Width=640\n");

    Settings again;
    ASSERT_TRUE(again.load(path.c_str()));
    again.setInt("width", 800);
    ASSERT_TRUE(again.save(path.c_str()));
    EXPECT_EQ(readFile(path), "Width=800\n");
    // No temporary file is left beside it.
    EXPECT_EQ(system(("test $(ls -A '" + dir.path + "/a/b' | wc -l) -eq 1").c_str()), 0);
}

TEST(SettingsTest, UnwritablePathFailsAndAFailedLoadKeepsTheStore)
{
    TempDir dir;
    std::string blocker = dir.path + "/file";
    std::ofstream(blocker) << "x";
    Settings s;
    s.setInt("Width", 640);
    EXPECT_FALSE(s.save((blocker + "/settings").c_str()));
    EXPECT_FALSE(s.load((dir.path + "/missing").c_str()));
    EXPECT_EQ(s.getInt("Width", 0), 640);
}

TEST(KeyNamesTest, NamesComeFromTheTableAndUnnamedKeysHaveNone)
{
    struct Case {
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
