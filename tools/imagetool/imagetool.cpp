// imagetool: looks at and converts the picture files the image library reads.
//
//   imagetool info FILE
//   imagetool coverage FILE CUTOFF
//   imagetool convert IN OUT [options]
//
// convert loads IN red first with one level, applies the options in the
// order listed below and saves OUT by its extension (.dds, .tga, .bmp, .pcx).
// OUT is only replaced by a completely written file; any failure exits 1.

#include "foundation/ErrorLog.h"
#include "foundation/FileData.h"
#include "image/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

const char *const usage =
    "usage: imagetool info FILE\n"
    "       imagetool coverage FILE CUTOFF   share of texels per level whose\n"
    "                                        alpha is above CUTOFF (0 to 1)\n"
    "       imagetool convert IN OUT [options]\n"
    "       imagetool --help                 this text\n"
    "options (applied in this order):\n"
    "  --resize WxH         resample level 0 to W x H pixels\n"
    "  --method NAME        nearest, bilinear (default) or bicubic\n"
    "  --gray               colour to 8-bit intensity\n"
    "  --normalmap          height map to normal map (colour is made grey first)\n"
    "  --keep-height        with --normalmap: keep the height in alpha\n"
    "  --mipmaps            load at the nearest power-of-two size and make a full\n"
    "                       chain of mip levels (DDS files keep their stored ones;\n"
    "                       a DXT file without them is decompressed for it and\n"
    "                       compressed again)\n"
    "  --keep-coverage CUTOFF\n"
    "                       with --mipmaps: scale each level's alpha so that as\n"
    "                       many texels pass an alpha test at CUTOFF as in level 0\n"
    "                       (DXT files: decompressed, levels made, compressed again\n"
    "                       as they were, each texel's alpha on its side of CUTOFF)\n";

const char *formatName(FORMAT format) {
    static const char *const names[] = {"NONE",    "I8",      "IA8",     "RGB8",    "RGBA8",  "I16",
                                        "IA16",    "RGB16",   "RGBA16",  "I16F",    "IA16F",  "RGB16F",
                                        "RGBA16F", "I32F",    "IA32F",   "RGB32F",  "RGBA32F", "RGB565",
                                        "DXT1",    "DXT3",    "DXT5",    "ATI2",    "D16",    "D24"};
    return format >= FORMAT_NONE && format <= FORMAT_D24 ? names[format] : "unknown";
}

bool isDDS(const char *fileName) {
    const char *dot = strrchr(fileName, '.');
    return dot && strcasecmp(dot, ".dds") == 0;
}

// Says that a file cannot be read, with the reasons the readers logged.
void reportUnreadable(const char *fileName) {
    fprintf(stderr, "imagetool: cannot read %s\n", fileName);
    for (unsigned i = 0; i < errorLog.getCount(); i++) fprintf(stderr, "imagetool: %s\n", errorLog.getLine(i));
    clearErrors();
}

// Loads a file to look at: DDS files keep the levels they store; the others hold one.
bool loadForViewing(Image &image, const char *fileName) {
    bool ok = isDDS(fileName) ? image.loadDDS(fileName, true, true) : image.loadImage(fileName, true, MIPMAPS_NONE);
    if (!ok) reportUnreadable(fileName);
    return ok;
}

// A cut-off for an alpha test, 0 to 1.
bool parseCutoff(const char *text, float &cutoff) {
    char *end;
    cutoff = strtof(text, &end);
    if (end != text && *end == 0 && cutoff >= 0.0f && cutoff <= 1.0f) return true;
    fprintf(stderr, "imagetool: bad cut-off '%s' (want 0 to 1)\n", text);
    return false;
}

// Compressed pixels go through the filters and the non-DDS writers as colour.
bool decompressFor(Image &image, const char *what) {
    if (!isCompressedFormat(image.getFormat())) return true;
    if (image.decompress(true)) return true;
    fprintf(stderr, "imagetool: cannot decompress %s for %s\n", formatName(image.getFormat()), what);
    return false;
}

