/*
 * Blurs, sums and compares square frames stored row by row. Each frame must hold at least size *
 * size values, as the rows are reached by index without a check.
 */
#include "tools/alphacoverage/FrameCompare.h"

#include <cmath>
#include <cstdlib>

namespace {

// At 4 pixels the unscaled weight is exp(-8), about 0.0003, so little is lost by stopping there.
const int RADIUS = 4;

// Weights of the kernel from -RADIUS to RADIUS, summing to 1.
struct Kernel {
    float weights[2 * RADIUS + 1];
    Kernel() {
        float sum = 0;
        for (int i = -RADIUS; i <= RADIUS; i++) sum += weights[i + RADIUS] = expf(-0.5f * float(i * i));
        for (float &weight : weights) weight /= sum;
    }
};

const Kernel kernel;

}  // namespace

// The Gaussian is separable, so a pass along the rows and one down the columns take 18 weights per
// pixel instead of 81.
void blurFrame(const std::vector<float> &frame, int size, std::vector<float> &blurred) {
    std::vector<float> across(frame.size());
    for (int y = 0; y < size; y++) {
        const float *in = &frame[size_t(y) * size_t(size)];
        float *out = &across[size_t(y) * size_t(size)];
        for (int x = 0; x < size; x++) {
            float sum = 0;
            // Weights beyond the edge are dropped without rescaling the rest: in a frame of ones,
            // the first pixel of a row gets about 0.7.
            for (int k = -RADIUS; k <= RADIUS; k++)
                if (x + k >= 0 && x + k < size) sum += kernel.weights[k + RADIUS] * in[x + k];
            out[x] = sum;
        }
    }
    blurred.assign(frame.size(), 0.0f);
    for (int y = 0; y < size; y++) {
        float *out = &blurred[size_t(y) * size_t(size)];
        for (int k = -RADIUS; k <= RADIUS; k++) {
            if (y + k < 0 || y + k >= size) continue;
            const float weight = kernel.weights[k + RADIUS];
            const float *in = &across[size_t(y + k) * size_t(size)];
            for (int x = 0; x < size; x++) out[x] += weight * in[x];
        }
    }
}

double frameSum(const std::vector<float> &frame) {
    double sum = 0;
    for (float value : frame) sum += value;
    return sum;
}

// With dx = 1, pixel x of b meets pixel x + 1 of a, and b's last column is skipped.
double frameDifference(const std::vector<float> &a, const std::vector<float> &b, int size, int dx, int dy) {
    double sum = 0;
    for (int y = 0; y < size; y++) {
        if (y + dy < 0 || y + dy >= size) continue;
        const float *rowA = &a[size_t(y + dy) * size_t(size)];
        const float *rowB = &b[size_t(y) * size_t(size)];
        for (int x = 0; x < size; x++)
            if (x + dx >= 0 && x + dx < size) sum += std::fabs(double(rowA[x + dx]) - double(rowB[x]));
    }
    return sum;
}
