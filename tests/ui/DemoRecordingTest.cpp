#include "TestApp.h"

#include "framework/DemoFrame.h"
#include "framework/DemoPaths.h"
#include "tests/support/PrivateMounts.h"

#include "foundation/AtomicFile.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using DemoRecording = UiTest;

long fileSize(const char *name) {
    struct stat st;
    return stat(name, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string readFile(const char *name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A demo file of count records (record i at x = i) and extra trailing bytes.
void writeDemo(const char *name, unsigned count, unsigned extra = 0) {
    FILE *f = fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    for (unsigned i = 0; i < count; i++) {
        unsigned char bytes[DEMO_FRAME_SIZE];
        encodeDemoFrame(DemoFrame{float(i), 2, 3, 0.5f, float(i) / 10, 0}, bytes);
        fwrite(bytes, 1, sizeof(bytes), f);
    }
    for (unsigned i = 0; i < extra; i++) fputc(0x7f, f);
    fclose(f);
}

// An answer as the console gives it, "$" standing for the test's folder.
std::string inDir(const std::string &dir, const char *answer) {
    std::string text = answer;
    for (size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, dir);
    return text;
}

const char *const NOT_A_PATH = "not a camera path (no whole record)";

TEST_F(DemoRecording, ConsoleAnswersInEveryStateNamingTheFullPath) {
    writeDemo("ten.dem", 10);
    writeDemo("short.dem", 0, 23);
    struct Case {
        const char *line;
        std::string answer;
        bool recording, playing;
    } steps[] = {
        {"demostop", "No demo active", false, false},
        {"demorec", "No filename specified", false, false},
        {"demorec ", "No filename specified", false, false},
        {"demoplay", "No filename specified", false, false},
        {"demoplay missing.dem", "Error playing demo: $/missing.dem: No such file or directory", false, false},
        {"demoplay short.dem", std::string("Error playing demo: $/short.dem: ") + NOT_A_PATH, false, false},
        {"demorec no/such/dir/x.dem", "Error recording demo: $/no/such/dir/x.dem: No such file or directory", false,
         false},
        {"demorec rec.dem", "Demo recording initialized: $/rec.dem", true, false},
        {"demorec other.dem", "Demo already being recorded", true, false},
        {"demoplay ten.dem", "Stop demo recording first", true, false},
        {"DEMOSTOP", "Demo recording stopped: $/rec.dem", false, false},
        {"demoplay ten.dem", "Demo play initialized: $/ten.dem, log $/demo.log", false, true},
        {"demorec rec2.dem", "Stop demo playback first", false, true},
        {"demoplay ten.dem", "Demo play initialized: $/ten.dem, log $/demo.log", false, true},
        {"demoplay", "No filename specified", false, true},
        {"demostop", "Demo play stopped: $/ten.dem, log $/demo.log", false, false},
        {"demoplay ten.dem", "Demo play initialized: $/ten.dem, log $/demo.log", false, true},
        // A failed load during a playback ends it.
        {"demoplay missing.dem", "Error playing demo: $/missing.dem: No such file or directory", false, false},
        {"demoplay /dev/null", std::string("Error playing demo: /dev/null: not a regular file"), false, false},
        // A device is no place for a camera path; playback could not read it.
        {"demorec /dev/full", "Error recording demo: /dev/full: not a regular file", false, false},
    };
    for (const Case &s : steps) {
        EXPECT_EQ(a->enter(s.line), inDir(dir, s.answer.c_str())) << s.line;
        EXPECT_EQ(a->demoRecording, s.recording) << s.line;
        EXPECT_EQ(a->demoPlaying, s.playing) << s.line;
    }
    EXPECT_EQ(fileSize("rec2.dem"), -1);
    EXPECT_FALSE(a->demoFile.isOpen());
}

// kill -9 in the middle of a recording, as a crash or the task manager ends
// it: the name stays free, so it is neither a file of no records nor one
// that playback refuses, and the next recording takes it.
TEST_F(DemoRecording, KilledWhileRecordingLeavesNothingUnderTheName) {
    pid_t child = fork();
    if (child == 0) {
        a->enter("demorec path1");
        for (int i = 0; i < 100; i++) {
            a->position = vec3{float(i + 1), 0, 0};
            a->recordDemoFrame();
        }
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(fileSize("path1"), -1);
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(isTemporaryFileName(left[0])) << left[0];
    EXPECT_EQ(fileSize(left[0].c_str()), 100 * long(DEMO_FRAME_SIZE));

    EXPECT_EQ(a->enter("demoplay path1"), inDir(dir, "Error playing demo: $/path1: No such file or directory"));
    EXPECT_EQ(a->enter("demorec path1"), inDir(dir, "Demo recording initialized: $/path1"));
    a->position = vec3{5, 0, 0};
    a->recordDemoFrame();
    EXPECT_EQ(a->enter("demostop"), inDir(dir, "Demo recording stopped: $/path1"));
    EXPECT_EQ(fileSize("path1"), long(DEMO_FRAME_SIZE));
}

TEST_F(DemoRecording, OnlyRegularFilesOfFiniteRecordsArePlayed) {
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(mkfifo("fifo.dem", 0600), 0);
    FILE *f = fopen("nan.dem", "wb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[DEMO_FRAME_SIZE];
    encodeDemoFrame(DemoFrame{1, 2, 3, 0, 0, 0}, bytes);
    fwrite(bytes, 1, sizeof(bytes), f);
    encodeDemoFrame(DemoFrame{NAN, 2, 3, 0, INFINITY, 0}, bytes);
    fwrite(bytes, 1, sizeof(bytes), f);
    fclose(f);
    // 2 GiB of zeros, a hole the file system does not store: refused before it is read.
    f = fopen("huge.dem", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), off_t(2) << 30), 0);
    fclose(f);
    // A folder reports a size no file has; a FIFO would wait for a writer.
    const struct {
        const char *name, *answer;
    } cases[] = {
        {".", "Error playing demo: $/.: not a regular file"},
        {"folder", "Error playing demo: $/folder: not a regular file"},
        {"fifo.dem", "Error playing demo: $/fifo.dem: not a regular file"},
        {"nan.dem", "Error playing demo: $/nan.dem: record 2 holds a NaN or an infinity"},
        {"huge.dem", "Error playing demo: $/huge.dem: larger than 256 MiB, the most a camera path holds"},
    };
    for (const auto &c : cases) {
        const char *name = c.name;
        a->position = vec3{7, 8, 9};
        EXPECT_EQ(a->enter((std::string("demoplay ") + name).c_str()), inDir(dir, c.answer)) << name;
        EXPECT_FALSE(a->demoPlaying) << name;
        a->controls();
        EXPECT_EQ(a->position.x, 7.0f) << name;
    }
}

TEST_F(DemoRecording, RecordsOnlyFramesThatMoved) {
    ASSERT_EQ(a->enter("demorec  spaced.dem"), "Demo recording initialized: " + dir + "/ spaced.dem");
    // The name is everything after the one separator, blanks included; it is
    // taken only when the recording stops, with every record in it.
    EXPECT_EQ(fileSize(" spaced.dem"), -1);

    a->position = vec3{1, 2, 3};
    a->recordDemoFrame();
    for (int i = 0; i < 5; i++) a->recordDemoFrame();  // standing still
    a->wz = 0.5f;
    a->recordDemoFrame();
    EXPECT_EQ(fileSize(" spaced.dem"), -1);
    a->enter("demostop");

    std::string data = readFile(" spaced.dem");
    ASSERT_EQ(data.size(), 48u);
    DemoFrame second = decodeDemoFrame(reinterpret_cast<const unsigned char *>(data.data()) + 24);
    EXPECT_EQ(second.z, 3.0f);
    EXPECT_EQ(second.wz, 0.5f);

    // The last record carries over: a new recording from the same pose writes nothing.
    a->enter("demorec again.dem");
    a->recordDemoFrame();
    a->enter("demostop");
    EXPECT_EQ(fileSize("again.dem"), 0);
}

// The console's Latin-1 name is UTF-8 on disk, and the folders of the
// answers, UTF-8 on disk, show as Latin-1 where they can.
TEST_F(DemoRecording, NamesAreUtf8OnDiskAndShownAsTheConsoleWritesThem) {
    ASSERT_EQ(mkdir("5\xE2\x82\xAC f\xC3\xBCr", 0755), 0);
    ASSERT_EQ(chdir("5\xE2\x82\xAC f\xC3\xBCr"), 0);
    const std::string shown = dir + "/5? f\xFCr/na\xEFve";
    // The test's font has no glyph above ASCII: the line is put in as typed with one.
    auto enter = [this](const char *line) {
        a->consoleLine = line;
        return a->enter("");
    };
    EXPECT_EQ(enter("demorec na\xEFve"), "Demo recording initialized: " + shown);
    a->position = vec3{1, 2, 3};
    a->recordDemoFrame();
    EXPECT_EQ(a->enter("demostop"), "Demo recording stopped: " + shown);
    EXPECT_EQ(fileSize("na\xC3\xAFve"), long(DEMO_FRAME_SIZE));
    EXPECT_EQ(enter("demoplay na\xEFve"),
              "Demo play initialized: " + shown + ", log " + dir + "/5? f\xFCr/demo.log");
    EXPECT_TRUE(a->demoPlaying);
    EXPECT_EQ(a->enter("demostop"), "Demo play stopped: " + shown + ", log " + dir + "/5? f\xFCr/demo.log");
}

TEST_F(DemoRecording, ControlsRecordMovementAndFollowThePlayback) {
    loadSettings();  // default bindings; it also hides the console
    consoleVisible = true;
    a->position = vec3{7, 7, 7};
    a->enter("demorec walk.dem");
    frameTime = 0.01f;
    a->speed = 100;
    a->controls();  // the first frame differs from whatever was recorded before
    for (int i = 0; i < 3; i++) a->controls();
    a->keys[keyForward] = true;  // one frame of movement along the view axis
    a->controls();
    a->keys[keyForward] = false;
    a->controls();
    a->enter("demostop");
    ASSERT_EQ(fileSize("walk.dem"), 48);
    EXPECT_EQ(decodeDemoFrame(reinterpret_cast<const unsigned char *>(readFile("walk.dem").data()) + 24).z, 8.0f);

    // Played back, the path replaces the camera whatever keys are held.
    a->enter("demoplay walk.dem");
    a->keys[keyForward] = true;
    a->controls();
    EXPECT_EQ(a->position.z, 7.0f);
    a->controls();
    EXPECT_EQ(a->position.z, 8.0f);
    a->controls();
    EXPECT_EQ(a->position.z, 7.0f);
}

TEST_F(DemoRecording, PlaybackLoopsAndLogsEveryFrame) {
    for (unsigned extra : {0u, 10u}) {
        writeDemo("path.dem", 10, extra);
        ASSERT_EQ(a->enter("demoplay path.dem"), "Demo play initialized: " + dir + "/path.dem, log " + dir + "/demo.log")
            << extra;
        EXPECT_EQ(a->demoFrameCount, 10u);
        frameTime = 0.02f;
        for (unsigned i = 0; i < 25; i++) {
            a->playDemoFrame();
            EXPECT_EQ(a->position.x, float(i % 10));
            EXPECT_EQ(a->wy, float(i % 10) / 10);
        }
        a->enter("demostop");

        std::string expected;
        for (unsigned i = 0; i < 25; i++) expected += std::string(i % 10 ? "" : "[Beginning of demo]\r\n") + "0.020000\r\n";
        EXPECT_EQ(readFile("demo.log"), expected) << extra;
    }
}

TEST_F(DemoRecording, NewPlaybackStartsOverWithANewLog) {
    writeDemo("a.dem", 3);
    a->enter("demoplay a.dem");
    frameTime = 0.5f;
    a->playDemoFrame();
    a->playDemoFrame();
    a->enter("demoplay a.dem");
    frameTime = 0.25f;
    a->playDemoFrame();
    EXPECT_EQ(a->position.x, 0.0f);
    a->enter("demostop");
    EXPECT_EQ(readFile("demo.log"), "[Beginning of demo]\r\n0.250000\r\n");
}

TEST_F(DemoRecording, PlaysWithoutALogWhenItCannotBeCreated) {
    writeDemo("a.dem", 2);
    ASSERT_EQ(mkdir("demo.log", 0700), 0);
    EXPECT_EQ(a->enter("demoplay a.dem"),
              "Demo play initialized: " + dir + "/a.dem, no log: " + dir + "/demo.log: Is a directory");
    EXPECT_FALSE(a->demoFile.isOpen());
    a->playDemoFrame();
    a->playDemoFrame();
    EXPECT_EQ(a->position.x, 1.0f);
    EXPECT_EQ(a->enter("demostop"), "Demo play stopped: " + dir + "/a.dem");
}

TEST(DemoPaths, WorkingFolderWhenWritableElseTheStateFolder) {
    struct Case {
        const char *name, *working;
        bool writable;
        const char *state, *expected;
    } cases[] = {
        {"a.dem", "/data", true, "/st/demo", "/data/a.dem"},
        {"sub/a.dem", "/data", true, "/st/demo", "/data/sub/a.dem"},
        {"a.dem", "/", true, "/st/demo", "/a.dem"},
        {"a.dem", "/usr/share/demo", false, "/st/demo", "/st/demo/a.dem"},
        {"/abs/a.dem", "/usr/share/demo", false, "/st/demo", "/abs/a.dem"},
        {"/abs/a.dem", "", false, "", "/abs/a.dem"},
        // Nowhere to put it: no state folder for a read-only copy, no working folder.
        {"a.dem", "/usr/share/demo", false, "", ""},
        {"a.dem", "", true, "/st/demo", ""},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(placeDemoFile(c.name, c.working, c.writable, c.state).getString(), c.expected)
            << c.name << " in " << c.working << (c.writable ? "" : " (read-only)");
    }
}

// An installed copy: its data folder, the working folder, cannot be written,
// even by root.
class ReadOnlyDataFolder : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        data = dir + "/data";
        state = dir + "/state";
        ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
        ASSERT_EQ(chdir(data.c_str()), 0);
        writeDemo("shipped.dem", 2);
        if (!privatemounts::makeReadOnly(data)) GTEST_SKIP() << "no read-only bind mount can be made here";
        mounted = true;
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        state += "/";
        state += program_invocation_short_name;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        if (mounted) privatemounts::unmount(data);
        UiTest::TearDown();
    }

    std::string data, state;
    bool mounted = false;
};

TEST_F(ReadOnlyDataFolder, PathsAndTheLogGoToTheStateFolderAndAreFoundThere) {
    EXPECT_EQ(a->enter("demorec walk.dem"), "Demo recording initialized: " + state + "/walk.dem");
    a->position = vec3{5, 6, 7};
    a->recordDemoFrame();
    EXPECT_EQ(a->enter("demostop"), "Demo recording stopped: " + state + "/walk.dem");
    EXPECT_EQ(fileSize((state + "/walk.dem").c_str()), 24);

    EXPECT_EQ(a->enter("demoplay walk.dem"),
              "Demo play initialized: " + state + "/walk.dem, log " + state + "/demo.log");
    frameTime = 0.5f;
    a->playDemoFrame();
    EXPECT_EQ(a->position.x, 5.0f);
    EXPECT_EQ(a->enter("demostop"), "Demo play stopped: " + state + "/walk.dem, log " + state + "/demo.log");
    EXPECT_EQ(readFile((state + "/demo.log").c_str()), "[Beginning of demo]\r\n0.500000\r\n");

    // A path that came with the copy is still played from where it is.
    EXPECT_EQ(a->enter("demoplay shipped.dem"),
              "Demo play initialized: " + data + "/shipped.dem, log " + state + "/demo.log");
    a->enter("demostop");
    EXPECT_FALSE(platform::pathExists("walk.dem"));
    EXPECT_FALSE(platform::pathExists("demo.log"));
}

}  // namespace
