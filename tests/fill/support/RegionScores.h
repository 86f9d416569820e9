#pragma once
// Scores of a region analysis on a page of the gap test set (GappedPages.h), against the
// regions of its sealed drawing. Taps go at each true region's deepest point, at a random
// point, near a line and on a line (moved to the nearest region pixel within 10 px, as the
// game does). A tap leaks when more than 1 % of what its fill takes lies in other true
// regions; it is empty when it fills nothing. Core recall is the share of the true region's
// inner part (3 px or more from the line) the fill takes; corner recall the share of the
// region's pixels near a sharp corner. A tap shows a halo when more than 1 % of its true
// region's pixels along the lines (within 2 px of them) belong to another region next to
// what it fills: a pale rim between the colour and the line. A true region is wrongly split when no
// one region of the analysis holds 99 % of its inner part.
//
// Each true region has a gap class: the widest of the gaps in its lines against the width of
// the narrower region beside the gap (its inscribed diameter).
#include <array>
#include <string>
#include <vector>

#include "GappedPages.h"
#include "fill/RegionMap.h"

namespace fill_test {

enum GapClass { noGap, upToHalfWidth, upToWidth, widerThanRegion, gapClassCount };
const char* gapClassName(int gapClass);

struct ScoreCell {
    int taps = 0;
    int leaks = 0;
    int empty = 0;
    std::vector<double> coreRecall;
    int cornerTaps = 0;
    int cornersFilled = 0;  // taps that fill at least 95 % of every corner of their region
    int regions = 0;
    int splits = 0;
    int halos = 0;  // of the taps that fill something

    void add(const ScoreCell& other);
    double leakPercent() const { return taps ? 100.0 * leaks / taps : 0; }
    double emptyPercent() const { return taps ? 100.0 * empty / taps : 0; }
    double cornerPercent() const { return cornerTaps ? 100.0 * cornersFilled / cornerTaps : 100; }
    double splitPercent() const { return regions ? 100.0 * splits / regions : 0; }
    double haloPercent() const { return taps > empty ? 100.0 * halos / (taps - empty) : 0; }
    // The 5th percentile of the core recall, in percent.
    double coreRecallP5() const;
};

using PageScores = std::array<ScoreCell, gapClassCount>;

PageScores scorePage(const GappedPage& page, const fill::RegionMap& analysed, unsigned seed);

// The table of one analysis against another, row by gap class, with a heading.
std::string formatScores(const std::string& heading, const PageScores& before,
                         const PageScores& after);

}  // namespace fill_test
