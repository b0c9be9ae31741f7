// AtomicFile on the system the tests run on: names are taken only by a
// whole file, a taken name is never overwritten by a claiming writer, and
// the temporary files of killed writers are cleared once they are stale.

#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Takes bare file names without their folder, hidden ones included, so that a test can compare a
// whole folder with a set whatever order the system lists it in.
std::set<std::string> namesIn(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Reads in binary, so that sizes and bytes compare exactly on Windows too. A file that cannot be
// opened reads as an empty string.
std::string contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes straight to the name, without AtomicFile, as some other program would. The unnamed stream
// closes at the end of the statement, so the bytes are in the file before the next line of the
// test runs.
void writeText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Moves the modification time back, so that staleness can be tested without waiting.
void makeOld(const std::string &path, std::chrono::hours age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

// What the folder holds at the moment a commit is about to rename: what a
// process killed then would leave behind.
struct FolderAtRename {
    // The members are static because look is called without an object. The folder must be set
    // before the hook is installed, as look lists whatever folder stands here.
    static std::string folder;
    static std::set<std::string> names;
    static std::string temporaryContents;
    // Runs inside the commit, while the data still lies under the temporary name; the target's
    // name, the second argument, is not needed.
    static void look(const char *temporary, const char *) {
        names = namesIn(folder);
        temporaryContents = contents(temporary);
    }
};
std::string FolderAtRename::folder;
std::set<std::string> FolderAtRename::names;
std::string FolderAtRename::temporaryContents;

// The hook is shared by all writers in the process. TearDown clears it even when an ASSERT leaves
// a test early, else the next test's writes would call it too.
class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::beforeRename = nullptr; }
    TempDir dir;
};

TEST_F(AtomicFileTest, BeforeTheRenameOnlyAHiddenWholeTemporaryFileIsThereAndNothingUnderTheName) {
    // Three megabytes, 3145728 bytes, so that a file cut short before the rename would show in its
    // size.
    const std::string data(3 << 20, 'x');
    // Both rounds use the same folder: the screenshot claimed in the first is still there while
    // the second replaces the settings.
    for (bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "claiming a new name" : "replacing");
        std::string path = dir.file(claim ? "Screenshot00.tga" : "settings");
        if (!claim) writeText(path, "earlier");
        FolderAtRename::folder = dir.path;
        AtomicFile::beforeRename = FolderAtRename::look;
        ASSERT_TRUE(writeFileAtomically(path.c_str(), data.data(), data.size(), claim));

        // A copy to strike names from: once the target and the other round's file are gone, just
        // the temporary file may remain.
        std::set<std::string> atRename = FolderAtRename::names;
        std::string name = path.substr(dir.path.size() + 1);
        // A claimed name must not exist before the rename, while a replaced file must still stand
        // under its name.
        EXPECT_EQ(atRename.count(name), claim ? 0u : 1u);
        if (!claim) atRename.erase(name);
        // Matters in the second round, where Screenshot00.tga is left from the first; in the first
        // round there is no settings file and nothing is erased.
        atRename.erase(claim ? "settings" : "Screenshot00.tga");
        ASSERT_EQ(atRename.size(), 1u);
        EXPECT_TRUE(isTemporaryFileName(*atRename.begin())) << *atRename.begin();
        // The temporary name is a dot, the target's name, a dot and a suffix: for Screenshot00.tga
        // the first 16 + 2 = 18 characters are compared.
        EXPECT_EQ(atRename.begin()->compare(0, name.size() + 2, "." + name + "."), 0) << *atRename.begin();
        EXPECT_EQ(FolderAtRename::temporaryContents.size(), data.size());

        EXPECT_EQ(contents(path), data);
        EXPECT_EQ(namesIn(dir.path).count(*atRename.begin()), 0u);
    }
}

// The name is free at open and taken before commit, so the commit itself has to notice the other
// file; a check at open alone would overwrite it.
TEST_F(AtomicFileTest, AClaimedNameTakenMeanwhileIsLeftToItsOwnerAndNothingIsLeft) {
    std::string path = dir.file("path1");
    AtomicFile file;
    ASSERT_TRUE(file.open(path.c_str(), true));
    ASSERT_TRUE(file.write("mine", 4));
    writeText(path, "theirs");
    // Cleared first, so that an EEXIST left by an earlier call cannot pass for this one's.
    errno = 0;
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(contents(path), "theirs");
    // The failed commit has removed its temporary file already, while the AtomicFile object still
    // lives.
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"path1"});

    // Taken before the start: refused at once.
    AtomicFile again;
    errno = 0;
    EXPECT_FALSE(again.open(path.c_str(), true));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(writeFileAtomically(path.c_str(), "x", 1, true));
    EXPECT_EQ(contents(path), "theirs");
}

// Without the claim argument a writer replaces what is there. The flush before the discard sends
// the unfinished bytes on their way, and still neither the old text changes nor a temporary file
// stays.
TEST_F(AtomicFileTest, ReplacingPutsTheNewFileWholeInPlaceAndADiscardLeavesTheOldOne) {
    std::string path = dir.file("demo.log");
    writeText(path, "old");
    ASSERT_TRUE(writeFileAtomically(path.c_str(), "new text", 8));
    EXPECT_EQ(contents(path), "new text");

    AtomicFile file;
    ASSERT_TRUE(file.open(path.c_str()));
    ASSERT_TRUE(file.write("unfinished", 10));
    ASSERT_TRUE(file.flush());
    file.discard();
    EXPECT_EQ(contents(path), "new text");
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"demo.log"});
}

