// scenegen reads its font before it writes: a missing or unreadable one
// fails with its name and reason and leaves no data tree behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenegen/SceneData.h"
#include "tests/support/TempDir.h"

namespace {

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
        EXPECT_EQ(runScenegen(data + " " + c.font, err), 1) << c.font;
        EXPECT_EQ(err, "scenegen: cannot read the font " + c.font + " (" + c.reason + ")\n");
        EXPECT_FALSE(std::filesystem::exists(data)) << c.font;
    }
}

} // namespace
