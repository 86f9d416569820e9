#pragma once
// When each fill of a replay appears. A replay runs at 60 frames a second and lasts 6 to 10
// seconds whatever the number of fills: a short stretch of white paper, the fills one after
// another at an even pace (several in the same frame when there are many), each revealed over
// a fixed number of frames, then one second holding the finished picture. A few fills are
// spread out so the film is never shorter than 6 s; many are packed so it never runs past 10.
#include <vector>

namespace replay {

class ReplaySchedule {
public:
    static constexpr int framesPerSecond = 60;
    static constexpr int leadFrames = 12;    // white paper before the first fill
    static constexpr int revealFrames = 18;  // a fill's circle grows over 0.3 s
    static constexpr int holdFrames = 60;    // the finished picture, held
    static constexpr double idealStepSeconds = 0.3;
    static constexpr double shortestSeconds = 6;
    static constexpr double longestSeconds = 10;

    explicit ReplaySchedule(int fillCount);

    int fillCount() const { return static_cast<int>(m_start.size()); }
    // Frames in all: the last one is the first frame of the held, finished picture + the hold.
    int frameCount() const { return m_frameCount; }
    // The frame on which fill `index` starts to show (its circle's first step).
    int startFrame(int index) const { return m_start[static_cast<std::size_t>(index)]; }
    // How far the reveal of fill `index` has come by frame `frame`: 0 before it starts,
    // 1 from its last reveal frame on.
    double progress(int index, int frame) const;
    // The number of fills started by frame `frame`, and the number fully shown.
    int fillsStarted(int frame) const;
    int fillsShown(int frame) const;

private:
    std::vector<int> m_start;
    int m_frameCount = 0;
};

}  // namespace replay
