#include "replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

// The pixels one fill changed, as runs on rows sorted by y with their new values, and how far
// its circle has come.
struct Replay::Reveal {
    struct Run {
        int y;
        int x0;
        int x1;          // one past the last pixel
        std::size_t at;  // where the run's pixels start in `after`
    };
    int index = 0;
    int cx = 0;
    int cy = 0;
    double farthest = 0;  // radius that covers every run
    double drawn = -1;    // radius copied so far; -1 before the first step
    std::vector<Run> runs;
    std::vector<std::uint32_t> after;  // the changed pixels as the fill left them
};

namespace {

// Whether two fills changed a pixel in common (a region painted again).
bool overlap(const std::vector<Replay::Reveal::Run>& a, const std::vector<Replay::Reveal::Run>& b) {
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->y != j->y) {
            (i->y < j->y ? ++i : ++j);
            continue;
        }
        if (i->x1 > j->x0 && j->x1 > i->x0) return true;
        (i->x1 < j->x1 ? ++i : ++j);
    }
    return false;
}

}  // namespace

Replay::Replay(FillImage picture, std::vector<fill::FillRecord> fills)
    : m_fills(std::move(fills)),
      m_schedule(static_cast<int>(m_fills.size())),
      m_ahead(std::move(picture)) {
    restart();
}

Replay::~Replay() = default;

void Replay::restart() {
    m_ahead.reset();
    const auto* bare = reinterpret_cast<const std::uint32_t*>(m_ahead.data());
    m_shown.assign(bare, bare + static_cast<std::size_t>(width()) * height());
    m_before = m_shown;
    m_reveals.clear();
    m_frame = 0;
    m_started = 0;
}

Replay::Rect Replay::seek(int frame) {
    frame = std::clamp(frame, 0, std::max(frameCount() - 1, 0));
    m_changed.clear();
    if (frame < m_frame) {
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

void Replay::startFill(int index) {
    const fill::FillRecord& f = m_fills[static_cast<std::size_t>(index)];
    const Rect rect = m_ahead.fillColor(f.x, f.y, f.color);
    if (rect.isEmpty()) return;  // the region had that colour already
    // The pixels the fill changed: the ahead image against its copy from before the fill,
    // which then takes them too.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(m_ahead.data());
    const std::size_t w = static_cast<std::size_t>(width());
    auto reveal = std::make_unique<Reveal>();
    reveal->index = index;
    reveal->cx = f.x;
    reveal->cy = f.y;
    // Room for all of the rectangle: growing the list as it goes would copy it over and over.
    reveal->after.reserve(std::size_t(rect.width) * rect.height);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint32_t* after = pixels + std::size_t(y) * w;
        std::uint32_t* before = &m_before[std::size_t(y) * w];
        for (int x = rect.x; x < rect.x + rect.width;) {
            if (before[x] == after[x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < rect.x + rect.width && before[x] != after[x]) ++x;
            reveal->runs.push_back({y, x0, x, reveal->after.size()});
            reveal->after.insert(reveal->after.end(), after + x0, after + x);
            std::memcpy(before + x0, after + x0, std::size_t(x - x0) * 4);
        }
    }
    // A region painted again while its last fill is still growing: that fill is shown whole
    // first, so each pixel has one reveal under way and the frames do not depend on the path
    // that reached them.
    for (auto& earlier : m_reveals)
        if (earlier->drawn < earlier->farthest && overlap(earlier->runs, reveal->runs))
            grow(*earlier, 1);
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
    const std::size_t w = static_cast<std::size_t>(width());
    const int top = reveal.cy - static_cast<int>(radius) - 1;
    const int bottom = reveal.cy + static_cast<int>(radius) + 1;
    auto run = std::lower_bound(reveal.runs.begin(), reveal.runs.end(), top,
                                [](const Reveal::Run& r, int y) { return r.y < y; });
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
    for (; run != reveal.runs.end() && run->y <= bottom; ++run) {
        const double dy = run->y - reveal.cy;
        const int outer = floorRoot(outer2 - dy * dy);
        if (outer < 0) continue;
        const int inner = inner2 < 0 ? -1 : floorRoot(inner2 - dy * dy);
        // New pixels: inner < |x - cx| <= outer, on the left and on the right.
        const int pieces[2][2] = {
            {reveal.cx - outer, reveal.cx - inner},
            {inner < 0 ? reveal.cx - outer : reveal.cx + inner + 1, reveal.cx + outer + 1}};
        if (run->y / bandRows != band) {
            flush();
            band = run->y / bandRows;
        }
        for (int side = inner < 0 ? 1 : 0; side < 2; ++side) {
            const int x0 = std::max(run->x0, pieces[side][0]);
            const int x1 = std::min(run->x1, pieces[side][1]);
            if (x0 >= x1) continue;
            const std::size_t at = static_cast<std::size_t>(run->y) * w + x0;
            std::memcpy(&m_shown[at], &reveal.after[run->at + std::size_t(x0 - run->x0)],
                        std::size_t(x1 - x0) * 4);
            Bounds& b = sides[side];
            if (b.x1 < 0) b.y0 = run->y;
            b.x0 = std::min(b.x0, x0);
            b.x1 = std::max(b.x1, x1);
            b.y1 = run->y;
        }
    }
    flush();
    reveal.drawn = radius;
}

}  // namespace replay
