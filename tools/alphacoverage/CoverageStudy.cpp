/*
 * Compares the coverage the demo draws with the coverage a texture should have, at rest and in
 * motion. run walks through the plan's textures, filterings, aspects and minifications, and hands
 * each placement to measureStill or measureZoom. Both compute the true frames first, then draw the
 * same placements in each mode with contrast off and on. Movement is judged on blurred frames, and
 * the change the true frames show is subtracted, so that only what the drawing adds or hides
 * remains. The results are appended to stills and zooms.
 */
#include "tools/alphacoverage/CoverageStudy.h"

#include "tools/alphacoverage/FrameCompare.h"
#include "tools/alphacoverage/TrueCoverage.h"

#include <cmath>
#include <cstdio>

namespace {

// A scene puts a texture at any phase against the pixels and against a
// threshold pattern fixed to the screen; the first placement is aligned.
const float PLACEMENTS[][2] = {{0, 0}, {1.25f, 2.5f}, {2.5f, 0.75f}, {3.75f, 3.25f}};
// Taken from the table, so a placement added there is picked up everywhere.
const int PLACEMENT_COUNT = int(sizeof(PLACEMENTS) / sizeof(PLACEMENTS[0]));

// Room around a quad that starts near the frame's corner, so that its
// blurred edge stays inside the frame.
const float MARGIN = 8;
const float THIRD = 1.0f / 3.0f;
// Each axis's share of a move of a third of a pixel along a diagonal.
const float DIAGONAL_STEP = THIRD / sqrtf(2.0f);
// The ratio between the two frames of one zoom measurement, a growth of one percent.
const float ZOOM_STEP = 1.01f;
const float ZOOM_FAR = 24, ZOOM_NEAR = 4;
// A slanted quad spans this many times as many texels per pixel across as up.
const float SLANT = 4;

// Where the quad is, then moved by a third of a pixel right and down, by a
// third of a pixel in all along the other diagonal (up and right), and by a
// whole pixel right and down.
const float MOVES[][2] = {{0, 0}, {THIRD, THIRD}, {DIAGONAL_STEP, -DIAGONAL_STEP}, {1, 1}};
// These index MOVES, so both lists must keep the same order and length.
enum { AT_REST, MOVED_THIRD, MOVED_DIAGONALLY, MOVED_PIXEL, MOVE_COUNT };

// The top left corner is fixed by the margin, the phase and the move, whatever the minification.
// Placement 1 moved by a whole pixel starts at left 8 + 1.25 + 1 = 10.25 and top 8 + 2.5 + 1 =
// 11.5.
QuadPlacement cornerPlacement(bool slanted, float minification, int placement, int move) {
    float x, y;
    placementOffset(placement, x, y);
    QuadPlacement quad;
    quad.left = MARGIN + x + MOVES[move][0];
    quad.top = MARGIN + y + MOVES[move][1];
    quad.minificationX = minification;
    quad.minificationY = slanted ? minification / SLANT : minification;
    return quad;
}

// Keeps the middle of the quad in place while the minification changes, so that a zoom grows it
// evenly on all sides.
QuadPlacement centredPlacement(const CoverageTexture &texture, bool slanted, float minification, int placement,
                               int frameSize) {
    float x, y;
    placementOffset(placement, x, y);
    QuadPlacement quad;
    quad.minificationX = minification;
    quad.minificationY = slanted ? minification / SLANT : minification;
    const float centre = 0.5f * float(frameSize);
    // With two repeats, half the quad is width / minificationX. For a 256 pixel frame, 64 texels
    // and minification 4 at placement 0, left is 128 - 16 = 112 and the quad ends at 144.
    quad.left = centre + x - float(texture.width) / quad.minificationX;
    quad.top = centre + y - float(texture.height) / quad.minificationY;
    return quad;
}

// One frame's values, drawn or true, and the same blurred.
struct Frames {
    std::vector<float> coverage, blurred;
};

void keepBlurred(const std::vector<float> &frame, int size, Frames &out) {
    // A copy, because the callers reuse frame for the next move or step.
    out.coverage = frame;
    blurFrame(out.coverage, size, out.blurred);
}

std::string minificationName(float minification) {
    char name[32];
    snprintf(name, sizeof(name), "%gx", double(minification));
    return name;
}

}  // namespace

// The index wraps round, so 5 gives the same offset as 1. It must not be negative, since % would
// keep the sign and index before the table.
void placementOffset(int p, float &x, float &y) {
    x = PLACEMENTS[p % PLACEMENT_COUNT][0];
    y = PLACEMENTS[p % PLACEMENT_COUNT][1];
}

