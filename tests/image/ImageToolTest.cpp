// The imagetool command of this build, run as a user would.

#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The tool sits in <build>/bin, the tests in <build>/tests.
std::string tool() {
    // The variable takes precedence. Without it the path comes from the running test itself,
    // through Linux's /proc: two parents up from <build>/tests/name is <build>.
    const char *bin = getenv("TEST_BINARY_DIR");
    if (bin) return std::string(bin) + "/bin/imagetool";
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "bin" / "imagetool").string();
}

// Runs imagetool with args, after the shell commands of prefix; returns its
// exit status and stdout+stderr.
int runTool(const std::string &args, std::string *output = nullptr, const std::string &prefix = "") {
    // The prefix runs in the same shell as the tool, so limits and traps set there apply to it.
    // The arguments are not quoted, and the shell splits them at spaces.
    std::string command = prefix + tool() + " " + args + " 2>&1";
    FILE *p = popen(command.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    // The output is read to its end first, because pclose closes the reading side and a tool still
    // writing would get SIGPIPE.
    int status = pclose(p);
    if (output) *output = text;
    // A pipe that cannot be opened and a shell that does not exit normally both give -1, which no
    // exit status from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns level 0 alone and sets format to what the file was read as. A file that cannot be read
// fails the test here, but the caller goes on.
Bytes loadPixels(const std::string &file, FORMAT &format) {
    Image image;
    EXPECT_TRUE(image.loadImage(file.c_str(), true, MIPMAPS_NONE)) << file;
    format = image.getFormat();
    // Copied out, because the Image and its pixels are gone once this returns.
    return levelBytes(image.getPixels(), image.getMipMappedSize(0, 1));
}

// Gives each test its own folder with a 24 x 16 RGBA8 picture in it, in.tga, and keeps the same
// pixels in source for comparison.
class ImageTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fileExists(tool())) GTEST_SKIP() << "imagetool is not built";
        // Random pixels make a swapped channel or a flipped row visible, and the fixed seed makes
        // a failure repeatable. They also leave run-length coding nothing to gain, so the file
        // stays above 24 * 16 * 4 = 1536 bytes, which the test with the file size limit relies on.
        source = randomBytes(24 * 16 * 4, 31);
        Image image;
        // The Image gets its own copy to release, so source stays valid after SetUp.
        image.loadFromMemory(mallocCopy(source), 24, 16, FORMAT_RGBA8, true, false);
        ASSERT_TRUE(image.saveImage(dir.file("in.tga").c_str(), true));
    }

    TempDir dir;
    Bytes source;
};

} // namespace

// Both file types can hold RGBA8 uncompressed, so the pixels must come back exactly.
TEST_F(ImageTool, ConvertsTGAToDDSAndBackWithTheSamePixels) {
    ASSERT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("mid.dds")), 0);
    ASSERT_EQ(runTool("convert " + dir.file("mid.dds") + " " + dir.file("out.tga")), 0);
    FORMAT format;
    EXPECT_EQ(loadPixels(dir.file("out.tga"), format), source);
    EXPECT_EQ(format, FORMAT_RGBA8);

    std::string info;
    // Looks at the file in the middle: the round trip alone would not show extra levels in it.
    ASSERT_EQ(runTool("info " + dir.file("mid.dds"), &info), 0);
    EXPECT_NE(info.find("24 x 16, RGBA8, 1 level"), std::string::npos) << info;
}

TEST_F(ImageTool, MipMapsResizeAndGrey) {
    std::string info;
    ASSERT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("m.dds") + " --mipmaps"), 0);
    ASSERT_EQ(runTool("info " + dir.file("m.dds"), &info), 0);
    // With --mipmaps the width of 24 becomes 32, a power of two, and the levels are 32, 16, 8, 4,
    // 2 and 1 wide. The conversions below go without the option and keep sizes such as 5 x 3.
    EXPECT_NE(info.find("32 x 16, RGBA8, 6 levels"), std::string::npos) << info;

    ASSERT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("g.dds") + " --resize 5x3 --method bicubic --gray"), 0);
    ASSERT_EQ(runTool("info " + dir.file("g.dds"), &info), 0);
    EXPECT_NE(info.find("5 x 3, I8, 1 level"), std::string::npos) << info;

    ASSERT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("n.dds") + " --normalmap --keep-height"), 0);
    ASSERT_EQ(runTool("info " + dir.file("n.dds"), &info), 0);
    EXPECT_NE(info.find("24 x 16, RGBA8"), std::string::npos) << info;
}

