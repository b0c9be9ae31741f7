// alphacoverage: how much of each pixel a see-through texture covers when
// the demo draws it minified 1 to 32 times, in every alpha mode with and
// without alpha contrast. Prints the table (each case the mean of a few
// placements of the quad on the pixel grid, with the lowest and highest
// single placement), writes it as CSV, and names last the contrast-on case
// whose placement lies farthest from the texture's true coverage.
//
// Usage: alphacoverage [--csv FILE] [TEXTURE ...]
// Without textures it measures the demo's four see-through textures.

#include "demo/DemoApp.h"
#include "foundation/ErrorLog.h"
#include "tools/alphacoverage/CoverageMeter.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int MINIFICATIONS[] = {1, 2, 4, 8, 16, 32};
const char *const MODE_NAMES[] = {"blend", "coverage", "testing"};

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

}  // namespace

int main(int argc, char **argv) {
    std::string csvName = absolutePath("alphacoverage.csv");
    std::vector<std::string> paths;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--csv") == 0 && i + 1 < argc) csvName = absolutePath(argv[++i]);
        else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: %s [--csv FILE] [TEXTURE ...]\n", argv[0]);
            return 2;
        } else paths.push_back(absolutePath(argv[i]));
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
    std::vector<CoverageTexture> textures;
    for (const std::string &path : paths) {
        CoverageTexture texture;
        if (!meter.addTexture(path, texture)) {
            printErrors();
            return 1;
        }
        textures.push_back(texture);
    }

    FILE *csv = fopen(csvName.c_str(), "w");
    if (!csv) {
        fprintf(stderr, "alphacoverage: cannot write %s\n", csvName.c_str());
        return 1;
    }
    fprintf(csv, "texture,size,true,minification,mode,contrast,mean,ratio,solid,ratiolow,ratiohigh\n");
    printf("%-10s %5s %5s %4s %-9s %-8s %6s %6s %6s %6s %6s\n", "texture", "size", "true", "min", "mode", "contrast",
           "mean", "ratio", "solid", "low", "high");

    std::string worst;
    float worstDistance = -1;
    for (const CoverageTexture &texture : textures)
        for (int minification : MINIFICATIONS) {
            if (texture.width < minification || texture.height < minification) continue;
            for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++)
                for (bool contrast : {false, true}) {
                    CoverageResult r = meter.measure(texture, minification, mode, contrast);
                    printf("%-10s %5d %5.3f %3dx %-9s %-8s %6.3f %6.3f %6.3f %6.3f %6.3f\n", texture.name.c_str(),
                           texture.width, texture.trueCoverage, minification, MODE_NAMES[mode], contrast ? "on" : "off",
                           r.mean, r.ratio, r.solid, r.ratioLow, r.ratioHigh);
                    fprintf(csv, "%s,%d,%.4f,%d,%s,%s,%.4f,%.4f,%.4f,%.4f,%.4f\n", texture.name.c_str(),
                            texture.width, texture.trueCoverage, minification, MODE_NAMES[mode],
                            contrast ? "on" : "off", r.mean, r.ratio, r.solid, r.ratioLow, r.ratioHigh);
                    // The placement farthest from 1 on a log scale, so 0.5 and 2 are as bad.
                    for (float ratio : {r.ratioLow, r.ratioHigh}) {
                        float distance = ratio > 0 ? fabsf(logf(ratio)) : INFINITY;
                        if (!contrast || distance <= worstDistance) continue;
                        worstDistance = distance;
                        char line[160];
                        snprintf(line, sizeof(line), "%s %dx %s: ratio %.3f (one placement %.3f)",
                                 texture.name.c_str(), minification, MODE_NAMES[mode], r.ratio, ratio);
                        worst = line;
                    }
                }
        }
    if (fclose(csv) != 0) {
        fprintf(stderr, "alphacoverage: cannot write %s\n", csvName.c_str());
        return 1;
    }
    printf("worst contrast-on case: %s\n", worst.c_str());
    return 0;
}