void CoverageStudy::run(const std::vector<CoverageTexture> &textures, const Progress &progress) {
    // Capped at the table's length, as a higher number would only repeat the same offsets.
    const int placements = plan.placements < PLACEMENT_COUNT ? plan.placements : PLACEMENT_COUNT;
    const int aspects = plan.slanted ? 2 : 1;
    // The total for progress: one group for each minification and one more for the zoom. Two
    // textures, two filterings, both aspects, three minifications and a zoom make 2 * 2 * 2 * (3 +
    // 1) = 32.
    const int groups = int(textures.size() * plan.filterings.size()) * aspects *
                       (int(plan.minifications.size()) + (plan.zoomSteps > 0 ? 1 : 0));
    int done = 0;
    for (const CoverageTexture &texture : textures)
        for (Filtering filtering : plan.filterings)
            for (int aspect = 0; aspect < aspects; aspect++) {
                const bool slanted = aspect == 1;
                const std::string what = texture.name + " " + FILTERING_NAMES[filtering] +
                                         (slanted ? " slanted" : " square");
                for (float minification : plan.minifications) {
                    if (progress) progress(done, groups, what + " " + minificationName(minification));
                    for (int p = 0; p < placements; p++)
                        measureStill(texture, filtering, slanted, minification, p);
                    done++;
                }
                // Skips the done++ below as well, because groups counts no zoom in this case.
                if (plan.zoomSteps <= 0) continue;
                if (progress) progress(done, groups, what + " zoom");
                for (int step = 0; step < plan.zoomSteps; step++) {
                    // Steps spread evenly on a log scale from far to near.
                    const float t = plan.zoomSteps > 1 ? float(step) / float(plan.zoomSteps - 1) : 0.0f;
                    // At t = 0 this is 24 and at t = 1 it is 4.04, whose second frame, one percent
                    // nearer, lands on 4. Halfway it is about 9.8, the geometric mean. A single
                    // step stays at 24.
                    const float minification = ZOOM_FAR * powf(ZOOM_NEAR * ZOOM_STEP / ZOOM_FAR, t);
                    for (int p = 0; p < placements; p++)
                        measureZoom(texture, filtering, slanted, minification, p);
                }
                done++;
            }
    if (progress) progress(done, groups, "");
}

void CoverageStudy::measureStill(const CoverageTexture &texture, Filtering filtering, bool slanted,
                                 float minification, int placement) {
    const int size = meter.frameSize();
    // The true frames depend on neither mode nor contrast, so they are computed once and shared by
    // all the drawings below.
    Frames truth[MOVE_COUNT];
    std::vector<float> frame;
    for (int move = 0; move < MOVE_COUNT; move++) {
        trueCoverage(texture, cornerPlacement(slanted, minification, placement, move), size, frame);
        keepBlurred(frame, size, truth[move]);
    }
    const double truthSum = frameSum(truth[AT_REST].coverage);
    // The figures are divided by this sum. A placement without any true coverage therefore adds no
    // entry to stills.
    if (truthSum <= 0) return;
    const std::vector<float> &truthAtRest = truth[AT_REST].blurred;
    const double truthShimmer = frameDifference(truth[MOVED_THIRD].blurred, truthAtRest, size);
    const double truthDiagonal = frameDifference(truth[MOVED_DIAGONALLY].blurred, truthAtRest, size);
    // The trailing 1, 1 matches the MOVED_PIXEL entry of MOVES, so the two have to change
    // together.
    const double truthCrawl = frameDifference(truth[MOVED_PIXEL].blurred, truthAtRest, size, 1, 1);

    for (int mode : plan.modes)
        for (bool contrast : {false, true}) {
            Frames drawn[MOVE_COUNT];
            for (int move = 0; move < MOVE_COUNT; move++) {
                meter.draw(texture, filtering, cornerPlacement(slanted, minification, placement, move), mode,
                           contrast, frame);
                keepBlurred(frame, size, drawn[move]);
            }
            const std::vector<float> &drawnAtRest = drawn[AT_REST].blurred;
            StillFigures figures;
            figures.key = {texture.name, filtering, slanted, minification, placement, mode, contrast};
            // Compares totals only: 900 drawn against 1000 true gives 0.9. Coverage in the wrong
            // place can still give 1, which is what error is for.
            figures.ratio = float(frameSum(drawn[AT_REST].coverage) / truthSum);
            figures.error = float(frameDifference(drawnAtRest, truthAtRest, size) / truthSum);
            // A drawn change of 150 against a true one of 100, with a true sum of 1000, gives
            // 0.05. The figure is negative when the drawing changes less than the truth does.
            figures.shimmer =
                float((frameDifference(drawn[MOVED_THIRD].blurred, drawnAtRest, size) - truthShimmer) / truthSum);
            const double diagonal = frameDifference(drawn[MOVED_DIAGONALLY].blurred, drawnAtRest, size);
            figures.diagonalShimmer = float((diagonal - truthDiagonal) / truthSum);
            figures.crawl =
                float((frameDifference(drawn[MOVED_PIXEL].blurred, drawnAtRest, size, 1, 1) - truthCrawl) / truthSum);
            stills.push_back(figures);
        }
}

void CoverageStudy::measureZoom(const CoverageTexture &texture, Filtering filtering, bool slanted,
                                float minification, int placement) {
    const int size = meter.frameSize();
    // Dividing by the step makes the second frame the nearer one, with a slightly larger quad.
    const float steps[2] = {minification, minification / ZOOM_STEP};
    Frames truth[2];
    std::vector<float> frame;
    for (int s = 0; s < 2; s++) {
        trueCoverage(texture, centredPlacement(texture, slanted, steps[s], placement, size), size, frame);
        keepBlurred(frame, size, truth[s]);
    }
    const double truthSum = frameSum(truth[0].coverage);
    // As in measureStill, nothing is recorded when there is no coverage to divide by.
    if (truthSum <= 0) return;
    const double truthShimmer = frameDifference(truth[1].blurred, truth[0].blurred, size);
    for (int mode : plan.modes)
        for (bool contrast : {false, true}) {
            Frames drawn[2];
            for (int s = 0; s < 2; s++) {
                meter.draw(texture, filtering, centredPlacement(texture, slanted, steps[s], placement, size), mode,
                           contrast, frame);
                keepBlurred(frame, size, drawn[s]);
            }
            ZoomFigures figures;
            figures.key = {texture.name, filtering, slanted, minification, placement, mode, contrast};
            // Zero means the drawing changes by as much as the true frames do over the same step.
            figures.shimmer =
                float((frameDifference(drawn[1].blurred, drawn[0].blurred, size) - truthShimmer) / truthSum);
            zooms.push_back(figures);
        }
}