int coverage(const char *fileName, const char *cutoffText) {
    float cutoff;
    if (!parseCutoff(cutoffText, cutoff)) return 2;
    Image image;
    if (!loadForViewing(image, fileName) || !decompressFor(image, "measuring")) return 1;
    if (image.getAlphaCoverage(0, cutoff) < 0) {
        fprintf(stderr, "imagetool: %s images have no 8-bit alpha\n", formatName(image.getFormat()));
        return 1;
    }
    char line[128];
    for (int l = 0; l < image.getMipMapCount() && describeAlphaCoverage(image, l, cutoff, line, sizeof(line)); l++)
        puts(line);
    return 0;
}

int info(const char *fileName) {
    Image image;
    if (!loadForViewing(image, fileName)) return 1;
    printf("%s: %d x %d, %s, %d level%s\n", fileName, image.getWidth(), image.getHeight(),
           formatName(image.getFormat()), image.getMipMapCount(), image.getMipMapCount() == 1 ? "" : "s");
    return 0;
}

struct Options {
    int resizeWidth = 0, resizeHeight = 0;
    int method = RESIZE_BILINEAR;
    bool gray = false, normalMap = false, keepHeight = false, mipMaps = false;
    bool keepCoverage = false;
    float cutoff = 0.5f;
};

bool parseOptions(int argc, char **argv, Options &o) {
    for (int i = 0; i < argc; i++) {
        const char *a = argv[i];
        const bool valued =
            strcmp(a, "--resize") == 0 || strcmp(a, "--method") == 0 || strcmp(a, "--keep-coverage") == 0;
        if (valued && i + 1 == argc) {
            fprintf(stderr, "imagetool: %s needs a value\n", a);
            return false;
        }
        if (strcmp(a, "--resize") == 0 && i + 1 < argc) {
            char tail;
            if (sscanf(argv[++i], "%dx%d%c", &o.resizeWidth, &o.resizeHeight, &tail) != 2 || o.resizeWidth <= 0 ||
                o.resizeHeight <= 0) {
                fprintf(stderr, "imagetool: bad size '%s' (want WxH)\n", argv[i]);
                return false;
            }
        } else if (strcmp(a, "--method") == 0 && i + 1 < argc) {
            const char *m = argv[++i];
            if (strcmp(m, "nearest") == 0) {
                o.method = RESIZE_NEAREST;
            } else if (strcmp(m, "bilinear") == 0) {
                o.method = RESIZE_BILINEAR;
            } else if (strcmp(m, "bicubic") == 0) {
                o.method = RESIZE_BICUBIC;
            } else {
                fprintf(stderr, "imagetool: unknown method '%s'\n", m);
                return false;
            }
        } else if (strcmp(a, "--gray") == 0) {
            o.gray = true;
        } else if (strcmp(a, "--normalmap") == 0) {
            o.normalMap = true;
        } else if (strcmp(a, "--keep-height") == 0) {
            o.keepHeight = true;
        } else if (strcmp(a, "--mipmaps") == 0) {
            o.mipMaps = true;
        } else if (strcmp(a, "--keep-coverage") == 0 && i + 1 < argc) {
            if (!parseCutoff(argv[++i], o.cutoff)) return false;
            o.keepCoverage = true;
        } else {
            fprintf(stderr, "imagetool: unknown option '%s'\n", a);
            return false;
        }
    }
    if (o.keepCoverage && !o.mipMaps) {
        fprintf(stderr, "imagetool: --keep-coverage needs --mipmaps\n");
        return false;
    }
    return true;
}

// The formats the writers take: DDS the 8-bit, packed and compressed ones,
// the others grey and 8-bit colour.
bool canHold(bool dds, FORMAT format) {
    if (dds) return (format >= FORMAT_I8 && format <= FORMAT_RGBA8) || format == FORMAT_RGB565 || isCompressedFormat(format);
    return format == FORMAT_I8 || format == FORMAT_RGB8 || format == FORMAT_RGBA8;
}

// Saves the image as fileName. The writers leave no partial file: a failed
// write keeps any earlier file as it was. A link is followed, so the file it
// names is replaced and the link kept; a device or pipe is written directly.
bool save(Image &image, const char *fileName) {
    if (image.saveImage(fileName, true)) return true;
    fprintf(stderr, "imagetool: cannot write %s: %s\n", fileName, describeFileError(errno));
    return false;
}

