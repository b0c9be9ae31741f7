#pragma once

#include <vector>

// Square frames of per-pixel values, row by row from the top, as the
// coverage meter reads them and compares them with the truth.

// A Gaussian blur of one pixel's standard deviation, as the eye sees fine
// detail at a normal viewing distance; outside the frame reads as 0.
void blurFrame(const std::vector<float> &frame, int size, std::vector<float> &blurred);

double frameSum(const std::vector<float> &frame);

// The sum over the frame of |a(x + dx, y + dy) - b(x, y)|, pixels whose
// partner falls outside the frame left out: how much b changes into a when
// a has been moved back by (dx, dy) whole pixels.
double frameDifference(const std::vector<float> &a, const std::vector<float> &b, int size, int dx = 0, int dy = 0);
