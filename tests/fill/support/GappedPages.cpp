/*
 * Draws random colouring pages for testing region analysis, as a pair of pictures: one with whole
 * lines and one with gaps cut into the same lines. Shapes are first collected as polylines
 * measured by length, then stretches of that length are marked as cuts, and a renderer paints the
 * polylines twice, leaving the cuts out the second time. Places and widths of the gaps and the
 * sharp corners are noted along the way, so a test knows the truth about the page. The random
 * choices of one page come from a single seeded stream, so adding, dropping or reordering a draw
 * changes everything drawn after it.
 */
#include "GappedPages.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace fill_test {

namespace {

constexpr double pi = 3.14159265358979323846;

// std::mt19937 is the same everywhere; the library's distributions are not, so these are.
class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    // The engine gives 0 to 2^32 - 1, so the quotient stays below 1: uniform(2, 4) with an engine
    // value of 2^31 is 3. Each call takes exactly one engine value.
    double uniform(double lo, double hi) { return lo + (hi - lo) * (m_engine() / 4294967296.0); }
    // Gives 0 to n - 1, so n must be positive; zero would be a division by zero.
    int below(int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    // Takes an engine value even for p = 0 or p = 1, which keeps later draws in step.
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937 m_engine;
};

struct Point {
    double x, y;
};

// A line of the page: a polyline (closed ones end where they start) and the stretches of
// its length that the gapped page leaves out.
struct Stroke {
    std::vector<Point> points;
    // Same size as points, starts at 0 and does not decrease, which the binary search in at()
    // needs.
    std::vector<double> along;  // length from the start to each point
    // Start and end in units of length along the stroke. A cut may reach past either end of the
    // stroke.
    std::vector<std::pair<double, double>> cuts;
    // False keeps random cuts off the stroke; chords get their one cut separately.
    bool gappable = true;

    double length() const { return along.back(); }
    // Finds the first vertex beyond s and interpolates on the segment before it: with vertices at
    // 0, 3 and 6, s = 4 is a third of the way along the second segment. Both clamps make an s
    // outside the stroke give its nearest end. The stroke needs at least two points. The tangent
    // is the segment's unit direction.
    Point at(double s, Point* tangent = nullptr) const {
        const auto it = std::upper_bound(along.begin(), along.end(), s);
        const std::size_t i = std::clamp<std::size_t>(it - along.begin(), 1, along.size() - 1);
        const Point a = points[i - 1], b = points[i];
        // Repeated points make a segment of length zero; the floor keeps the divisions below
        // finite.
        const double len = std::max(1e-9, along[i] - along[i - 1]);
        const double t = std::clamp((s - along[i - 1]) / len, 0.0, 1.0);
        if (tangent) *tangent = {(b.x - a.x) / len, (b.y - a.y) / len};
        return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    }
    bool isCut(double s0, double s1) const {
        for (const auto& [c0, c1] : cuts) {
            // Strict comparisons, so stretches that merely touch do not count: a cut from 10 to 20
            // leaves 20 to 30 free.
            if (s0 < c1 && s1 > c0) return true;
        }
        return false;
    }
};

// Points about three pixels apart along the straight edges between `corners`.
std::vector<Point> densify(const std::vector<Point>& corners, bool closed) {
    std::vector<Point> out;
    const std::size_t n = corners.size();
    // A closed outline has n edges, the last one leading back to the first corner; an open one has
    // n - 1.
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % n];
        // Rounded down but at least 1: an edge of 10 px gets 3 steps of 3.33 px.
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 3));
        // Leaves out the edge's end corner, which the next edge or the final push_back adds, so
        // corners are not doubled.
        for (int k = 0; k < steps; ++k) {
            out.push_back({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
        }
    }
    out.push_back(closed ? corners.front() : corners.back());
    return out;
}

