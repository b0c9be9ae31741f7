// The generator writes the same bytes on every run, so the data tree only
// changes when the generator does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scenegen/SceneData.h"
#include "tests/support/TempDir.h"

namespace {

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SceneGenerator, RewritesTheDataTreeByteForByte) {
    std::string out = std::string(SCENEGEN_RERUN_DIR);
    std::filesystem::remove_all(out);
    // The build ran it on one thread; this run takes every core libsquish
    // wants, so a result that hangs on the thread count shows up too.
    std::string command = std::string(SCENEGEN_PATH) + " " + out + " " + SCENE_FONT_PATH;
    ASSERT_EQ(system(command.c_str()), 0) << command;

    const char *files[] = {
        "Models/Corridor/Map.tmdl", "Textures/floor_wood_3.dds", "Textures/floor6.dds",
        "Textures/floor_wood_4.dds", "Textures/fence.dds", "Textures/grate1.dds",
        "Textures/grate4b.dds", "Textures/grate.dds", "Textures/Fonts/Future.font",
        "Textures/Fonts/Future.dds", "AlphaDemo/LightMap.dds",
    };
    for (const char *file : files) {
        std::string built = readFile(dataPath(file));
        EXPECT_FALSE(built.empty()) << file;
        EXPECT_TRUE(built == readFile(out + "/" + file)) << file << " differs between runs";
    }
    std::filesystem::remove_all(out);
}

// A folder where a texture goes: the files before it are whole, nothing
// temporary is left, and the message names the file and the reason.
TEST(SceneGenerator, AFailedWriteSaysWhyAndLeavesNoPart) {
    TempDir dir;
    std::string errors;
    std::filesystem::create_directories(dir.file("tree/Textures/grate.dds"));
    EXPECT_EQ(runScenegen(dir.file("tree") + " " + SCENE_FONT_PATH, errors), 1);
    EXPECT_NE(errors.find("cannot write " + dir.file("tree/Textures/grate.dds") + ": Is a directory"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(readFile(dir.file("tree/Models/Corridor/Map.tmdl")) == readFile(dataPath("Models/Corridor/Map.tmdl")));
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.file("tree")))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

} // namespace
