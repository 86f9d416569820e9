#pragma once
// Which region analysis labels a picture, kept with the picture so that its fill log always
// replays onto the same regions.
//
// Version 0 is the analysis of the shipped pictures, which are drawn closed: every
// 4-connected patch of light pixels is a region. Version 1 closes gaps in the line art (an
// imported page, a scan): regions that meet through a gap in a line no wider than
// `largestGap` pixels are kept apart (fill/GapClosing.h). Version 2 also carries two line
// ends on until they meet each other (a corner cut off: the tip of a star or a triangle)
// and lets a line end carried on stop at a thin line it crosses diagonally. A new analysis
// gets a new number; the numbers in use never change what they label.
namespace fill {

struct AnalysisOptions {
    static constexpr int sealedVersion = 0;
    static constexpr int gapClosingVersion = 1;
    static constexpr int endsMeetGapClosingVersion = 2;
    static constexpr int latestVersion = endsMeetGapClosingVersion;
    static constexpr int defaultLargestGap = 48;
    static constexpr int maxLargestGap = 64;

    int version = sealedVersion;
    // The widest gap in a line, in pixels of the page, that still separates two regions;
    // used by the gap-closing analysis only (clamped to 1..maxLargestGap).
    int largestGap = defaultLargestGap;

    // The latest gap-closing analysis.
    static AnalysisOptions gapClosing(int largestGap = defaultLargestGap) {
        return {latestVersion, largestGap};
    }
    bool closesGaps() const { return version >= gapClosingVersion && version <= latestVersion; }
    friend bool operator==(const AnalysisOptions&, const AnalysisOptions&) = default;
};

}  // namespace fill
