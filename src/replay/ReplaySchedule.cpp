/*
 * The constructor works out the start frames and the total length once, and the queries only read
 * them; the two counts use a binary search, which relies on the starts never decreasing.
 */
#include "replay/ReplaySchedule.h"

#include <algorithm>
#include <cmath>

namespace replay {

ReplaySchedule::ReplaySchedule(int fillCount)
    : m_start(static_cast<std::size_t>(std::max(fillCount, 0))) {
    const double fps = framesPerSecond;
    const double fixedSeconds = (leadFrames + revealFrames + holdFrames) / fps;
    const int n = this->fillCount();
    const double wanted = fixedSeconds + std::max(n - 1, 0) * idealStepSeconds;
    const double seconds = std::clamp(wanted, shortestSeconds, longestSeconds);
    // Three fills want 2.1 s and are raised to 6, leaving 270 frames of spread: a step of 135 and
    // starts at 12, 147 and 282.
    const double spread = (seconds - fixedSeconds) * fps;  // frames from first to last start
    const double step = n > 1 ? spread / (n - 1) : 0;
    for (int i = 0; i < n; ++i)
        m_start[static_cast<std::size_t>(i)] = leadFrames + static_cast<int>(std::floor(i * step));
    const int lastStart = n > 0 ? m_start.back() : leadFrames;
    m_frameCount = std::max(lastStart + revealFrames + holdFrames,
                            static_cast<int>(std::lround(seconds * fps)));
}

double ReplaySchedule::progress(int index, int frame) const {
    const int done = frame - startFrame(index) + 1;
    if (done <= 0) return 0;
    if (done >= revealFrames) return 1;
    return static_cast<double>(done) / revealFrames;
}

int ReplaySchedule::fillsStarted(int frame) const {
    return static_cast<int>(std::upper_bound(m_start.begin(), m_start.end(), frame) -
                            m_start.begin());
}

int ReplaySchedule::fillsShown(int frame) const {
    // A fill started on frame 12 is full on frame 29, and 29 - 18 + 1 = 12, which agrees with
    // progress().
    return fillsStarted(frame - revealFrames + 1);
}

}  // namespace replay