int convert(const char *in, const char *out, const Options &o) {
    Image image;
    if (!image.loadImage(in, true, o.mipMaps ? MIPMAPS_ALLOCATE : MIPMAPS_NONE)) {
        reportUnreadable(in);
        return 1;
    }
    if (o.resizeWidth > 0) {
        if (!decompressFor(image, "resizing")) return 1;
        if (!image.resize(o.resizeWidth, o.resizeHeight, o.method)) {
            fprintf(stderr, "imagetool: cannot resize %s images\n", formatName(image.getFormat()));
            return 1;
        }
    }
    if (o.gray || o.normalMap) {
        if (!decompressFor(image, "grey")) return 1;
        if (image.getFormat() != FORMAT_I8 && !image.toGrayScale(true, true)) {
            fprintf(stderr, "imagetool: cannot make %s images grey\n", formatName(image.getFormat()));
            return 1;
        }
    }
    if (o.normalMap) image.toNormalMap(true, o.keepHeight);
    // DXT images that need levels made (all of them for --keep-coverage,
    // else those that store fewer than the whole chain) are decompressed for
    // it and compressed again as they were; the others keep the levels they store.
    const FORMAT stored = image.getFormat();
    const bool dxt = stored == FORMAT_DXT1 || stored == FORMAT_DXT3 || stored == FORMAT_DXT5;
    const bool remake = dxt && o.mipMaps &&
                        (o.keepCoverage || image.getMipMapCount() < image.getMipMapCountFromDimensions());
    if (remake && !decompressFor(image, "making mip levels")) return 1;
    if (o.keepCoverage && !image.createCoverageMipMaps(o.cutoff)) {
        fprintf(stderr, "imagetool: cannot keep the coverage of %s images (IA8 and RGBA8 only)\n",
                formatName(image.getFormat()));
        return 1;
    }
    if (o.mipMaps && !o.keepCoverage && !isCompressedFormat(image.getFormat()) && !image.createMipMaps()) {
        fprintf(stderr, "imagetool: cannot make mip levels of %s images\n", formatName(image.getFormat()));
        return 1;
    }
    // Alpha is kept on the side of the cut-off it was on, so that the
    // compressed levels pass the texels the coverage was kept for.
    if (remake && isDDS(out) && !image.compress(stored, true, o.keepCoverage ? o.cutoff : -1.0f)) {
        fprintf(stderr, "imagetool: cannot compress %s images to %s\n", formatName(image.getFormat()), formatName(stored));
        return 1;
    }
    if (!isDDS(out) && !decompressFor(image, out)) return 1;
    const char *dot = strrchr(out, '.');
    bool dds = isDDS(out);
    if (!dot || (!dds && strcasecmp(dot, ".tga") && strcasecmp(dot, ".bmp") && strcasecmp(dot, ".pcx"))) {
        fprintf(stderr, "imagetool: %s: unknown file type (want .dds, .tga, .bmp or .pcx)\n", out);
        return 1;
    }
    if (!canHold(dds, image.getFormat())) {
        fprintf(stderr, "imagetool: %s files cannot hold %s images\n", dot + 1, formatName(image.getFormat()));
        return 1;
    }
    return save(image, out) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(usage, stdout);
            return 0;
        }
    }
    if (argc == 3 && strcmp(argv[1], "info") == 0) return info(argv[2]);
    if (argc == 4 && strcmp(argv[1], "coverage") == 0) return coverage(argv[2], argv[3]);
    if (argc >= 4 && strcmp(argv[1], "convert") == 0) {
        Options o;
        if (!parseOptions(argc - 4, argv + 4, o)) {
            fputs(usage, stderr);
            return 2;
        }
        return convert(argv[2], argv[3], o);
    }
    if (argc < 2) {
        fprintf(stderr, "imagetool: no command given\n");
    } else if (argv[1][0] == '-') {
        fprintf(stderr, "imagetool: unknown option '%s'\n", argv[1]);
    } else if (strcmp(argv[1], "info") != 0 && strcmp(argv[1], "coverage") != 0 && strcmp(argv[1], "convert") != 0) {
        fprintf(stderr, "imagetool: unknown command '%s'\n", argv[1]);
    } else {
        fprintf(stderr, "imagetool: wrong number of arguments for %s\n", argv[1]);
    }
    fputs(usage, stderr);
    return 2;
}
