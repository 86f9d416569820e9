/*
 * Scales a picture to fit a white square, centred, and blends a mark near the lower-right corner.
 * The constructor fixes which picture pixels lie under each film column and row. filmRectOf
 * searches those spans to turn a changed picture rectangle into film pixels, and recompute
 * averages through them. Recomputing overwrites the old pixels before the mark is drawn again, so
 * the mark is never blended onto itself.
 */
#include "film/FilmPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace film {

namespace {

// Film pixel i of one axis covers picture pixels [start, end) of that axis: the picture span
// under it, at least one pixel (a picture smaller than the film is enlarged).
std::vector<Span> spansOf(int count, int pictureLength) {
    std::vector<Span> spans(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Ten picture pixels over three film pixels give [0,3), [3,6) and [6,10), without gaps.
        // Two over four give [0,1), [0,1), [1,2), [1,2), so neighbours share a pixel. The 64-bit
        // product avoids overflow.
        const int start = std::min(int(std::int64_t(i) * pictureLength / count), pictureLength - 1);
        const int end = int(std::int64_t(i + 1) * pictureLength / count);
        spans[std::size_t(i)] = {start, std::max(end, start + 1)};
    }
    return spans;
}

// The film pixels [first, last) of an axis whose spans meet picture pixels [from, to).
std::pair<int, int> filmRange(const std::vector<Span>& spans, int from, int to) {
    // Both binary searches need starts and ends that never decrease, as spansOf makes them. For
    // spans [0,3), [3,6), [6,10) and picture pixels [4,7) the answer is {1, 3}.
    const auto first = std::partition_point(spans.begin(), spans.end(),
                                            [from](const Span& s) { return s.end <= from; });
    const auto last =
        std::partition_point(first, spans.end(), [to](const Span& s) { return s.start < to; });
    return {int(first - spans.begin()), int(last - spans.begin())};
}

}  // namespace

FilmPicture::FilmPicture(int pictureWidth, int pictureHeight, int side, Mark mark)
    : m_side(side), m_pixels(std::size_t(side) * side * 4, 255), m_mark(std::move(mark)) {
    // The longer side fills the square: 400 × 200 in a side of 720 scales by 1.8 to 720 × 360,
    // with 180 white rows above and below. The clamps keep a very thin picture at least one pixel
    // wide or high.
    const double scale = double(side) / std::max({pictureWidth, pictureHeight, 1});
    const int w = std::clamp(int(std::lround(pictureWidth * scale)), 1, side);
    const int h = std::clamp(int(std::lround(pictureHeight * scale)), 1, side);
    m_inner = {(side - w) / 2, (side - h) / 2, w, h};
    m_columns = spansOf(w, pictureWidth);
    m_rows = spansOf(h, pictureHeight);
    // A mark larger than the film in either direction is left out. One that fits but leaves less
    // than the margin is moved to the film's edge.
    if (m_mark.width > 0 && m_mark.height > 0 && m_mark.width <= side && m_mark.height <= side) {
        const int x = std::max(side - m_mark.width - markMargin, 0);
        const int y = std::max(side - m_mark.height - markMargin, 0);
        m_markRect = {x, y, m_mark.width, m_mark.height};
        // Drawn now because the part of the mark over the white border is outside what filmRectOf
        // returns and would not be drawn later.
        drawMark(m_markRect);
    }
}

Rect FilmPicture::update(const std::uint8_t* picture, std::size_t stride, Rect changed) {
    const Rect area = filmRectOf(changed);
    recompute(picture, stride, area);
    return area;
}

// A non-empty result is relative to the whole film and stays inside m_inner, as recompute needs.
Rect FilmPicture::filmRectOf(Rect changed) const {
    if (changed.isEmpty()) return {};
    const auto [u0, u1] = filmRange(m_columns, changed.x, changed.x + changed.width);
    const auto [v0, v1] = filmRange(m_rows, changed.y, changed.y + changed.height);
    return {m_inner.x + u0, m_inner.y + v0, u1 - u0, v1 - v0};
}

// `area` must lie within m_inner, as the spans are indexed unchecked. Writes, the mark's included,
// stay inside `area`, which is why areas with separate rows can run in parallel.
void FilmPicture::recompute(const std::uint8_t* picture, std::size_t stride, Rect area) {
    if (area.isEmpty()) return;
    const int u0 = area.x - m_inner.x, u1 = u0 + area.width;
    for (int v = area.y - m_inner.y; v < area.y + area.height - m_inner.y; ++v) {
        const int y0 = m_rows[std::size_t(v)].start, y1 = m_rows[std::size_t(v)].end;
        std::uint8_t* out = m_pixels.data() + (std::size_t(v + m_inner.y) * m_side + m_inner.x) * 4;
        for (int u = u0; u < u1; ++u) {
            const int x0 = m_columns[std::size_t(u)].start, x1 = m_columns[std::size_t(u)].end;
            // Each pixel over white paper, by its alpha; then the area's mean, rounded.
            std::uint32_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* p = picture + std::size_t(y) * stride + std::size_t(x0) * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    if (p[3] == 255) {  // nearly every pixel of a painting: no blend needed
                        sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                        continue;
                    }
                    // Value 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177; alpha 0
                    // gives paper white, 255.
                    const std::uint32_t a = p[3], paper = 255 * (255 - a);
                    for (int c = 0; c < 3; ++c) sum[c] += (p[c] * a + paper + 127) / 255;
                }
            }
            // At least 1, since spansOf never makes an empty span; half of it is added to round
            // the mean.
            const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                out[std::size_t(u) * 4 + std::size_t(c)] = std::uint8_t((sum[c] + n / 2) / n);
            out[std::size_t(u) * 4 + 3] = 255;
        }
    }
    // Must follow the loop, which has just overwritten any mark pixels in `area`.
    drawMark(area);
}

// Blends onto whatever the film holds, so calling it twice over the same pixels without
// recomputing them would make the mark stronger.
void FilmPicture::drawMark(Rect area) {
    // Without an overlap the end is not past the start, and the loops do nothing.
    const int x0 = std::max(area.x, m_markRect.x),
              x1 = std::min(area.x + area.width, m_markRect.x + m_markRect.width);
    const int y0 = std::max(area.y, m_markRect.y),
              y1 = std::min(area.y + area.height, m_markRect.y + m_markRect.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* m =
                m_mark.rgba.data() +
                (std::size_t(y - m_markRect.y) * m_mark.width + std::size_t(x - m_markRect.x)) * 4;
            std::uint8_t* p = m_pixels.data() + (std::size_t(y) * m_side + x) * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t((m[c] * m[3] + p[c] * (255 - m[3]) + 127) / 255);
        }
}

// Builds a temporary film with an empty mark, updates it whole and copies out its side × side × 4
// bytes.
std::vector<std::uint8_t> reduceIntoFilm(const std::uint8_t* picture, int width, int height,
                                         std::size_t stride, int side) {
    FilmPicture film(width, height, side, {});
    film.update(picture, stride, {0, 0, width, height});
    return {film.data(), film.data() + std::size_t(side) * side * 4};
}

}  // namespace film
