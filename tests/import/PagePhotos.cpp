/*
 * Draws made-up photos of a line-art page and supplies the points to check a clean-up against.
 * layoutOf() fixes the drawing in page units, strokeDistance() and inkCover() turn it into ink,
 * and photograph() looks up each photo pixel on the page through the inverse of pageToPhoto().
 * strokePoints() and paperPoints() sample that same layout, so a change to it moves the picture
 * and the expected points together.
 */
#include "PagePhotos.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace import_test {
namespace {

using importing::Point;

// Projects p onto the line and clamps t to the segment, so beyond an end the distance is to that
// end point. From (0, 0) to (10, 0), the point (13, 4) has t = 1.3, clamped to 1, and the distance
// 5. a and b must differ, or the division is by zero.
double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

struct Layout {
    double x0, y0, x1, y1;  // the frame
    Point centre;
    double radius;
};

// A frame with an 8 % margin and a circle at the centre. On a 1000 × 1000 page the frame runs from
// 80 to 920, a third of it is 280, and the circle of radius 100 fits inside the middle cell, 360
// to 640.
Layout layoutOf(const PhotoSpec& s) {
    Layout l{
        0.08 * s.pageWidth, 0.08 * s.pageHeight, 0.92 * s.pageWidth, 0.92 * s.pageHeight, {}, 0};
    l.centre = {s.pageWidth / 2, s.pageHeight / 2};
    l.radius = 0.1 * std::min(s.pageWidth, s.pageHeight);
    return l;
}

// The distance from (u, v) to the nearest stroke's centre line.
double strokeDistance(const PhotoSpec& s, double u, double v) {
    const Layout l = layoutOf(s);
    const Point p{u, v};
    // The circle is an outline: points inside and outside it are measured alike, and its centre is
    // a full radius away from ink.
    double d = std::fabs(std::hypot(u - l.centre.x, v - l.centre.y) - l.radius);
    // Four lines each way: 0 and 3 are the frame's own sides, 1 and 2 divide it into nine cells.
    for (int i = 0; i <= 3; ++i) {
        const double x = l.x0 + (l.x1 - l.x0) * i / 3, y = l.y0 + (l.y1 - l.y0) * i / 3;
        d = std::min(d, segmentDistance(p, {x, l.y0}, {x, l.y1}));
        d = std::min(d, segmentDistance(p, {l.x0, y}, {l.x1, y}));
    }
    return d;
}

std::vector<Point> speckPoints(const PhotoSpec& s) {
    std::vector<Point> points;
    const Layout l = layoutOf(s);
    const double cw = (l.x1 - l.x0) / 3, ch = (l.y1 - l.y0) / 3;
    // One dot in each corner cell, a quarter of the way in.
    for (int cx : {0, 2})
        for (int cy : {0, 2}) points.push_back({l.x0 + cw * (cx + 0.3), l.y0 + ch * (cy + 0.3)});
    return points;
}

}  // namespace

// The distance is taken to the ink's edge, negative inside it, and becomes a ramp one page unit
// wide: -0.5 or less is full ink, 0 is half, 0.5 or more is bare paper. Specks are discs of radius
// 1.
double inkCover(const PhotoSpec& s, double u, double v) {
    double d = strokeDistance(s, u, v) - s.strokeWidth / 2;
    if (s.specks)
        for (auto p : speckPoints(s)) d = std::min(d, std::hypot(u - p.x, v - p.y) - 1.0);
    return std::clamp(0.5 - d, 0.0, 1.0);
}

std::vector<Point> strokePoints(const PhotoSpec& s) {
    const Layout l = layoutOf(s);
    std::vector<Point> points;
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j < 12; ++j) {
            // Midpoints of twelve parts are odd 24ths, so they miss the crossings at 8/24 and
            // 16/24 and each sample tests a single line.
            const double t = (j + 0.5) / 12;
            const double x = l.x0 + (l.x1 - l.x0) * i / 3, y = l.y0 + (l.y1 - l.y0) * i / 3;
            points.push_back({x, l.y0 + (l.y1 - l.y0) * t});
            points.push_back({l.x0 + (l.x1 - l.x0) * t, y});
        }
    for (int j = 0; j < 24; ++j) {
        const double a = 2 * M_PI * j / 24;
        points.push_back(
            {l.centre.x + l.radius * std::cos(a), l.centre.y + l.radius * std::sin(a)});
    }
    return points;
}

