#include "tools/alphacoverage/TrueCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

// How much of each texel of a row (or column) of the quad's 2 * texels
// falls inside one pixel: a run of weights starting at texel first.
struct Overlap {
    int first = 0;
    std::vector<float> weights;
};

// The texels under pixel p of a line of pixels, the quad starting at
// start pixels and spanning minification texels per pixel.
Overlap overlapOf(int p, float start, float minification, int texels) {
    Overlap overlap;
    const double u0 = std::max(0.0, (double(p) - start) * minification);
    const double u1 = std::min(double(2 * texels), (double(p) + 1.0 - start) * minification);
    if (u1 <= u0) return overlap;
    overlap.first = int(std::floor(u0));
    for (int i = overlap.first; double(i) < u1; i++)
        overlap.weights.push_back(float(std::min(u1, double(i) + 1.0) - std::max(u0, double(i))));
    return overlap;
}

}  // namespace

void trueCoverage(const CoverageTexture &texture, const QuadPlacement &placement, int frameSize,
                  std::vector<float> &coverage) {
    const int w = texture.width, h = texture.height;
    coverage.assign(size_t(frameSize) * size_t(frameSize), 0.0f);
    std::vector<Overlap> columns(frameSize), rows(frameSize);
    for (int p = 0; p < frameSize; p++) {
        columns[p] = overlapOf(p, placement.left, placement.minificationX, w);
        rows[p] = overlapOf(p, placement.top, placement.minificationY, h);
    }
    // Each texel row's solid texels summed per pixel column, for the texel
    // rows the frame shows; then the rows summed per pixel row.
    int firstRow = 2 * h, lastRow = -1;
    for (const Overlap &row : rows) {
        if (row.weights.empty()) continue;
        firstRow = std::min(firstRow, row.first);
        lastRow = std::max(lastRow, row.first + int(row.weights.size()) - 1);
    }
    if (lastRow < firstRow) return;
    std::vector<float> across(size_t(lastRow - firstRow + 1) * size_t(frameSize), 0.0f);
    for (int j = firstRow; j <= lastRow; j++) {
        const unsigned char *solid = &texture.solid[size_t(j % h) * size_t(w)];
        float *sums = &across[size_t(j - firstRow) * size_t(frameSize)];
        for (int x = 0; x < frameSize; x++) {
            const Overlap &column = columns[x];
            float sum = 0;
            for (size_t k = 0; k < column.weights.size(); k++)
                sum += column.weights[k] * float(solid[(column.first + int(k)) % w]);
            sums[x] = sum;
        }
    }
    const float texelsPerPixel = placement.minificationX * placement.minificationY;
    for (int y = 0; y < frameSize; y++) {
        const Overlap &row = rows[y];
        float *out = &coverage[size_t(y) * size_t(frameSize)];
        for (size_t k = 0; k < row.weights.size(); k++) {
            const float *sums = &across[size_t(row.first + int(k) - firstRow) * size_t(frameSize)];
            for (int x = 0; x < frameSize; x++) out[x] += row.weights[k] * sums[x];
        }
        for (int x = 0; x < frameSize; x++) out[x] /= texelsPerPixel;
    }
}
