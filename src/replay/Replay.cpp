#include "replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace replay {

namespace {

// The largest whole d with d * d <= value, or -1 when value is negative.
int floorRoot(double value) {
    if (value < 0) return -1;
    auto d = static_cast<long long>(std::sqrt(value));
    while (d * d > value) --d;
    while ((d + 1) * (d + 1) <= value) ++d;
    return static_cast<int>(d);
}

// Quick at first, slowing as it reaches the region's far corner.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

// One fill's reveal: the spans of the region it painted (in pixel order, so sorted by row),
// whose new values the ahead image holds until that region is painted again, and how far its
// circle has come.
struct Replay::Reveal {
    int index = 0;
    int region = 0;
    int cx = 0;
    int cy = 0;
    double farthest = 0;  // radius that covers the whole region
    double drawn = -1;    // radius copied so far; -1 before the first step
    std::span<const fill::RegionMap::Span> spans;
};

Replay::Replay(FillImage picture, std::vector<fill::FillRecord> fills)
    : m_fills(std::move(fills)),
      m_schedule(static_cast<int>(m_fills.size())),
      m_ahead(std::move(picture)) {
    restart();
}

Replay::~Replay() = default;

std::size_t Replay::memoryBytes() const {
    return m_ahead.stride() * std::size_t(m_ahead.height()) + m_ahead.extraMemoryBytes() +
           m_shown.capacity() * sizeof(std::uint32_t) + m_reveals.capacity() * sizeof(void*) +
           m_reveals.size() * sizeof(Reveal) + m_changed.capacity() * sizeof(Rect) +
           m_fills.capacity() * sizeof(fill::FillRecord);
}

void Replay::restart() {
    m_ahead.reset();
    const auto* bare = reinterpret_cast<const std::uint32_t*>(m_ahead.data());
    m_shown.assign(bare, bare + static_cast<std::size_t>(width()) * height());
    m_reveals.clear();
    m_frame = 0;
    m_started = 0;
}

Replay::Rect Replay::seek(int frame) {
    frame = std::clamp(frame, 0, std::max(frameCount() - 1, 0));
    m_changed.clear();
    if (isReleased() || frame < m_frame) {
        restart();
        m_changed.push_back({0, 0, width(), height()});
    }
    m_frame = frame;
    const int started = m_schedule.fillsStarted(frame);
    for (; m_started < started; ++m_started) startFill(m_started);
    for (auto& reveal : m_reveals) grow(*reveal, m_schedule.progress(reveal->index, frame));
    std::erase_if(m_reveals,
                  [this](const auto& r) { return m_schedule.progress(r->index, m_frame) >= 1; });
    Rect changed;
    for (const Rect& rect : m_changed) changed = changed.united(rect);
    return changed;
}

void Replay::release() {
    // Moved over by empty vectors: clearing would keep their memory.
    m_shown = std::vector<std::uint32_t>();
    m_reveals = std::vector<std::unique_ptr<Reveal>>();
    m_changed = std::vector<Rect>();
    m_frame = 0;
    m_started = 0;
}

void Replay::startFill(int index) {
    const fill::FillRecord& f = m_fills[static_cast<std::size_t>(index)];
    const engine::Color4B colour = f.color;
    const fill::RegionMap& regions = m_ahead.regionMap();
    const int region = regions.regionAt(f.x, f.y);
    // A fill of a region that had that colour already changes nothing.
    if (region == fill::RegionMap::noRegion || m_ahead.regionHasColor(f.x, f.y, colour)) return;
    // A region painted again while its last fill is still growing: that fill is shown whole
    // first, while the ahead image still holds its pixels, so each pixel has one reveal under
    // way and the frames do not depend on the path that reached them.
    for (auto& earlier : m_reveals)
        if (earlier->region == region && earlier->drawn < earlier->farthest) grow(*earlier, 1);
    const Rect rect = m_ahead.fillColor(f.x, f.y, colour);
    auto reveal = std::make_unique<Reveal>();
    reveal->index = index;
    reveal->region = region;
    reveal->cx = f.x;
    reveal->cy = f.y;
    reveal->spans = regions.spansOf(region);
    const double dx = std::max(std::abs(f.x - rect.x), std::abs(rect.x + rect.width - f.x));
    const double dy = std::max(std::abs(f.y - rect.y), std::abs(rect.y + rect.height - f.y));
    reveal->farthest = std::hypot(dx, dy) + 1;
    m_reveals.push_back(std::move(reveal));
}

void Replay::grow(Reveal& reveal, double progress) {
    const double radius = progress >= 1 ? reveal.farthest : reveal.farthest * easeOut(progress);
    if (radius <= reveal.drawn) return;
    const double outer2 = radius * radius;
    const double inner2 = reveal.drawn < 0 ? -1 : reveal.drawn * reveal.drawn;
    const std::uint32_t w = static_cast<std::uint32_t>(width());
    const int top = std::max(reveal.cy - static_cast<int>(radius) - 1, 0);
    const int bottom = reveal.cy + static_cast<int>(radius) + 1;
    const std::uint32_t firstPixel = static_cast<std::uint32_t>(top) * w;
    auto span = std::lower_bound(
        reveal.spans.begin(), reveal.spans.end(), firstPixel,
        [](const fill::RegionMap::Span& s, std::uint32_t at) { return s.start < at; });
    const auto* after = reinterpret_cast<const std::uint32_t*>(m_ahead.data());
    // What changed, as the bounds of the left and the right side of the ring in each band of
    // rows: a ring's pixels, not the square around it.
    constexpr int bandRows = 32;
    struct Bounds {
        int x0 = std::numeric_limits<int>::max(), x1 = -1, y0 = 0, y1 = 0;
    } sides[2];
    int band = -1;
    const auto flush = [&] {
        for (Bounds& b : sides) {
            if (b.x1 >= 0) m_changed.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0 + 1});
            b = Bounds{};
        }
    };
    for (; span != reveal.spans.end(); ++span) {
        const int y = static_cast<int>(span->start / w);
        if (y > bottom) break;
        const int spanX0 = static_cast<int>(span->start % w);
        const int spanX1 = spanX0 + static_cast<int>(span->length);
        const double dy = y - reveal.cy;
        const int outer = floorRoot(outer2 - dy * dy);
        if (outer < 0) continue;
        const int inner = inner2 < 0 ? -1 : floorRoot(inner2 - dy * dy);
        // New pixels: inner < |x - cx| <= outer, on the left and on the right.
        const int pieces[2][2] = {
            {reveal.cx - outer, reveal.cx - inner},
            {inner < 0 ? reveal.cx - outer : reveal.cx + inner + 1, reveal.cx + outer + 1}};
        if (y / bandRows != band) {
            flush();
            band = y / bandRows;
        }
        for (int side = inner < 0 ? 1 : 0; side < 2; ++side) {
            const int x0 = std::max(spanX0, pieces[side][0]);
            const int x1 = std::min(spanX1, pieces[side][1]);
            if (x0 >= x1) continue;
            const std::size_t at = static_cast<std::size_t>(y) * w + x0;
            std::memcpy(&m_shown[at], after + at, std::size_t(x1 - x0) * 4);
            Bounds& b = sides[side];
            if (b.x1 < 0) b.y0 = y;
            b.x0 = std::min(b.x0, x0);
            b.x1 = std::max(b.x1, x1);
            b.y1 = y;
        }
    }
    flush();
    reveal.drawn = radius;
}

}  // namespace replay