TEST_F(ImageTool, CompressedImagesAreDecompressedForOtherFormats) {
    Image dxt;
    // 24 x 16 pixels are 6 x 4 blocks of 8 bytes.
    Bytes blocks(8 * 6 * 4, 0);
    // The first endpoint is a little-endian 5:6:5 value, so 0xF8 in its high byte makes 0xF800:
    // red 31, green and blue 0. The index bits stay zero and pick that endpoint for the whole
    // block.
    for (size_t i = 0; i < blocks.size(); i += 8) blocks[i + 1] = 0xF8; // red endpoint, index 0
    dxt.loadFromMemory(mallocCopy(blocks), 24, 16, FORMAT_DXT1, true, false);
    ASSERT_TRUE(dxt.saveDDS(dir.file("c.dds").c_str(), true));
    ASSERT_EQ(runTool("convert " + dir.file("c.dds") + " " + dir.file("c.bmp")), 0);
    FORMAT format;
    Bytes pixels = loadPixels(dir.file("c.bmp"), format);
    EXPECT_EQ(format, FORMAT_RGB8);
    // Red 31 is shifted to 31 * 8 = 248 and not stretched to 255.
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 3), (Bytes{248, 0, 0}));
}

// Status 1 stands for a job that failed on its files or images, 2 for a command line that was not
// understood. The messages are matched as parts of the output, so the wording around them may
// change.
TEST_F(ImageTool, FailuresSayWhyAndExitNonZero) {
    Image ia;
    ia.loadFromMemory(mallocCopy(Bytes(8)), 2, 2, FORMAT_IA8, true, false);
    ASSERT_TRUE(ia.saveDDS(dir.file("ia.dds").c_str(), true));
    // An 8-bit run-length BMP: refused with the reader's reason.
    Bytes rle(54 + 1024 + 4, 0);
    // Sets the low bytes of the little-endian header fields, the rest being zero: a 40-byte info
    // header, 1 x 1 pixels, one plane, 8 bits and compression 1. The sizes above are 54 bytes of
    // headers, 256 palette entries of 4 bytes and 4 bytes of data.
    rle[0] = 'B', rle[1] = 'M', rle[14] = 40, rle[18] = 1, rle[22] = 1, rle[26] = 1, rle[28] = 8, rle[30] = 1;
    ASSERT_TRUE(writeBytes(dir.file("rle.bmp"), rle));
    struct Case {
        std::string args;
        int status;
        const char *message;
    } cases[] = {
        {"convert " + dir.file("missing.tga") + " " + dir.file("x.tga"), 1, "cannot read"},
        {"convert " + dir.file("rle.bmp") + " " + dir.file("x.tga"), 1, "run-length compression is not supported"},
        {"info " + dir.file("rle.bmp"), 1, "run-length compression is not supported"},
        {"convert " + dir.file("in.tga") + " " + dir.file("x.jpg"), 1, "unknown file type"},
        {"convert " + dir.file("ia.dds") + " " + dir.file("x.tga"), 1, "tga files cannot hold IA8 images"},
        {"convert " + dir.file("in.tga") + " " + dir.file("none/x.tga"), 1, "cannot write"},
        {"convert " + dir.file("in.tga") + " " + dir.file("x.tga") + " --resize 0x4", 2, "bad size"},
        {"convert " + dir.file("in.tga") + " " + dir.file("x.tga") + " --frobnicate", 2, "unknown option"},
        {"info", 2, "usage"},
        {"", 2, "usage"},
        {"convert " + dir.file("in.tga") + " " + dir.file("x.tga") + " --resize", 2, "--resize needs a value"},
        {"info", 2, "wrong number of arguments for info"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"frob " + dir.file("in.tga"), 2, "unknown command 'frob'"},
    };
    // The checks in the loop do not stop the test, so one wrong message does not hide the others.
    for (const Case &c : cases) {
        std::string output;
        EXPECT_EQ(runTool(c.args, &output), c.status) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
    }
    // Checked once after the loop: none of the refused conversions to x.tga may have created it.
    EXPECT_FALSE(fileExists(dir.file("x.tga")));
}

