#include "TestApp.h"

#include "foundation/AtomicFile.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Screenshots go to $HOME/Desktop, which each test makes in its own folder.
class Screenshots : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        desktop = dir + "/Desktop";
        ASSERT_EQ(mkdir(desktop.c_str(), 0700), 0);
    }

    std::string shot(int n) const {
        char name[32];
        snprintf(name, sizeof(name), "/Screenshot%02d.tga", n);
        return desktop + name;
    }
    bool exists(int n) const {
        struct stat st;
        return stat(shot(n).c_str(), &st) == 0;
    }
    void touch(int n) const {
        FILE *f = fopen(shot(n).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }

    std::string desktop;
};

TEST_F(Screenshots, TakeTheLowestFreeNumberAndTellThePath) {
    touch(0);
    // A FIFO is a taken name too, and probing it must not wait for a writer.
    ASSERT_EQ(mkfifo(shot(2).c_str(), 0600), 0);
    a->takeScreenshot();
    ASSERT_TRUE(exists(1));
    EXPECT_FALSE(exists(3));
    a->takeScreenshot();
    EXPECT_TRUE(exists(3));
    // Each one tells in the console where it went.
    EXPECT_EQ(a->history(), (std::vector<std::string>{"Saved " + shot(1), "Saved " + shot(3)}));

    // What was written is a picture of the snapshot.
    Image image;
    ASSERT_TRUE(image.loadTGA(shot(1).c_str(), true, false));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
}

TEST_F(Screenshots, NothingWrittenWhenTheSnapshotFailsOrEveryNameIsTakenWhichIsSaidNamingTheFolder) {
    a->snapshotWorks = false;
    a->takeScreenshot();
    EXPECT_EQ(a->snapshots, 1);
    EXPECT_FALSE(exists(0));
    EXPECT_TRUE(a->history().empty());

    for (int n = 0; n < 100; n++) touch(n);
    a->snapshotWorks = true;
    a->takeScreenshot();
    EXPECT_EQ(a->snapshots, 1);
    for (int n = 0; n < 100; n++) {
        struct stat st;
        ASSERT_EQ(stat(shot(n).c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0) << n;
    }
    EXPECT_EQ(a->history(), (std::vector<std::string>{
                                "Cannot save screenshot: Screenshot00.tga to Screenshot99.tga all exist in " + desktop}));
}

TEST_F(Screenshots, KilledBeforeThePictureIsInPlaceLeavesNoScreenshotFileAndTheNumberFree) {
    touch(0);
    pid_t child = fork();
    if (child == 0) {
        // kill -9 at the last moment it can come: the picture is whole and
        // synced but not yet renamed.
        AtomicFile::beforeRename = [](const char *, const char *) { raise(SIGKILL); };
        a->takeScreenshot();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(desktop)) left.push_back(entry.path().filename());
    ASSERT_EQ(left.size(), 2u);
    std::string temporary = left[0] == "Screenshot00.tga" ? left[1] : left[0];
    EXPECT_TRUE(isTemporaryFileName(temporary)) << temporary;
    EXPECT_EQ(temporary.compare(0, 18, ".Screenshot01.tga."), 0) << temporary;

    a->takeScreenshot();
    EXPECT_EQ(a->history(), std::vector<std::string>{"Saved " + shot(1)});
}

}  // namespace
