// BMP, TGA and PCX files written by ImageMagick and by Pillow, read by our
// readers and compared pixel for pixel with Pillow's decode of the same file.

#include "foundation/ErrorLog.h"
#include "image/Image.h"

#include "ExternalPrograms.h"
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With an odd width rows do not fill whole words: 37 * 3 = 111 bytes, which BMP pads to 112, and
// at 1 bit per pixel the last byte is only partly used.
const int WIDTH = 37, HEIGHT = 21;

// Prepares the source pictures and holds the comparison that the tests share. GoogleTest builds a
// new fixture for every test, so each one has its own directory and the names a.bmp, b.bmp and so
// on can be used again.
class PillowReference : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip inside SetUp also keeps the test body from running, so a machine without these
        // programs reports skipped tests and no failures.
        if (!hasMagick()) GTEST_SKIP() << "ImageMagick is not installed";
        if (!hasPillow()) GTEST_SKIP() << "Pillow (python3-pil) is not installed";
        ASSERT_TRUE(makeSourcePictures(dir, WIDTH, HEIGHT));
        // Turns the alpha picture into bare RGBA bytes, four per pixel without a header, the form
        // that encodeWithPillow is given.
        ASSERT_TRUE(runQuietly(std::string(MAGICK) + " " + dir.file("srca.png") + " -depth 8 rgba:" + dir.file("srca.rgba")));
        sourceRGBA = readBytes(dir.file("srca.rgba"));
        ASSERT_EQ(sourceRGBA.size(), size_t(WIDTH * HEIGHT * 4));
    }

    // Reads file with our reader and with Pillow; the two must agree exactly.
    // Alpha is compared where both have it.
    void expectPillowsDecode(const std::string &file, FORMAT format, const std::string &what) {
        // A failed ASSERT returns from this method only, so a caller's loop goes on to its next
        // case.
        Image image;
        ASSERT_TRUE(image.loadImage(file.c_str(), true, MIPMAPS_NONE)) << what << ": " << lastError();
        Decoded reference;
        // The reference is decoded from the very same file, so losses made while writing it, such
        // as a reduced palette, affect both sides equally.
        ASSERT_TRUE(decodeWithPillow(file, dir, reference)) << what;
        ASSERT_EQ(image.getWidth(), reference.width) << what;
        ASSERT_EQ(image.getHeight(), reference.height) << what;
        EXPECT_EQ(image.getFormat(), format) << what << " (Pillow: " << reference.mode << ")";
        // Pillow's mode names contain an A where there is an alpha channel. Without alpha on both
        // sides the fourth byte is not compared, since it would come from the conversion to RGBA
        // and not from the file.
        bool bothAlpha = format == FORMAT_RGBA8 && reference.mode.find('A') != std::string::npos;
        EXPECT_EQ(worstDifference(toRGBA(image), reference.rgba, bothAlpha ? 4 : 3), 0)
            << what << " (Pillow: " << reference.mode << ")";
    }

    // The newest line of the log, or an empty string when nothing has been logged. It has to be
    // asked for directly after the load it is meant to explain.
    static std::string lastError() {
        return errorLog.getCount() ? errorLog.getLine(errorLog.getCount() - 1) : "";
    }

    TempDir dir;
    Bytes sourceRGBA;
};

// One file for ImageMagick to write and the format our reader should give it. The options go on
// its command line, and a prefix such as BMP3: in the name forces an older header.
struct MagickCase {
    const char *what;
    const char *source;
    const char *options;
    const char *name; // with ImageMagick's format prefix where the default is not wanted
    FORMAT format;
};

// Adds the name of the case to a failure of the four-argument function, which reports one by
// returning an empty path.
std::string makeWithMagick(const TempDir &dir, const MagickCase &c) {
    std::string file = makeWithMagick(dir, c.source, c.options, c.name);
    // EXPECT is needed here, because ASSERT works only in functions returning void. The empty path
    // is passed on, and the caller's load or decode then fails too.
    EXPECT_FALSE(file.empty()) << c.what;
    return file;
}

} // namespace