namespace {

// Bare names in a set, so the order in which the folder is listed does not matter. Comparing the
// whole set reveals a leftover temporary file whatever it is called.
std::set<std::string> folderContents(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

} // namespace

TEST_F(ImageTool, AFailedWriteExitsNonZeroAndLeavesNoPartialFile) {
    // Through a link to the always-full device: written directly, and refused.
    std::filesystem::create_symlink("/dev/full", dir.file("full.tga"));
    std::string output;
    EXPECT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("full.tga"), &output), 1);
    EXPECT_NE(output.find("cannot write"), std::string::npos) << output;
    EXPECT_EQ(folderContents(dir.path), (std::set<std::string>{"in.tga", "full.tga"}));
    // The link must survive as a link. A tool that wrote a temporary file and renamed it over the
    // output would have put a regular file in its place.
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("full.tga")), "/dev/full");

    // A file size limit stops the write half-way: the old file stays as it
    // was and the temporary file is gone.
    ASSERT_TRUE(writeBytes(dir.file("old.tga"), {1, 2, 3}));
    // An ignored signal stays ignored in the programs the shell starts, so passing the limit makes
    // the tool's write fail instead of killing it, and it can still report the error. The limit of
    // one block is 512 or 1024 bytes depending on the shell, less than the 1536 bytes of pixels.
    // Output through the pipe is not limited.
    EXPECT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("old.tga"), &output,
                      "trap '' XFSZ; ulimit -f 1; "),
              1);
    EXPECT_NE(output.find("cannot write"), std::string::npos) << output;
    EXPECT_EQ(readBytes(dir.file("old.tga")), (Bytes{1, 2, 3}));
    EXPECT_EQ(folderContents(dir.path), (std::set<std::string>{"in.tga", "full.tga", "old.tga"}));
}

TEST_F(ImageTool, ALinkedOutputReplacesTheFileItNames) {
    std::filesystem::create_directory(dir.file("real"));
    ASSERT_TRUE(writeBytes(dir.file("real/out.tga"), {1, 2, 3}));
    // A relative link target counts from the folder of the link, not from the working directory.
    std::filesystem::create_symlink("real/out.tga", dir.file("link.tga"));
    ASSERT_EQ(runTool("convert " + dir.file("in.tga") + " " + dir.file("link.tga")), 0);
    // The new picture must land in the file behind the link, with the link itself intact and no
    // temporary file left beside the target.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.tga")));
    FORMAT format;
    EXPECT_EQ(loadPixels(dir.file("real/out.tga"), format), source);
    EXPECT_EQ(folderContents(dir.file("real")), (std::set<std::string>{"out.tga"}));
}

namespace {

// The texels above the cut-off per level, as `imagetool coverage` lists them.
struct LevelCoverage {
    // One side is enough for size, as the chains whose levels are compared are square.
    int size, above, texels;
};

// Tries a scan at each "level " and keeps the line if all five numbers are there: "level 1: 32 x
// 32, 350 of 1024 texels" gives {32, 350, 1024}. Text without such lines gives an empty list, so
// callers check the count before they index.
std::vector<LevelCoverage> parseCoverage(const std::string &text) {
    std::vector<LevelCoverage> levels;
    size_t at = 0;
    while ((at = text.find("level ", at)) != std::string::npos) {
        int l, w, h, above, texels;
        if (sscanf(text.c_str() + at, "level %d: %d x %d, %d of %d texels", &l, &w, &h, &above, &texels) == 5) {
            levels.push_back({w, above, texels});
        }
        // Steps past this match, or the next search would find it again.
        at++;
    }
    return levels;
}

} // namespace

