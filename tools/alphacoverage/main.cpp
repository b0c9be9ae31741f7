// alphacoverage: how the demo's see-through textures look when drawn
// minified, in every alpha mode with and without alpha contrast, judged
// against the true picture (level 0 alpha-tested at one half, the exact
// share of each pixel its solid texels cover): the ratio of drawn to true
// coverage, the error of the blurred picture, its shimmer under moves of a
// third of a pixel (right and down, and along the other diagonal) and under
// 1 % zoom steps, and its crawl under a move of a whole pixel. Writes every
// case as CSV, prints the means and the targets the alpha-contrast shader is
// held to with the margin of each, and exits with 1 when one fails.

#include "demo/DemoApp.h"
#include "foundation/AtomicFile.h"
#include "foundation/ErrorLog.h"
#include "foundation/FileData.h"
#include "tools/alphacoverage/CoverageTargets.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *const MODE_NAMES[] = {"blend", "coverage", "testing"};
const char *const MODE_LABELS[] = {"alpha blend", "alpha to coverage", "alpha testing"};

const char *const USAGE =
    "usage: alphacoverage [--csv FILE] [--minifications LIST] [--placements N] [--zoom-steps N] [TEXTURE ...]\n"
    "Measures each see-through texture (the demo's four without names; DDS,\n"
    "TGA, BMP or PCX files with an 8-bit alpha channel) as the demo draws it,\n"
    "minified 2 to 32 times on square and slanted quads at four placements,\n"
    "with the demo's anisotropic filtering and plainly trilinear, in every\n"
    "mode with alpha contrast off and on, against the true picture.\n"
    "  --csv FILE            where the table of every case goes (default alphacoverage.csv)\n"
    "  --minifications LIST  instead of 2,3,4,6,8,12,16,24,32\n"
    "  --placements N        only the first N placements (1 to 4; the first is pixel-aligned)\n"
    "  --zoom-steps N        1 % zoom steps measured between 24 and 4 times (default 8; 0: none)\n"
    "  --help                prints this\n"
    "Exits with 0 when every target holds, 1 when one fails or nothing could\n"
    "be measured, 2 for a bad command line.\n";

// The demo works in its own folder: names given relative to where the
// command started are made absolute first.
std::string absolutePath(const char *path) {
    char cwd[PATH_MAX];
    if (path[0] == '/' || !getcwd(cwd, sizeof(cwd))) return path;
    return std::string(cwd) + "/" + path;
}

void printErrors() {
    char *errors = joinErrors();
    if (errors) fprintf(stderr, "alphacoverage: %s", errors);
    free(errors);
}

// One line rewritten in place on a terminal, one line per step in a log.
void showProgress(int done, int total, const std::string &next) {
    static const bool terminal = isatty(STDERR_FILENO);
    if (!terminal) {
        if (next.empty()) fprintf(stderr, "alphacoverage: %d of %d measured\n", done, total);
        else fprintf(stderr, "alphacoverage: %d of %d measured, now %s\n", done, total, next.c_str());
        return;
    }
    if (next.empty()) fprintf(stderr, "\ralphacoverage: %d of %d measured%30s\n", done, total, "");
    else fprintf(stderr, "\ralphacoverage: %d of %d measured, now %-40s", done, total, next.c_str());
    fflush(stderr);
}

// A comma-separated list of minifications, each at least 1.
bool parseMinifications(const char *text, std::vector<float> &minifications) {
    minifications.clear();
    for (const char *at = text;;) {
        char *end = nullptr;
        const float value = strtof(at, &end);
        if (end == at || !(value >= 1.0f && value <= 1024.0f)) return false;
        minifications.push_back(value);
        if (*end == '\0') return true;
        if (*end != ',') return false;
        at = end + 1;
    }
}

// The columns every row starts with.
void writeKey(FILE *csv, const char *kind, const CaseKey &k) {
    fprintf(csv, "%s,%s,%s,%s,%g,%d,%s,%s", kind, k.texture.c_str(), FILTERING_NAMES[k.filtering],
            k.slanted ? "slanted" : "square", double(k.minification), k.placement, MODE_NAMES[k.mode],
            k.contrast ? "on" : "off");
}

// The table appears under its name only when whole; false with errno.
bool writeCsv(AtomicFile &file, const CoverageStudy &study) {
    FILE *csv = file.stream();
    fprintf(csv, "kind,texture,filtering,aspect,minification,placement,mode,contrast,ratio,error,shimmer,diagonal,"
                 "crawl\n");
    for (const StillFigures &s : study.stills) {
        writeKey(csv, "still", s.key);
        fprintf(csv, ",%.4f,%.4f,%.4f,%.4f,%.4f\n", double(s.ratio), double(s.error), double(s.shimmer),
                double(s.diagonalShimmer), double(s.crawl));
    }
    for (const ZoomFigures &z : study.zooms) {
        writeKey(csv, "zoom", z.key);
        fprintf(csv, ",,,%.4f,,\n", double(z.shimmer));
    }
    return file.commit();
}

