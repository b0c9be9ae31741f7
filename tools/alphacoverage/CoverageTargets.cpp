/*
 * Reduces a study's per-case figures to means and extremes per filtering and mode, then judges
 * those against fixed bounds. checkTargets calls modeMeans for each filtering and mode of the plan
 * and hands the results to addTarget, which turns a figure and its bound into a margin and a
 * verdict. The study must have run before, with the same plan, since the means come from whatever
 * figures it holds.
 */
#include "tools/alphacoverage/CoverageTargets.h"

#include <cmath>
#include <cstdio>

namespace {

// Indexed by the mode number, so the order must follow modes 0, 1 and 2.
const char *const MODE_LABELS[] = {"alpha blend", "alpha to coverage", "alpha testing"};
// The bounds here are also spelled out in the target texts of checkTargets, so a change to one
// needs the same change there.
const float ERROR_FROM = 8;
const float RATIO_LOW = 0.8f, RATIO_HIGH = 1.25f;
// How much worse than contrast off alpha blend may be: the noise of the
// measurement itself.
const double BLEND_SLACK = 0.005;
const double COVERAGE_CRAWL = 0.07;

struct Mean {
    double sum = 0;
    int count = 0;
    void add(double value) {
        sum += value;
        count++;
    }
    // Without any values the mean reads as 0 instead of dividing by zero.
    double value() const { return count ? sum / count : 0; }
};

// Names a case for a target's text; a name longer than the buffer is cut short.
std::string caseName(const CaseKey &k) {
    char name[160];
    snprintf(name, sizeof(name), "%s %s %s %gx placement %d", k.texture.c_str(), k.slanted ? "slanted" : "square",
             FILTERING_NAMES[k.filtering], double(k.minification), k.placement);
    return name;
}

// atMost tells which side of the bound is good. A lowest ratio of 0.9 against at least 0.8 gives a
// margin of 0.1 and holds; a highest ratio of 1.3 against at most 1.25 gives -0.05 and fails. A
// figure equal to its bound holds.
void addTarget(std::vector<TargetResult> &targets, Filtering filtering, int mode, const char *what, double figure,
               double bound, bool atMost = true) {
    char text[200];
    snprintf(text, sizeof(text), "%s, %s: %s", FILTERING_NAMES[filtering], MODE_LABELS[mode], what);
    TargetResult target;
    target.text = text;
    target.figure = figure;
    target.bound = bound;
    target.margin = atMost ? bound - figure : figure - bound;
    target.holds = target.margin >= 0;
    targets.push_back(target);
}

}  // namespace

// Dividing by the absolute value keeps the margin's sign: 0.1 inside a bound of 0.8 gives 0.125. A
// bound of 0 has no share to give and yields 0.
double TargetResult::relativeMargin() const {
    return bound != 0 ? margin / std::fabs(bound) : 0;
}

ModeMeans modeMeans(const CoverageStudy &study, Filtering filtering, int mode) {
    ModeMeans means;
    Mean error[2], shimmer[2], diagonal[2], zoom[2], crawl[2];
    // The ratios in means start at 0, which no positive ratio would undercut, so the first case
    // with contrast on sets both extremes. Later ties keep the earlier case's name.
    bool first = true;
    for (const StillFigures &s : study.stills) {
        if (s.key.filtering != filtering || s.key.mode != mode) continue;
        const int on = s.key.contrast ? 1 : 0;
        if (s.key.minification >= ERROR_FROM) error[on].add(s.error);
        shimmer[on].add(s.shimmer);
        diagonal[on].add(s.diagonalShimmer);
        crawl[on].add(s.crawl);
        // Cases with contrast off count towards the means above but not towards the ratio
        // extremes.
        if (!s.key.contrast) continue;
        if (first || s.ratio < means.ratioLow) {
            means.ratioLow = s.ratio;
            means.ratioLowCase = caseName(s.key);
        }
        if (first || s.ratio > means.ratioHigh) {
            means.ratioHigh = s.ratio;
            means.ratioHighCase = caseName(s.key);
        }
        first = false;
    }
    // Zoom steps are kept in a list of their own and carry only a shimmer figure.
    for (const ZoomFigures &z : study.zooms)
        if (z.key.filtering == filtering && z.key.mode == mode) zoom[z.key.contrast ? 1 : 0].add(z.shimmer);
    for (int on = 0; on < 2; on++) {
        means.error[on] = error[on].value();
        means.shimmer[on] = shimmer[on].value();
        means.diagonalShimmer[on] = diagonal[on].value();
        means.zoomShimmer[on] = zoom[on].value();
        means.crawl[on] = crawl[on].value();
    }
    return means;
}

std::vector<TargetResult> checkTargets(const CoverageStudy &study, const StudyPlan &plan) {
    std::vector<TargetResult> targets;
    for (Filtering filtering : plan.filterings)
        for (int mode : plan.modes) {
            const ModeMeans m = modeMeans(study, filtering, mode);
            addTarget(targets, filtering, mode, ("lowest ratio (" + m.ratioLowCase + ") >= 0.8").c_str(),
                      m.ratioLow, RATIO_LOW, false);
            addTarget(targets, filtering, mode, ("highest ratio (" + m.ratioHighCase + ") <= 1.25").c_str(),
                      m.ratioHigh, RATIO_HIGH);
            // Blend is held to its own contrast-off means plus a fixed slack, the other modes to a
            // fraction or the whole of theirs.
            const bool blend = mode == 0;
            // Blend may match contrast off; coverage and testing must beat it.
            const double errorScale = mode == 1 ? 0.45 : 0.5;
            if (blend) {
                addTarget(targets, filtering, mode, "error at 8x and more <= off + 0.005", m.error[1],
                          m.error[0] + BLEND_SLACK);
                addTarget(targets, filtering, mode, "shimmer, a third of a pixel, <= off + 0.005", m.shimmer[1],
                          m.shimmer[0] + BLEND_SLACK);
                addTarget(targets, filtering, mode, "shimmer, a third of a pixel diagonally, <= off + 0.005",
                          m.diagonalShimmer[1], m.diagonalShimmer[0] + BLEND_SLACK);
                addTarget(targets, filtering, mode, "crawl <= off + 0.005", m.crawl[1], m.crawl[0] + BLEND_SLACK);
            } else {
                // With a mean error of 0.4 with contrast off, mode 1 may reach 0.18 and mode 2 may
                // reach 0.2.
                addTarget(targets, filtering, mode,
                          mode == 1 ? "error at 8x and more <= 0.45 x off" : "error at 8x and more <= 0.5 x off",
                          m.error[1], errorScale * m.error[0]);
                addTarget(targets, filtering, mode, "shimmer, a third of a pixel, <= off", m.shimmer[1],
                          m.shimmer[0]);
                addTarget(targets, filtering, mode, "shimmer, a third of a pixel diagonally, <= off",
                          m.diagonalShimmer[1], m.diagonalShimmer[0]);
                // Unlike the other bounds on means, this one is absolute and does not depend on
                // contrast off.
                if (mode == 1) addTarget(targets, filtering, mode, "crawl <= 0.07", m.crawl[1], COVERAGE_CRAWL);
            }
            // Without zoom steps both means would be 0 and the target would hold with nothing
            // measured.
            if (plan.zoomSteps > 0)
                addTarget(targets, filtering, mode, blend ? "shimmer per 1 % zoom step <= off + 0.005"
                                                          : "shimmer per 1 % zoom step <= off",
                          m.zoomShimmer[1], m.zoomShimmer[0] + (blend ? BLEND_SLACK : 0));
        }
    return targets;
}