TEST_F(ImageTool, KeepCoverageHoldsTheShareAboveTheCutOffOnEveryLevel) {
    Image fence;
    fence.loadFromMemory(mallocCopy(fenceMask(64, 4)), 64, 64, FORMAT_RGBA8, true, false);
    ASSERT_TRUE(fence.saveImage(dir.file("fence.tga").c_str(), true));
    ASSERT_EQ(runTool("convert " + dir.file("fence.tga") + " " + dir.file("plain.dds") + " --mipmaps"), 0);
    ASSERT_EQ(runTool("convert " + dir.file("fence.tga") + " " + dir.file("kept.dds") + " --mipmaps --keep-coverage 0.5"),
              0);

    std::string plainText, keptText;
    ASSERT_EQ(runTool("coverage " + dir.file("plain.dds") + " 0.5", &plainText), 0);
    ASSERT_EQ(runTool("coverage " + dir.file("kept.dds") + " 0.5", &keptText), 0);
    std::vector<LevelCoverage> plain = parseCoverage(plainText), kept = parseCoverage(keptText);
    ASSERT_EQ(kept.size(), 7u) << keptText;
    ASSERT_EQ(plain.size(), 7u) << plainText;
    // Level 0 sets the share that the smaller levels must hold, which is why the loop starts at 1.
    double share = double(kept[0].above) / kept[0].texels;
    int plainDrift = 0;
    for (size_t l = 1; l < kept.size(); l++) {
        // A level has whole texels, so the share can rarely be met exactly. One texel of
        // difference is allowed at any size.
        EXPECT_LE(std::fabs(kept[l].above - share * kept[l].texels), 1.0) << "level " << l << "\n" << keptText;
        plainDrift = std::max(plainDrift, int(std::fabs(plain[l].above - share * plain[l].texels)));
    }
    // Proves that the fence is a hard enough case: box filtering alone must miss the share by at
    // least 3 texels on some level, or the check on the kept chain would show nothing.
    EXPECT_GT(plainDrift, 2) << plainText;

    // Compressed chains are measured through their decompressed levels.
    Image dxt;
    // A DXT5 chain from 8 x 8 takes four blocks of 16 bytes and then one for each of the three
    // smaller levels: 64 + 48 = 112.
    dxt.loadFromMemory(mallocCopy(randomBytes(112, 6)), 8, 8, FORMAT_DXT5, true, true);
    ASSERT_TRUE(dxt.saveDDS(dir.file("dxt.dds").c_str(), true));

    // A cut-off outside the range or without --mipmaps is a mistake in the command line and gives
    // 2. Grey output gives 1, because the options are valid but the resulting I8 image has no
    // alpha to measure.
    struct Case {
        std::string args;
        int status;
        const char *message;
    } cases[] = {
        {"coverage " + dir.file("dxt.dds") + " 0.5", 0, "level 3: 1 x 1"},
        {"convert " + dir.file("fence.tga") + " " + dir.file("x.dds") + " --keep-coverage 0.5", 2, "needs --mipmaps"},
        {"convert " + dir.file("fence.tga") + " " + dir.file("x.dds") + " --mipmaps --keep-coverage 1.5", 2,
         "bad cut-off"},
        {"convert " + dir.file("fence.tga") + " " + dir.file("x.dds") + " --mipmaps --gray --keep-coverage 0.5", 1,
         "cannot keep the coverage of I8 images"},
        {"coverage " + dir.file("in.tga") + " 0.5", 0, "level 0: 24 x 16"},
        {"coverage " + dir.file("fence.tga") + " half", 2, "bad cut-off"},
    };
    for (const Case &c : cases) {
        std::string output;
        EXPECT_EQ(runTool(c.args, &output), c.status) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
    }
    EXPECT_FALSE(fileExists(dir.file("x.dds")));
}

