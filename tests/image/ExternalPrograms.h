#pragma once

// Helpers of the tests that hand files to ImageMagick and Pillow and back:
// running them, their decodes as top-down RGBA bytes, and ours in the same form.

#include "image/Image.h"

#include "ImageTestUtil.h"

#include <cstdlib>
#include <string>

const char *const MAGICK = "/usr/bin/convert";
const char *const PYTHON = "/usr/bin/python3";

// Runs a shell command with its output dropped; true when it exits 0.
inline bool runQuietly(const std::string &command) {
    return system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool hasMagick() { return fileExists(MAGICK); }
inline bool hasPillow() { return runQuietly(std::string(PYTHON) + " -c 'import PIL'"); }

inline std::string pillowScript() {
    const char *source = getenv("TEST_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/image/pillow_image.py";
}

// A picture as another program decoded it.
struct Decoded {
    int width = 0, height = 0;
    std::string mode; // Pillow's mode ("RGB", "RGBA", "P", ...)
    Bytes rgba;       // top row first, four bytes a pixel
};

inline bool decodeWithPillow(const std::string &file, const TempDir &dir, Decoded &out) {
    std::string raw = dir.file("pillow.rgba"), info = dir.file("pillow.txt");
    if (!runQuietly("{ " + std::string(PYTHON) + " " + pillowScript() + " decode " + file + " " + raw + " >" + info + "; }")) {
        return false;
    }
    Bytes text = readBytes(info);
    char mode[16] = "";
    if (sscanf(std::string(text.begin(), text.end()).c_str(), "%d %d %15s", &out.width, &out.height, mode) != 3) {
        return false;
    }
    out.mode = mode;
    out.rgba = readBytes(raw);
    return out.rgba.size() == size_t(out.width) * out.height * 4;
}

// ImageMagick keeps TGA rows in stored order and only tags them as bottom
// first; -auto-orient gives the picture the way the format defines it.
inline Bytes decodeWithMagick(const std::string &file, const TempDir &dir) {
    std::string raw = dir.file("magick.rgba");
    if (!runQuietly(std::string(MAGICK) + " " + file + " -auto-orient -depth 8 rgba:" + raw)) return Bytes();
    return readBytes(raw);
}

// Writes src.png, a colour gradient under a checkerboard, and srca.png, the
// same with an alpha ramp, into dir through ImageMagick.
inline bool makeSourcePictures(const TempDir &dir, int width, int height) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    return runQuietly(std::string(MAGICK) + " -size " + size + " gradient:red-blue \\( -size " + size +
                      " pattern:checkerboard \\) -compose multiply -composite -depth 8 " + dir.file("src.png")) &&
           runQuietly(std::string(MAGICK) + " " + dir.file("src.png") + " \\( -size " + size +
                      " gradient:white-black \\) -alpha off -compose copy_opacity -composite -depth 8 " +
                      dir.file("srca.png"));
}

// Writes the picture source (a name in dir) through ImageMagick with options
// as name, which may start with ImageMagick's format prefix ("BMP3:a.bmp");
// returns the file's path, empty on failure.
inline std::string makeWithMagick(const TempDir &dir, const std::string &source, const std::string &options,
                                  const std::string &name) {
    std::string file = name, prefix;
    size_t colon = name.find(':');
    if (colon != std::string::npos) {
        prefix = name.substr(0, colon + 1);
        file = name.substr(colon + 1);
    }
    std::string out = dir.file(file);
    bool ok = runQuietly(std::string(MAGICK) + " " + dir.file(source) + " " + options + " " + prefix + out);
    return ok ? out : std::string();
}

// Saves width x height RGBA bytes through Pillow as out, in mode (see pillow_image.py).
inline bool encodeWithPillow(const Bytes &rgba, int width, int height, const std::string &mode,
                             const std::string &out, const std::string &options, const TempDir &dir) {
    std::string raw = dir.file("encode.rgba");
    return writeBytes(raw, rgba) &&
           runQuietly(std::string(PYTHON) + " " + pillowScript() + " encode " + raw + " " + std::to_string(width) +
                      " " + std::to_string(height) + " " + mode + " " + out + " " + options);
}

// Level 0 of a red-first I8, IA8, RGB8 or RGBA8 image as RGBA bytes; 5:6:5
// fields scaled to 0..255 and truncated.
inline Bytes toRGBA(const Image &image) {
    Bytes out;
    const unsigned char *p = image.getPixels();
    int n = image.getWidth() * image.getHeight();
    for (int i = 0; i < n; i++) {
        switch (image.getFormat()) {
        case FORMAT_I8: append(out, {p[i], p[i], p[i], 255}); break;
        case FORMAT_IA8: append(out, {p[2 * i], p[2 * i], p[2 * i], p[2 * i + 1]}); break;
        case FORMAT_RGB8: append(out, {p[3 * i], p[3 * i + 1], p[3 * i + 2], 255}); break;
        case FORMAT_RGBA8: append(out, {p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]}); break;
        case FORMAT_RGB565: {
            unsigned v = p[2 * i] | p[2 * i + 1] << 8;
            append(out, {uint8_t((v >> 11) * 255 / 31), uint8_t(((v >> 5) & 63) * 255 / 63), uint8_t((v & 31) * 255 / 31), 255});
            break;
        }
        default: return Bytes();
        }
    }
    return out;
}

// The largest difference between two RGBA pictures over the first channels
// of each pixel; -1 when their sizes differ.
inline int worstDifference(const Bytes &a, const Bytes &b, int channels) {
    if (a.size() != b.size()) return -1;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (int k = 0; k < channels; k++) worst = std::max(worst, std::abs(a[i + k] - b[i + k]));
    }
    return worst;
}
