#include "image/Image.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// Mip levels for alpha-tested textures. Box-filtered alpha drifts towards
// the middle grey, so a fence's thin wires fade out or thicken at a distance
// depending on the cut-off. Scaling each level's alpha so that the share of
// texels above the cut-off stays that of level 0 keeps the fence looking as
// dense at every distance.

namespace {

// Where the 8-bit alpha of a pixel lies; false for formats without one.
bool findAlpha(FORMAT format, int &offset, int &stride) {
    if (format != FORMAT_IA8 && format != FORMAT_RGBA8) return false;
    stride = getBytesPerPixel(format);
    offset = stride - 1;
    return true;
}

unsigned char scaled(unsigned char a, double scale) {
    double v = a * scale + 0.5;
    return v >= 255.0 ? 255 : uint8_t(v);
}

// A level's alpha bytes, every stride bytes from alpha, with the number of
// texels of each value, so that a count for a scale costs 256 steps.
struct AlphaLevel {
    unsigned char *alpha;
    size_t count;
    int stride;
    size_t histogram[256];

    AlphaLevel(unsigned char *first, size_t texels, int step) : alpha(first), count(texels), stride(step), histogram() {
        for (size_t i = 0; i < count; i++) histogram[alpha[i * stride]]++;
    }

    // Texels whose alpha, scaled, is above threshold.
    size_t countAbove(int threshold, double scale) const {
        size_t n = 0;
        for (int a = 0; a < 256; a++) n += scaled(uint8_t(a), scale) > threshold ? histogram[a] : 0;
        return n;
    }
};

// Scales the level's alpha so that exactly target texels pass. The scale is
// found by bisection between one that gives too few and one that gives too
// many; texels that cross between the two (equal alpha values cross
// together) are promoted evenly spread in storage order to make up the rest.
void keepCoverage(const AlphaLevel &level, int threshold, size_t target) {
    size_t atOne = level.countAbove(threshold, 1.0);
    if (atOne == target) return;
    double lo = 0.0, hi = 1.0;
    if (atOne < target) {
        lo = 1.0;
        hi = 255.0; // every alpha above 0 becomes 255
        if (level.countAbove(threshold, hi) < target) lo = hi;
    }
    for (int i = 0; i < 40 && lo < hi; i++) {
        double mid = 0.5 * (lo + hi);
        size_t n = level.countAbove(threshold, mid);
        if (n == target) lo = hi = mid;
        else if (n < target) lo = mid;
        else hi = mid;
    }
    size_t below = level.countAbove(threshold, lo), above = level.countAbove(threshold, hi);
    size_t promote = target > below ? target - below : 0, crossing = above - below;
    for (size_t i = 0, k = 0; i < level.count; i++) {
        unsigned char &a = level.alpha[i * level.stride];
        unsigned char low = scaled(a, lo), high = scaled(a, hi);
        if (low <= threshold && high > threshold) {
            bool take = (k + 1) * promote / crossing > k * promote / crossing;
            k++;
            a = take ? high : low;
        } else {
            a = low;
        }
    }
}

} // namespace

int alphaCutoffByte(float cutoff) { return int(std::floor(double(cutoff) * 255.0)); }

bool Image::createCoverageMipMaps(float cutoff) {
    int offset, stride;
    if (!findAlpha(format, offset, stride) || !(cutoff >= 0.0f && cutoff <= 1.0f)) return false;
    if (!createMipMaps()) return false;

    int threshold = alphaCutoffByte(cutoff);
    AlphaLevel top(pixels + offset, getPixelCount(0, 1), stride);
    size_t passing = top.countAbove(threshold, 1.0);
    for (int l = 1; l < nMipMaps; l++) {
        AlphaLevel level(getPixels(l) + offset, size_t(getWidth(l)) * getHeight(l), stride);
        // Level 0's share of this level's texels, rounded to the nearest texel.
        size_t target = size_t((uint64_t(passing) * level.count * 2 + top.count) / (2 * uint64_t(top.count)));
        keepCoverage(level, threshold, target);
    }
    return true;
}

double Image::getAlphaCoverage(int level, float cutoff) const {
    int offset, stride;
    unsigned char *p = getPixels(level);
    if (!findAlpha(format, offset, stride) || !p) return -1.0;
    AlphaLevel l(p + offset, size_t(getWidth(level)) * getHeight(level), stride);
    return double(l.countAbove(alphaCutoffByte(cutoff), 1.0)) / double(l.count);
}

bool describeAlphaCoverage(const Image &image, int level, float cutoff, char *text, size_t size) {
    const double share = image.getAlphaCoverage(level, cutoff);
    if (share < 0) return false;
    const int texels = image.getWidth(level) * image.getHeight(level);
    snprintf(text, size, "level %d: %d x %d, %ld of %d texels above %g (%.2f%%)", level, image.getWidth(level),
             image.getHeight(level), std::lround(share * texels), texels, double(cutoff), 100.0 * share);
    return true;
}