// A DXT file goes through --mipmaps --keep-coverage decompressed, gets its
// levels and is compressed again as it was: the same format, every level
// with level 0's share above the cut-off, as the uncompressed path gives it.
// A DXT file that stores its whole chain keeps it under --mipmaps alone; one
// without alpha has no coverage to keep.
TEST_F(ImageTool, KeepCoverageOnDxtFilesCompressesTheLevelsAgainAsTheInputWas) {
    Image fence;
    fence.loadFromMemory(mallocCopy(fenceMask(64, 4)), 64, 64, FORMAT_RGBA8, true, false);
    ASSERT_TRUE(fence.saveImage(dir.file("fence.tga").c_str(), true));
    // The uncompressed result serves as the reference for both formats in the loop.
    ASSERT_EQ(runTool("convert " + dir.file("fence.tga") + " " + dir.file("kept.dds") + " --mipmaps --keep-coverage 0.5"),
              0);
    for (FORMAT format : {FORMAT_DXT3, FORMAT_DXT5}) {
        SCOPED_TRACE(format);
        Image dxt;
        // Built afresh in each pass, because compress changes the Image in place. The files of the
        // previous pass are overwritten.
        dxt.loadFromMemory(mallocCopy(fenceMask(64, 4)), 64, 64, FORMAT_RGBA8, true, false);
        ASSERT_TRUE(dxt.compress(format, true));
        ASSERT_TRUE(dxt.saveDDS(dir.file("fence.dds").c_str(), true));
        ASSERT_EQ(runTool("convert " + dir.file("fence.dds") + " " + dir.file("dxt-kept.dds") +
                          " --mipmaps --keep-coverage 0.5"),
                  0);
        std::string info, keptText, dxtText;
        ASSERT_EQ(runTool("info " + dir.file("dxt-kept.dds"), &info), 0);
        EXPECT_NE(info.find(std::string("64 x 64, ") + (format == FORMAT_DXT3 ? "DXT3" : "DXT5") + ", 7 levels"),
                  std::string::npos)
            << info;
        ASSERT_EQ(runTool("coverage " + dir.file("kept.dds") + " 0.5", &keptText), 0);
        ASSERT_EQ(runTool("coverage " + dir.file("dxt-kept.dds") + " 0.5", &dxtText), 0);
        std::vector<LevelCoverage> kept = parseCoverage(keptText), compressed = parseCoverage(dxtText);
        ASSERT_EQ(compressed.size(), 7u) << dxtText;
        const double share = double(compressed[0].above) / compressed[0].texels;
        // The soft edge has alpha 128, barely above half of 255, so a small loss in compression
        // could push those texels under the cut-off and change the count.
        EXPECT_EQ(compressed[0].above, kept[0].above);
        for (size_t l = 1; l < compressed.size(); l++)
            EXPECT_LE(std::fabs(compressed[l].above - share * compressed[l].texels), 1.0) << "level " << l << "\n"
                                                                                         << dxtText;

        // Without --keep-coverage a single level gets box-filtered ones.
        ASSERT_EQ(runTool("convert " + dir.file("fence.dds") + " " + dir.file("dxt-plain.dds") + " --mipmaps"), 0);
        ASSERT_EQ(runTool("info " + dir.file("dxt-plain.dds"), &info), 0);
        EXPECT_NE(info.find(", 7 levels"), std::string::npos) << info;
    }

    // A whole stored chain is kept byte for byte.
    Image chain;
    // DXT5 takes one byte per texel down to 4 x 4. The levels 2 x 2 and 1 x 1 still fill a whole
    // block, hence the last two 16s.
    chain.loadFromMemory(mallocCopy(randomBytes(64 * 64 + 32 * 32 + 16 * 16 + 64 + 16 + 16 + 16, 5)), 64, 64,
                         FORMAT_DXT5, true, true);
    ASSERT_TRUE(chain.saveDDS(dir.file("chain.dds").c_str(), true));
    ASSERT_EQ(runTool("convert " + dir.file("chain.dds") + " " + dir.file("chain-out.dds") + " --mipmaps"), 0);
    // Whole files are compared, headers included. Random blocks would hardly survive being
    // decompressed and compressed again, so equality shows that the stored levels were passed
    // through.
    EXPECT_EQ(readBytes(dir.file("chain-out.dds")), readBytes(dir.file("chain.dds")));

    Image opaque;
    opaque.loadFromMemory(mallocCopy(fenceMask(64, 4)), 64, 64, FORMAT_RGBA8, true, false);
    // DXT1 decompresses to RGB8 here, so the fence loses its alpha, and the message names the
    // decompressed format and not DXT1.
    ASSERT_TRUE(opaque.compress(FORMAT_DXT1, true));
    ASSERT_TRUE(opaque.saveDDS(dir.file("opaque.dds").c_str(), true));
    std::string output;
    EXPECT_EQ(runTool("convert " + dir.file("opaque.dds") + " " + dir.file("x.dds") + " --mipmaps --keep-coverage 0.5",
                      &output),
              1);
    EXPECT_NE(output.find("cannot keep the coverage of RGB8 images"), std::string::npos) << output;
    EXPECT_FALSE(fileExists(dir.file("x.dds")));
}
