// scenegen reads its font before it writes: a missing or unreadable one
// fails with its name and reason and leaves no data tree behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace {

// Runs scenegen; gives its exit status, stderr in err.
int runSceneGen(const std::string &args, const TempDir &dir, std::string &err) {
    const std::string errFile = dir.file("err.txt");
    const std::string command = std::string(SCENEGEN_PATH) + " " + args + " 2>" + errFile;
    int status = system(command.c_str());
    std::ifstream in(errFile);
    err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SceneGenerator, AMissingOrUnreadableFontFailsBeforeAnythingIsWritten) {
    TempDir dir;
    std::ofstream(dir.file("words.ttf")) << "not a font";
    const struct {
        std::string font, reason;
    } cases[] = {
        {dir.file("missing.ttf"), "No such file or directory"},
        {dir.file("words.ttf"), "not a font FreeType reads"},
    };
    for (const auto &c : cases) {
        std::string err;
        const std::string data = dir.file("data");
        EXPECT_EQ(runSceneGen(data + " " + c.font, dir, err), 1) << c.font;
        EXPECT_EQ(err, "scenegen: cannot read the font " + c.font + " (" + c.reason + ")\n");
        EXPECT_FALSE(std::filesystem::exists(data)) << c.font;
    }
}

} // namespace