void printMeans(const CoverageStudy &study, const StudyPlan &plan) {
    for (Filtering filtering : plan.filterings) {
        printf("\n%-18s %-13s %-13s %-13s %-13s %-13s %s\n", FILTERING_NAMES[filtering], "error (8x+)",
               "shimmer 1/3", "shimmer diag", "shimmer zoom", "crawl", "ratio, on");
        printf("%-18s", "");
        for (int measure = 0; measure < 5; measure++) printf(" %6s %6s", "off", "on");
        printf(" %6s %6s\n", "low", "high");
        for (int mode : plan.modes) {
            const ModeMeans m = modeMeans(study, filtering, mode);
            printf("%-18s %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f %6.3f\n",
                   MODE_LABELS[mode], m.error[0], m.error[1], m.shimmer[0], m.shimmer[1], m.diagonalShimmer[0],
                   m.diagonalShimmer[1], m.zoomShimmer[0], m.zoomShimmer[1], m.crawl[0], m.crawl[1], m.ratioLow,
                   m.ratioHigh);
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    std::string csvName = absolutePath("alphacoverage.csv");
    std::vector<std::string> paths;
    StudyPlan plan;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0) {
            fputs(USAGE, stdout);
            return 0;
        }
        const bool valued = strcmp(argv[i], "--csv") == 0 || strcmp(argv[i], "--minifications") == 0 ||
                            strcmp(argv[i], "--placements") == 0 || strcmp(argv[i], "--zoom-steps") == 0;
        if (valued && i + 1 >= argc) {
            fprintf(stderr, "alphacoverage: %s needs a value\n%s", argv[i], USAGE);
            return 2;
        }
        if (strcmp(argv[i], "--csv") == 0) {
            csvName = absolutePath(argv[++i]);
        } else if (strcmp(argv[i], "--minifications") == 0) {
            if (!parseMinifications(argv[++i], plan.minifications)) {
                fprintf(stderr, "alphacoverage: bad minifications %s (numbers of at least 1, comma-separated)\n",
                        argv[i]);
                return 2;
            }
        } else if (strcmp(argv[i], "--placements") == 0 || strcmp(argv[i], "--zoom-steps") == 0) {
            const bool placements = strcmp(argv[i], "--placements") == 0;
            char *end = nullptr;
            const long n = strtol(argv[++i], &end, 10);
            if (*end != '\0' || end == argv[i] || n < (placements ? 1 : 0) || n > (placements ? 4 : 1000)) {
                fprintf(stderr, "alphacoverage: bad count %s for %s\n", argv[i], argv[i - 1]);
                return 2;
            }
            (placements ? plan.placements : plan.zoomSteps) = int(n);
        } else if (argv[i][0] == '-') {
            fprintf(stderr, "alphacoverage: unknown option %s\n%s", argv[i], USAGE);
            return 2;
        } else {
            paths.push_back(absolutePath(argv[i]));
        }
    }
    if (paths.empty())
        for (const char *name : {"fence", "grate1", "grate4b", "grate"})
            paths.push_back(dataFolder() + "/Textures/" + name + ".dds");

    CoverageMeter meter;
    if (!meter.start()) {
        fprintf(stderr, "alphacoverage: the demo did not start on a multisampled frame\n");
        printErrors();
        return 1;
    }
    printf("frame %dx%d, %d samples\n", meter.frameSize(), meter.frameSize(), meter.frameSamples());
    std::vector<CoverageTexture> textures;
    for (const std::string &path : paths) {
        CoverageTexture texture;
        if (!meter.addTexture(path, texture)) {
            printErrors();
            return 1;
        }
        printf("%s: %dx%d, true coverage %.3f, mip levels %s\n", texture.name.c_str(), texture.width,
               texture.height, double(texture.trueCoverage),
               texture.storedMipMaps ? "as stored in the file" : "box-filtered on load");
        textures.push_back(texture);
    }
    fflush(stdout);

    // Opened first, so that a table that cannot be written is said before the run.
    AtomicFile csv;
    if (!csv.open(csvName.c_str())) {
        fprintf(stderr, "alphacoverage: cannot write %s: %s\n", csvName.c_str(), describeFileError(errno));
        return 1;
    }
    CoverageStudy study(meter, plan);
    study.run(textures, showProgress);
    if (!writeCsv(csv, study)) {
        fprintf(stderr, "alphacoverage: cannot write %s: %s\n", csvName.c_str(), describeFileError(errno));
        return 1;
    }
    printMeans(study, plan);

    printf("\ntargets, alpha contrast on (margin: how far inside the bound, and as a share of the bound):\n");
    bool allHold = true;
    for (const TargetResult &target : checkTargets(study, plan)) {
        printf("  %-5s %7.3f (bound %7.3f, margin %6.3f, %5.0f %%)  %s\n", target.holds ? "holds" : "FAILS",
               target.figure, target.bound, target.margin, 100.0 * target.relativeMargin(), target.text.c_str());
        allHold = allHold && target.holds;
    }
    printf("%s; every case in %s\n", allHold ? "every target holds" : "a target fails", csvName.c_str());
    return allHold ? 0 : 1;
}