TEST_F(PillowReference, ImageMagicksBMPsReadAsPillowReadsThem) {
    // Palettes, bit fields and 24-bit rows all come out as FORMAT_RGB8, and alpha alone leads to
    // FORMAT_RGBA8. The 256-colour case must ask for no compression; with the palette type alone
    // ImageMagick would write the run-length form that the next test expects to be refused.
    const MagickCase cases[] = {
        // ImageMagick's default form: a 124-byte header, bit fields for alpha.
        {"24 bits, 124-byte header", "src.png", "-type truecolor", "a.bmp", FORMAT_RGB8},
        {"32 bits with alpha, bit fields", "srca.png", "-type truecoloralpha", "b.bmp", FORMAT_RGBA8},
        {"16 colours at 4 bits", "src.png", "-colors 16", "c.bmp", FORMAT_RGB8},
        {"2 colours at 1 bit", "src.png", "-colors 2", "d.bmp", FORMAT_RGB8},
        {"256 colours, uncompressed", "src.png", "-type palette -compress none", "e.bmp", FORMAT_RGB8},
        {"grey, 108-byte header", "src.png", "-colorspace gray", "f.bmp", FORMAT_RGB8},
        {"5:6:5 bit fields", "src.png", "-type truecolor -define bmp:subtype=RGB565", "g.bmp", FORMAT_RGB8},
        {"5:5:5 bit fields", "src.png", "-type truecolor -define bmp:subtype=RGB555", "h.bmp", FORMAT_RGB8},
        {"40-byte header, 16 colours", "src.png", "-colors 16", "BMP3:i.bmp", FORMAT_RGB8},
        {"40-byte header, 24 bits", "src.png", "-type truecolor", "BMP3:j.bmp", FORMAT_RGB8},
        {"12-byte header", "src.png", "", "BMP2:k.bmp", FORMAT_RGB8},
    };
    for (const MagickCase &c : cases) expectPillowsDecode(makeWithMagick(dir, c), c.format, c.what);
}

// ImageMagick's default for pictures of up to 256 colours is run-length
// coded; those are refused with the reason, never read as garbage.
TEST_F(PillowReference, RunLengthBMPsAreRefusedWithTheReason) {
    // The format column is not used in this test, since nothing gets loaded.
    const MagickCase cases[] = {
        {"8-bit run-length, the default", "src.png", "-type palette", "a.bmp", FORMAT_NONE},
        {"4-bit run-length", "src.png", "-colors 16 -compress rle", "BMP3:b.bmp", FORMAT_NONE},
    };
    for (const MagickCase &c : cases) {
        std::string file = makeWithMagick(dir, c);
        Decoded reference;
        // Pillow must be able to read the file first. This shows that the refusal below is due to
        // the coding and not to a damaged file.
        ASSERT_TRUE(decodeWithPillow(file, dir, reference)) << c.what << ": a readable file";
        Image image;
        EXPECT_FALSE(image.loadImage(file.c_str(), true, MIPMAPS_NONE)) << c.what;
        // Searches for a part of the message only, so the rest of its wording may change.
        EXPECT_NE(lastError().find("run-length"), std::string::npos) << c.what << ": " << lastError();
    }
}

TEST_F(PillowReference, PillowsFilesReadAsPillowReadsThem) {
    // Grey pictures come back as FORMAT_I8 from TGA but as FORMAT_RGB8 from BMP and PCX. The pairs
    // with and without orientation=1 hold the same picture stored from the bottom or from the top,
    // so a reader that ignored the row order would return one of them upside down.
    struct Case {
        const char *what;
        const char *mode; // see pillow_image.py
        const char *name;
        const char *options;
        FORMAT format;
    } cases[] = {
        {"BMP 8 bits, 16 palette entries", "P16", "a.bmp", "", FORMAT_RGB8},
        {"BMP grey", "L", "b.bmp", "", FORMAT_RGB8},
        {"BMP 1 bit", "1", "c.bmp", "", FORMAT_RGB8},
        {"BMP 24 bits", "RGB", "d.bmp", "", FORMAT_RGB8},
        {"BMP 32 bits", "RGBA", "e.bmp", "", FORMAT_RGBA8},
        {"TGA 24 bits", "RGB", "f.tga", "", FORMAT_RGB8},
        {"TGA 32 bits", "RGBA", "g.tga", "", FORMAT_RGBA8},
        {"TGA 32 bits, top row first", "RGBA", "h.tga", "orientation=1", FORMAT_RGBA8},
        {"TGA run-length", "RGB", "i.tga", "compression=tga_rle", FORMAT_RGB8},
        {"TGA run-length, top row first", "RGBA", "j.tga", "compression=tga_rle orientation=1", FORMAT_RGBA8},
        {"TGA 16-entry colour map", "P16", "k.tga", "", FORMAT_RGB8},
        {"TGA grey", "L", "l.tga", "", FORMAT_I8},
        {"PCX 24 bits", "RGB", "m.pcx", "", FORMAT_RGB8},
        {"PCX 16 colours", "P16", "n.pcx", "", FORMAT_RGB8},
        {"PCX grey", "L", "o.pcx", "", FORMAT_RGB8},
    };
    for (const auto &c : cases) {
        std::string file = dir.file(c.name);
        // This ASSERT sits in the test body itself, so a file that cannot be written ends the
        // whole loop, unlike a mismatch inside expectPillowsDecode.
        ASSERT_TRUE(encodeWithPillow(sourceRGBA, WIDTH, HEIGHT, c.mode, file, c.options, dir)) << c.what;
        expectPillowsDecode(file, c.format, c.what);
    }
}