std::vector<Point> paperPoints(const PhotoSpec& s) {
    const Layout l = layoutOf(s);
    std::vector<Point> points;
    const double cw = (l.x1 - l.x0) / 3, ch = (l.y1 - l.y0) / 3;
    for (int cx = 0; cx < 3; ++cx)
        for (int cy = 0; cy < 3; ++cy)
            for (double fx : {0.2, 0.5, 0.8})
                for (double fy : {0.2, 0.5, 0.8}) {
                    const Point p{l.x0 + cw * (cx + fx), l.y0 + ch * (cy + fy)};
                    // Drops samples too close to a stroke, which matters around the circle. On a
                    // 1000-unit page with 8-unit strokes, (416, 500) is 16 from the circle, less
                    // than 24, and is left out.
                    if (strokeDistance(s, p.x, p.y) > 3 * s.strokeWidth) points.push_back(p);
                }
    // Specks are ink in the photo but count as paper here, because a clean-up is expected to erase
    // them.
    if (s.specks)
        for (auto p : speckPoints(s)) points.push_back(p);
    return points;
}

// Page and spec corners are paired by index: top left, top right, bottom right, bottom left. The
// result is dereferenced unchecked, so the corners must form a quad that has a homography.
importing::Homography pageToPhoto(const PhotoSpec& s) {
    const importing::Quad page = {Point{0, 0}, Point{s.pageWidth, 0},
                                  Point{s.pageWidth, s.pageHeight}, Point{0, s.pageHeight}};
    return *importing::Homography::fromPoints(page, s.corners);
}

importing::Photo photograph(const PhotoSpec& s) {
    const auto toPage = *pageToPhoto(s).inverted();
    // Seeded from the spec and drawn in a fixed pixel order, so the same spec repeats the same
    // noise.
    std::mt19937 random(s.seed);
    std::uniform_int_distribution<int> noise(-s.noise, s.noise);
    importing::Photo photo;
    photo.width = s.width;
    photo.height = s.height;
    photo.rgb.resize(std::size_t(s.width) * s.height * 3);
    const double diagonal = std::hypot(s.width, s.height);
    // Supersampled 2 × 2 so the page edge is anti-aliased as a camera sees it.
    const double offsets[2] = {-0.25, 0.25};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            double rgb[3] = {0, 0, 0};
            for (double oy : offsets)
                for (double ox : offsets) {
                    const Point q = toPage.apply({x + ox, y + oy});
                    // A sample off the page adds the table's colour, so a pixel with two of its
                    // four samples on the page comes out half and half.
                    if (q.x < 0 || q.y < 0 || q.x > s.pageWidth || q.y > s.pageHeight) {
                        rgb[0] += s.tableR, rgb[1] += s.tableG, rgb[2] += s.tableB;
                        continue;
                    }
                    const double cover = inkCover(s, q.x, q.y);
                    const double paper[3] = {246, 243, 236};
                    const double ink[3] = {double(s.ink.r), double(s.ink.g), double(s.ink.b)};
                    // Blends from paper to ink by cover: red 246 with ink 30 at cover 0.5 gives
                    // 138.
                    for (int c = 0; c < 3; ++c) rgb[c] += paper[c] + (ink[c] - paper[c]) * cover;
                }
            // Light falls from 1 at the top left corner to about 1 - shading at the bottom right.
            double light = 1 - s.shading * std::hypot(x, y) / diagonal;
            // A soft shadow on the left: the factor is near 0.55 well left of 0.3 of the width,
            // 0.775 at that column and near 1 to its right.
            if (s.shadow) light *= 1 - 0.45 / (1 + std::exp((x - 0.3 * s.width) / 40.0));
            std::uint8_t* d = photo.rgb.data() + (std::size_t(y) * s.width + x) * 3;
            // The sum of four samples is averaged, lit, then given noise per channel. The clamp
            // must precede the cast, as converting an out-of-range double to a byte is undefined.
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t(std::clamp(rgb[c] / 4 * light + noise(random), 0.0, 255.0));
        }
    return photo;
}

PhotoSpec twelveMegapixelPage() {
    PhotoSpec spec;
    spec.width = 4000;
    spec.height = 3000;
    spec.pageWidth = 2100;
    spec.pageHeight = 2970;
    spec.strokeWidth = 14;
    spec.corners = {Point{900, 180}, Point{3050, 260}, Point{3200, 2850}, Point{760, 2780}};
    spec.shadow = true;
    return spec;
}

}  // namespace import_test