// Sums up the segment lengths, so that cuts can be given as distances along the line whatever its
// shape.
Stroke makeStroke(std::vector<Point> points) {
    Stroke s;
    s.points = std::move(points);
    s.along.assign(s.points.size(), 0);
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        s.along[i] = s.along[i - 1] + std::hypot(s.points[i].x - s.points[i - 1].x,
                                                 s.points[i].y - s.points[i - 1].y);
    }
    return s;
}

// Builds one page from one seed. Meant for a single build() call: that call appends shapes to the
// member lists and moves the gaps and corners out of them.
class PageBuilder {
public:
    // The variant goes into the seed, so clean and noisy pages of the same seed differ in layout
    // too. The unsigned product may wrap, which is well defined.
    PageBuilder(unsigned seed, PageVariant variant, int size)
        : m_random(seed * 7919u + static_cast<unsigned>(variant)), m_variant(variant) {
        // This variant has a fixed page of 700 × 990 and ignores the requested size.
        if (variant == PageVariant::lowResolution) {
            m_width = 700;
            m_height = 990;
        } else {
            m_width = m_height = size;
        }
        // Shape sizes are written for a 2048 px page; at 1024 px the scale is 0.5. Line and gap
        // widths are not scaled, so smaller pages are relatively harder.
        m_scale = std::min(m_width, m_height) / 2048.0;
        m_halfWidth = variant == PageVariant::lowResolution ? m_random.uniform(0.9, 1.3)
                                                            : m_random.uniform(2.0, 4.0);
    }

    // Cuts need the finished strokes, and both renderings need the finished cuts. Noise comes last
    // and goes on the gapped picture alone, so the sealed one stays a clean reference.
    GappedPage build() {
        addShapes();
        cutGaps();
        GappedPage page;
        page.lineWidth = 2 * m_halfWidth;
        page.sealed = render(false);
        page.gapped = render(true);
        if (m_variant == PageVariant::noisy) addNoise(page.gapped);
        page.gaps = std::move(m_gaps);
        page.corners = std::move(m_corners);
        return page;
    }

private:
    double sized(double lo, double hi) { return m_random.uniform(lo, hi) * m_scale; }
    // The braces evaluate left to right, so x is drawn before y.
    Point somewhere(double margin) {
        return {m_random.uniform(margin, m_width - margin),
                m_random.uniform(margin, m_height - margin)};
    }

    // Does not close the outline itself; the last point passed in has to repeat the first.
    void addClosed(std::vector<Point> points) {
        m_strokes.push_back(makeStroke(std::move(points)));
    }

    void addEllipse(Point c, double rx, double ry, double angle) {
        const double ca = std::cos(angle), sa = std::sin(angle);
        // Takes the larger radius, so points are at most about 3 px apart: a radius of 150 gives
        // 314 steps. Tiny ellipses still get 24.
        const int n = std::max(24, static_cast<int>(2 * pi * std::max(rx, ry) / 3));
        std::vector<Point> pts;
        // Runs to n inclusive, which repeats the starting point and closes the outline.
        for (int k = 0; k <= n; ++k) {
            const double t = 2 * pi * k / n;
            const double x = rx * std::cos(t), y = ry * std::sin(t);
            pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
        }
        addClosed(std::move(pts));
    }

