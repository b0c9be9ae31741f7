// Every writer of the program meeting a write that fails: it says why, and
// the folder is left exactly as it was (no partial or temporary file, the
// earlier file whole).

#include "TestApp.h"

#include "foundation/FileData.h"
#include "framework/Settings.h"
#include "tests/support/PrivateMounts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a folder holds: each name with its kind and, for files, the contents
// (only the size of a large one, the filler of a full disk).
std::map<std::string, std::string> contents(const std::string &folder, bool withData = true) {
    std::map<std::string, std::string> result;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename(), &kind = result[name];
        kind = entry.is_regular_file() ? "file" : "other";
        if (kind == "file" && withData) kind = entry.file_size() > 256 ? std::to_string(entry.file_size()) + " bytes"
                                                                         : "file:" + readAll(entry.path());
    }
    return result;
}

class WriteFaults : public UiTest {
public:
    using UiTest::a;
    using UiTest::dir;

    // Screenshots go to folder, through the user's desktop entry.
    void setDesktop(const std::string &folder) {
        mkdir((dir + "/.config").c_str(), 0700);
        writeText(dir + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + folder + "\"\n");
    }

    std::string lastLineStarting(const char *start) const {
        std::string found;
        for (const std::string &line : a->history()) {
            if (line.rfind(start, 0) == 0) found = line;
        }
        return found;
    }

protected:
    void TearDown() override {
        for (const std::string &mount : mounts) privatemounts::unmount(mount);
        UiTest::TearDown();
    }

    std::vector<std::string> mounts;
};

using Fixture = WriteFaults;

// One writer: what it writes into a folder, what it is told, and the message
// it gives for a reason.
struct Writer {
    const char *name;
    const char *earlier;  // the file of the folder it would replace, or next to which it writes
    const char *target;   // what it writes when earlier is there
    std::string (*write)(Fixture &t, const std::string &path);
    std::string (*message)(const std::string &path, const char *reason);
    const char *fifoReason;  // what it says of a FIFO as its target; null: a FIFO just takes the name
    const char *fullDeviceReason;
};

std::string reasonOnly(const std::string &, const char *reason) {
    return reason;
}

std::string saveImage(const std::string &path, bool (Image::*save)(const char *, bool, bool)) {
    unsigned char *pixels = static_cast<unsigned char *>(malloc(4 * 4 * 4));
    for (int i = 0; i < 64; i++) pixels[i] = static_cast<unsigned char>(i * 4);
    Image image;
    image.loadFromMemory(pixels, 4, 4, FORMAT_RGBA8, true, false);
    errno = 0;
    return (image.*save)(path.c_str(), true, false) ? "saved" : describeFileError(errno);
}

const Writer writers[] = {
    {"screenshot", "Screenshot00.tga", "Screenshot01.tga",
     [](Fixture &t, const std::string &path) {
         t.setDesktop(path.substr(0, path.rfind('/')));
         t.a->takeScreenshot();
         return t.lastLineStarting("");
     },
     [](const std::string &path, const char *reason) { return "Cannot save screenshot " + path + ": " + reason; },
     nullptr, nullptr},
    {"camera path", "path.dem", "path.dem",
     [](Fixture &t, const std::string &path) {
         t.a->enter(("demorec " + path).c_str());
         t.a->position.x += 1;
         t.a->recordDemoFrame();
         t.a->enter("demostop");
         return t.lastLineStarting("Error recording demo");
     },
     [](const std::string &path, const char *reason) { return "Error recording demo: " + path + ": " + reason; },
     "not a regular file", "not a regular file"},
    {"settings", "settings", "settings",
     [](Fixture &, const std::string &path) {
         Settings s;
         s.load(path.c_str());
         s.setInt("Width", 640);
         errno = 0;
         return std::string(s.save(path.c_str()) ? "saved" : describeFileError(errno));
     },
     reasonOnly, "not a regular file", "not a regular file"},
    {"DDS writer", "x.dds", "x.dds", [](Fixture &, const std::string &p) { return saveImage(p, &Image::saveDDS); },
     reasonOnly, "No such device or address", "No space left on device"},
    {"TGA writer", "x.tga", "x.tga", [](Fixture &, const std::string &p) { return saveImage(p, &Image::saveTGA); },
     reasonOnly, "No such device or address", "No space left on device"},
    {"BMP writer", "x.bmp", "x.bmp", [](Fixture &, const std::string &p) { return saveImage(p, &Image::saveBMP); },
     reasonOnly, "No such device or address", "No space left on device"},
    {"PCX writer", "x.pcx", "x.pcx", [](Fixture &, const std::string &p) { return saveImage(p, &Image::savePCX); },
     reasonOnly, "No such device or address", "No space left on device"},
};

// Puts every writer's earlier file into folder.
void writeEarlierFiles(const std::string &folder) {
    for (const Writer &w : writers) writeText(folder + "/" + w.earlier, std::string("earlier ") + w.name + "\n");
}

// Runs every writer into folder, which the fault has made unwritable, and
// checks the message and that the folder is as it was.
void expectEveryWriterRefused(Fixture &t, const std::string &folder, const char *reason, bool compareData = true) {
    std::map<std::string, std::string> before = contents(folder, compareData);
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        std::string path = folder + "/" + (before.count(w.earlier) ? w.target : w.earlier);
        EXPECT_EQ(w.write(t, path), w.message(path, reason));
        EXPECT_EQ(contents(folder, compareData), before);
    }
}

TEST_F(WriteFaults, FullFilesystem) {
    std::string folder = dir + "/small";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    if (!privatemounts::mountTmpfs(folder, 64 * 1024)) GTEST_SKIP() << "no tmpfs can be mounted here";
    mounts.push_back(folder);
    writeEarlierFiles(folder);
    // Filled to the last page: the next byte of data anywhere fails.
    int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    char block[4096] = {};
    while (write(fd, block, sizeof(block)) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    close(fd);
    expectEveryWriterRefused(*this, folder, strerror(ENOSPC));
}

TEST_F(WriteFaults, ReadOnlyFolderEvenForRoot) {
    std::string folder = dir + "/readonly";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    writeEarlierFiles(folder);
    if (!privatemounts::makeReadOnly(folder)) GTEST_SKIP() << "no read-only bind mount can be made here";
    mounts.push_back(folder);
    expectEveryWriterRefused(*this, folder, strerror(EROFS));
}

TEST_F(WriteFaults, FolderThatIsAFileOrUnderProc) {
    std::string file = dir + "/notafolder";
    writeText(file, "x");
    expectEveryWriterRefused(*this, file + "/sub", strerror(ENOTDIR));
    EXPECT_EQ(readAll(file), "x");

    // /proc takes no new files, from root neither; its reason is the system's.
    errno = 0;
    int fd = open("/proc/self/probe.tga", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_LT(fd, 0);
    expectEveryWriterRefused(*this, "/proc/self", strerror(errno), false);
}

TEST_F(WriteFaults, FifoOrFullDeviceAsTheTarget) {
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        if (!w.fifoReason) continue;
        std::string fifo = dir + "/fifo-" + w.earlier;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::map<std::string, std::string> before = contents(dir);
        // Nobody reads the FIFO: the write fails at once instead of waiting.
        EXPECT_EQ(w.write(*this, fifo), w.message(fifo, w.fifoReason));
        EXPECT_EQ(w.write(*this, "/dev/full"), w.message("/dev/full", w.fullDeviceReason));
        EXPECT_EQ(contents(dir), before);
        struct stat info;
        ASSERT_EQ(stat("/dev/full", &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

}  // namespace