// A leftover goes only if both its name and its age fit, so the test sets three files side by
// side: an old temporary one, a fresh one, and an old one of the user's whose name merely
// resembles them.
TEST_F(AtomicFileTest, StaleTemporaryFilesOfItsOwnGoWhenTheFolderIsNextWritten) {
    // Names as a killed writer leaves them, taken from a real write.
    std::string name;
    // The real temporary file is renamed away by the commit, so the hook leaves a second file
    // beside it that keeps its name, with .copy added.
    AtomicFile::beforeRename = [](const char *temporary, const char *) {
        std::ofstream(std::string(temporary) + ".copy", std::ios::binary) << "left";
    };
    ASSERT_TRUE(writeFileAtomically(dir.file("Screenshot07.tga").c_str(), "x", 1, true));
    // Must be cleared before the write further down, which would otherwise leave another copy.
    AtomicFile::beforeRename = nullptr;
    for (const std::string &n : namesIn(dir.path)) {
        if (n.size() > 5 && n.compare(n.size() - 5, 5, ".copy") == 0) name = n.substr(0, n.size() - 5);
    }
    ASSERT_TRUE(isTemporaryFileName(name)) << name;
    // Without the five characters of .copy the file bears the very name a killed writer would have
    // left.
    std::filesystem::rename(dir.file(name + ".copy"), dir.file(name));

    const std::string fresh = ".Screenshot08.tga.aB3xYz", users = ".profile.backup";
    ASSERT_FALSE(isTemporaryFileName(users));
    writeText(dir.file(fresh), "fresh");
    writeText(dir.file(users), "the user's");
    // An hour past a full day, so that the file counts as stale; the user's file is made far
    // older, so that only its name can save it.
    makeOld(dir.file(name), std::chrono::hours(25));
    makeOld(dir.file(users), std::chrono::hours(24 * 30));

    // Any write into the folder does the clearing, here one for another target than the stale
    // file's. The fresh file belongs to this same target and stays all the same.
    ASSERT_TRUE(writeFileAtomically(dir.file("Screenshot08.tga").c_str(), "y", 1, true));
    std::set<std::string> names = namesIn(dir.path);
    EXPECT_EQ(names.count(name), 0u) << "a day-old temporary file stays";
    EXPECT_EQ(names.count(users), 1u) << "a file that only looks like one was removed";
    EXPECT_EQ(names.count(fresh), 1u);
    EXPECT_EQ(names.count("Screenshot07.tga"), 1u);
}

TEST(PathsTest, AbsolutePathsAndWhereTheFileNameStarts) {
    const struct {
        const char *path;
        bool absolute, absoluteOnWindows;
        size_t nameStart, nameStartOnWindows;
    } cases[] = {
        {"/home/u/Desktop", true, true, 8, 8},
        {"Desktop/Screenshot00.tga", false, false, 8, 8},
        {"path1", false, false, 0, 0},
        {"/", true, true, 1, 1},
        {"C:/Users/u", false, true, 9, 9},
        {"C:\\Users\\u", false, true, 0, 9},
        {"\\\\server\\share\\f", false, true, 0, 15},
        {"C:f", false, false, 0, 2},
    };
    for (const auto &c : cases) {
#ifdef _WIN32
        EXPECT_EQ(isAbsolutePath(c.path), c.absoluteOnWindows) << c.path;
        EXPECT_EQ(fileNameStart(c.path), c.nameStartOnWindows) << c.path;
#else
        EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
        EXPECT_EQ(fileNameStart(c.path), c.nameStart) << c.path;
#endif
    }
}

TEST_F(AtomicFileTest, NamesOutsideAsciiAreWrittenAndRead) {
    // UTF-8 bytes with characters of two and three bytes, split into literals by nothing but the
    // escapes.
    std::string path = dir.file("na\xc3\xafve \xe6\x97\xa5\xe6\x9c\xac");
    ASSERT_TRUE(writeFileAtomically(path.c_str(), "abc", 3, true));
    FileData file;
    ASSERT_TRUE(readFile(path.c_str(), file));
    // Built from the size, so the data need not end in a zero.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(file.data), file.size), "abc");
    releaseFile(file);
    std::filesystem::path expected = std::filesystem::u8path("na\xc3\xafve \xe6\x97\xa5\xe6\x9c\xac");
    // Looks the name up as Unicode through the standard library; reading back through readFile
    // alone would also pass if both sides garbled the name alike.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path) / expected));
}

#ifndef _WIN32
TEST_F(AtomicFileTest, ALinkIsWrittenThroughEvenWhenItLeadsNowhereYet) {
    std::filesystem::create_directory(dir.file("real"));
    // The target is relative to the link's own folder and does not exist yet: the first write
    // creates it, the second replaces it. A rename onto the link's own name would put a plain file
    // in its place.
    std::filesystem::create_symlink("real/settings", dir.file("settings"));
    ASSERT_TRUE(writeFileAtomically(dir.file("settings").c_str(), "Width=640\n", 10));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("settings")));
    EXPECT_EQ(contents(dir.file("real/settings")), "Width=640\n");
    ASSERT_TRUE(writeFileAtomically(dir.file("settings").c_str(), "Width=800\n", 10));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("settings")));
    EXPECT_EQ(contents(dir.file("real/settings")), "Width=800\n");

    // Into a folder that is not there: refused with the reason, the link kept.
    std::filesystem::create_symlink("missing/settings", dir.file("other"));
    errno = 0;
    EXPECT_FALSE(writeFileAtomically(dir.file("other").c_str(), "x", 1));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("other")));
    // A claim counts a dangling link as a taken name.
    EXPECT_FALSE(writeFileAtomically(dir.file("other").c_str(), "x", 1, true));
    // The same link gave ENOENT when replacing: a claim stops at the link itself and does not ask
    // where it leads.
    EXPECT_EQ(errno, EEXIST);
}
#endif

}  // namespace