    // A polygon; its corners of at most 95 degrees are noted as sharp.
    void addPolygon(const std::vector<Point>& corners) {
        const std::size_t n = corners.size();
        double area = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The shoelace sum; just its sign is used, to learn which way round the corners are
            // listed.
            area += corners[i].x * corners[(i + 1) % n].y - corners[(i + 1) % n].x * corners[i].y;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Point p = corners[(i + n - 1) % n], c = corners[i], q = corners[(i + 1) % n];
            const double ax = p.x - c.x, ay = p.y - c.y, bx = q.x - c.x, by = q.y - c.y;
            const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            // Its sign tells which way the outline turns here. For (0,0), (1,0), (1,1), (0,1) the
            // area sum is positive and the cross product at (1,0) is -1, so opposite signs mean
            // convex.
            const double cross = ax * by - ay * bx;
            // A convex corner (inside the polygon) of at most 95 degrees.
            const bool convex = (area > 0) ? cross < 0 : cross > 0;
            // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN.
            const double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
            if (!convex || angle > 95 * pi / 180) continue;
            // The sum of the two unit edge vectors points along the bisector into the polygon. It
            // cannot vanish here, as that would take an angle of 180 degrees.
            double ux = ax / la + bx / lb, uy = ay / la + by / lb;
            const double lu = std::hypot(ux, uy);
            ux /= lu;
            uy /= lu;
            // Moves inward until the spot is clear of both lines; the sharper the corner, the
            // farther. At 90 degrees and a half width of 3 this is 5 / 0.707 + 2, about 9.1 px,
            // which is 6.4 px from either line's centre.
            const double inset = (m_halfWidth + 2) / std::sin(angle / 2) + 2;
            m_corners.push_back({c.x, c.y, c.x + ux * inset, c.y + uy * inset});
        }
        addClosed(densify(corners, true));
    }

    void addStar(Point c, double outer, int tips) {
        std::vector<Point> corners;
        const double turn = m_random.uniform(0, 2 * pi),
                     inner = outer * m_random.uniform(0.38, 0.5);
        // Outer and inner corners alternate, 36 degrees apart for five tips. The inner ones bend
        // inwards, so addPolygon notes the tips alone as sharp.
        for (int k = 0; k < 2 * tips; ++k) {
            const double r = k % 2 == 0 ? outer : inner, t = turn + pi * k / tips;
            corners.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
        addPolygon(corners);
    }

    // Two round lobes joined by a waist `waist` pixels wide: a real narrow place.
    void addHourglass(Point c, double lobe, double waist, double angle) {
        const double ca = std::cos(angle), sa = std::sin(angle);
        std::vector<Point> pts;
        const int n = std::max(60, static_cast<int>(8 * pi * lobe / 3));
        for (int k = 0; k <= n; ++k) {
            const double t = 2 * pi * k / n;
            const double x = 2 * lobe * std::cos(t);
            // Runs from 1 at the far ends of the long axis down to waist / (2 × lobe) in the
            // middle, 0.2 for a lobe of 100 and a waist of 40, and so squeezes the outline there.
            const double pinch = waist / 2 / lobe + (1 - waist / 2 / lobe) * std::abs(std::cos(t));
            const double y = lobe * 1.3 * std::sin(t) * std::pow(pinch, 1.5);
            pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca});
        }
        addClosed(std::move(pts));
    }

    void addShapes() {
        const double m = 10 * m_scale + 4;
        // The frame around the page. As an ordinary polygon it can receive gaps too, and its four
        // right angles are noted as sharp corners.
        addPolygon({{m, m}, {m_width - m, m}, {m_width - m, m_height - m}, {m, m_height - m}});
        for (int i = 0; i < 5; ++i) {
            const Point c = somewhere(200 * m_scale);
            const double r = sized(90, 300);
            addEllipse(c, r, r, 0);
            if (i < 3) {  // a chord across it, to stop short in the gapped page
                // Both ends lie on the circle, span radians apart, so the uncut chord parts the
                // disc in two.
                const double t = m_random.uniform(0, 2 * pi), span = m_random.uniform(1.2, 2.6);
                Stroke chord = makeStroke(
                    densify({{c.x + r * std::cos(t), c.y + r * std::sin(t)},
                             {c.x + r * std::cos(t + span), c.y + r * std::sin(t + span)}},
                            false));
                chord.gappable = false;
                // Stored before the push, so the size is the index the chord is about to get. An
                // index stays valid when the vector grows, where a pointer would not.
                m_chords.push_back(m_strokes.size());
                m_strokes.push_back(std::move(chord));
            }
        }
        for (int i = 0; i < 3; ++i) {
            addEllipse(somewhere(250 * m_scale), sized(80, 260), sized(40, 150),
                       m_random.uniform(0, pi));
        }
        for (int i = 0; i < 3; ++i) {
            const Point c = somewhere(200 * m_scale);
            const double w = sized(60, 200), h = sized(60, 200);
            addPolygon(
                {{c.x - w, c.y - h}, {c.x + w, c.y - h}, {c.x + w, c.y + h}, {c.x - w, c.y + h}});
        }
        for (int i = 0; i < 3; ++i) addStar(somewhere(220 * m_scale), sized(90, 210), 5);
        for (int i = 0; i < 2; ++i) {
            const Point c = somewhere(200 * m_scale);
            const double r = sized(90, 200), t = m_random.uniform(0, 2 * pi);
            addPolygon({{c.x + r * std::cos(t), c.y + r * std::sin(t)},
                        {c.x + r * std::cos(t + 2.2), c.y + r * std::sin(t + 2.2)},
                        {c.x + r * 0.8 * std::cos(t + 4.0), c.y + r * 0.8 * std::sin(t + 4.0)}});
        }
        for (int i = 0; i < 2; ++i) {
            addHourglass(somewhere(330 * m_scale), sized(90, 150), sized(24, 60),
                         m_random.uniform(0, pi));
        }
        for (int i = 0; i < 3; ++i) {  // narrow corridors
            const Point c = somewhere(320 * m_scale);
            // len and w are half the length and half the width; (ux, uy) runs along the corridor
            // and (-uy, ux) across it.
            const double len = sized(180, 300), w = sized(14, 40) / 2, t = m_random.uniform(0, pi);
            const double ux = std::cos(t), uy = std::sin(t);
            addPolygon({{c.x - ux * len - uy * w, c.y - uy * len + ux * w},
                        {c.x + ux * len - uy * w, c.y + uy * len + ux * w},
                        {c.x + ux * len + uy * w, c.y + uy * len - ux * w},
                        {c.x - ux * len + uy * w, c.y - uy * len - ux * w}});
        }
        for (int i = 0; i < 14; ++i) {  // open hatching strokes, whole on both pages
            const Point a = somewhere(60 * m_scale);
            const double len = sized(20, 60), t = m_random.uniform(0, 2 * pi);
            Stroke hatch =
                makeStroke(densify({a, {a.x + len * std::cos(t), a.y + len * std::sin(t)}}, false));
            hatch.gappable = false;
            m_strokes.push_back(std::move(hatch));
        }
    }

    // Widths in real pixels of clear paper, equally likely and independent of the page scale.
    double gapWidth() {
        static constexpr double widths[] = {2, 3, 4, 6, 8, 12, 16, 20, 24, 32, 40, 48};
        return widths[m_random.below(static_cast<int>(std::size(widths)))];
    }

    void noteGap(const Stroke& s, double along, double width) {
        Point t;
        const Point p = s.at(along, &t);
        // The normal is the tangent turned by 90 degrees, so steps along it in either direction
        // reach the two sides of the line: tangent (1, 0) gives (0, 1).
        m_gaps.push_back({p.x, p.y, -t.y, t.x, width});
    }

    void cutGaps() {
        // The renderer rounds off the ends left by a cut with a cap of one half width. A cut
        // therefore has to be longer by two caps: 8 px clear at a half width of 3 takes a cut of
        // 14.
        const double cap = m_halfWidth;
        for (Stroke& s : m_strokes) {
            if (!s.gappable) continue;
            const int count = m_random.below(3);
            for (int k = 0; k < count; ++k) {
                // Leaves 230 px of line ahead for a dashed stretch. On a stroke shorter than 261
                // px the upper limit stays at 31, so the range does not turn around.
                const double at = m_random.uniform(30, std::max(31.0, s.length() - 230));
                // Drops this gap, without another try, if an earlier cut lies within 60 px before
                // or 230 px after it.
                if (s.isCut(at - 60, at + 230)) continue;
                if (m_random.chance(0.75)) {
                    const double g = gapWidth();
                    s.cuts.push_back({at - g / 2 - cap, at + g / 2 + cap});
                    noteGap(s, at, g);
                    continue;
                }
                // A dashed stretch: dashes of 6-16 px with 2-8 px between them.
                const double dash = m_random.uniform(6, 16), g = m_random.uniform(2, 8);
                const double end = at + m_random.uniform(80, 200);
                // The step is one dash plus one full cut: with dash 10, g 4 and cap 3, cuts of 10
                // px start 20 px apart. The loop stops while a whole cut still fits before end.
                for (double d = at + dash; d + g + 2 * cap < end; d += dash + g + 2 * cap) {
                    s.cuts.push_back({d, d + g + 2 * cap});
                    noteGap(s, d + g / 2 + cap, g);
                }
            }
        }
        // Chords stop short of the circle at one end.
        for (const std::size_t i : m_chords) {
            Stroke& s = m_strokes[i];
            const double g = gapWidth();
            const bool atStart = m_random.chance(0.5);
            // One half width is covered by the circle's own line and the other by the chord's
            // round cap, which leaves about g clear between them.
            const double cut = g + 2 * cap;
            // Reaches 1 px past the chord's end, so rounding cannot leave a dot of ink there.
            s.cuts.push_back(atStart ? std::pair{-1.0, cut}
                                     : std::pair{s.length() - cut, s.length() + 1});
            noteGap(s, atStart ? cut / 2 : s.length() - cut / 2, g);
            // The gap's sides are the two sides of the chord, across it.
            LineGap& gap = m_gaps.back();
            Point t;
            s.at(atStart ? 0 : s.length(), &t);
            gap.normalX = -t.y;
            gap.normalY = t.x;
        }
    }

    RgbaPicture render(bool gapped) {
        std::vector<float> ink(static_cast<std::size_t>(m_width) * m_height, 0.0f);
        // A separate generator with a fixed seed, so rendering takes nothing from m_random and
        // both pictures see the same phases.
        Random strength(12345);
        for (const Stroke& s : m_strokes) {
            const double phase = strength.uniform(0, 2 * pi);
            for (std::size_t i = 1; i < s.points.size(); ++i) {
                double s0 = s.along[i - 1], s1 = s.along[i];
                if (s1 <= s0) continue;
                // The parts of this segment the gapped page keeps.
                std::vector<std::pair<double, double>> parts{{s0, s1}};
                if (gapped) {
                    // Takes the cuts off one after another, and a part may fall into two: 0 to 10
                    // without 4 to 6 leaves 0 to 4 and 6 to 10. Overlapping cuts are harmless,
                    // since a later one simply finds less to remove.
                    for (const auto& [c0, c1] : s.cuts) {
                        std::vector<std::pair<double, double>> next;
                        for (const auto& [p0, p1] : parts) {
                            if (c1 <= p0 || c0 >= p1) {
                                next.push_back({p0, p1});
                                continue;
                            }
                            if (c0 > p0) next.push_back({p0, c0});
                            if (c1 < p1) next.push_back({c1, p1});
                        }
                        parts = std::move(next);
                    }
                }
                // Pencil lines fade smoothly between 0.6 and 1.0 along their length, with a wave
                // of about 188 px on a 1024 px page. The value is taken once per segment, at its
                // start.
                const double darkness = gapped && m_variant == PageVariant::pencil
                                            ? 0.8 + 0.2 * std::sin(phase + s0 / (40 * m_scale + 10))
                                            : 1.0;
                for (const auto& [p0, p1] : parts) {
                    paintSegment(ink, s.at(p0), s.at(p1), static_cast<float>(darkness));
                }
            }
        }
        RgbaPicture out{m_width, m_height, std::vector<std::uint8_t>(ink.size() * 4, 255)};
        for (std::size_t i = 0; i < ink.size(); ++i) {
            // Full ink gives 0 and bare paper 255; the palest pencil, at 0.6, gives 102. The alpha
            // byte keeps its initial 255.
            const auto v = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - ink[i])));
            out.pixels[i * 4] = out.pixels[i * 4 + 1] = out.pixels[i * 4 + 2] = v;
        }
        return out;
    }

    void paintSegment(std::vector<float>& ink, Point a, Point b, float darkness) {
        const double hw = m_halfWidth;
        // Limits the work to the pixels the stroke can touch, clipped to the page, with 1 px more
        // for the soft edge.
        const int left = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 1)));
        const int top = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 1)));
        const int right =
            std::min(m_width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 1)));
        const int bottom =
            std::min(m_height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 1)));
        const double vx = b.x - a.x, vy = b.y - a.y, vv = std::max(1e-12, vx * vx + vy * vy);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
                // Clamping to the segment measures distance from its nearest end beyond it, which
                // makes the ends round.
                const double t = std::clamp((px * vx + py * vy) / vv, 0.0, 1.0);
                const double d = std::hypot(px - t * vx, py - t * vy);
                // Full up to half a pixel inside the edge and gone half a pixel outside: for a
                // half width of 3, distances 2.5, 3 and 3.5 give 1, 0.5 and 0.
                const auto cover =
                    static_cast<float>(std::clamp(hw + 0.5 - d, 0.0, 1.0)) * darkness;
                float& cell = ink[static_cast<std::size_t>(y) * m_width + x];
                // The maximum, not the sum: neighbouring segments overlap at each joint, and
                // adding them would darken the soft edge there.
                cell = std::max(cell, cover);
            }
        }
    }

    // Grey noise over the page and small dark specks on the paper.
    void addNoise(RgbaPicture& picture) {
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            // One draw for the three channels keeps the pixel grey. Clamping cuts off half of the
            // noise at the extremes: paper ends up in 210 to 255 and solid ink in 0 to 44.
            const int v = picture.pixels[i] + static_cast<int>(m_random.uniform(-45, 45));
            picture.pixels[i] = picture.pixels[i + 1] = picture.pixels[i + 2] =
                static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        }
        // Grows with the page area: 200 on a 1024 px page, 650 at 2048.
        const int specks = static_cast<int>(600 * m_scale * m_scale) + 50;
        for (int k = 0; k < specks; ++k) {
            // The margin of 4 exceeds the largest radius of 2.2, so the loops below stay inside
            // the picture without a check.
            const Point c = somewhere(4);
            const double r = m_random.uniform(0.6, 2.2);
            for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y) {
                for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
                    if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) > r) continue;
                    std::uint8_t* p =
                        picture.pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
                    p[0] = p[1] = p[2] = 20;
                }
            }
        }
    }

    Random m_random;
    PageVariant m_variant;
    int m_width = 0, m_height = 0;
    double m_scale = 1, m_halfWidth = 2;
    std::vector<Stroke> m_strokes;
    // Indices into m_strokes of the chords that cutGaps shortens.
    std::vector<std::size_t> m_chords;
    std::vector<LineGap> m_gaps;
    std::vector<SharpCorner> m_corners;
};

}  // namespace

// The gap-closing test matches these names against words in a recorded file, so a changed name, or
// one with a blank in it, would break that lookup.
const char* variantName(PageVariant variant) {
    switch (variant) {
        case PageVariant::clean:
            return "clean";
        case PageVariant::noisy:
            return "noisy";
        case PageVariant::lowResolution:
            return "low-res";
        case PageVariant::pencil:
            return "pencil";
    }
    return "?";
}

// Each call starts a new builder, so equal arguments repeat the same page. The low resolution
// variant ignores size.
GappedPage makeGappedPage(unsigned seed, PageVariant variant, int size) {
    return PageBuilder(seed, variant, size).build();
}

}  // namespace fill_test
