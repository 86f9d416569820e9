/*
 * Resamples the quad between four photo corners into an upright rectangle centred on a square
 * page, dividing out the paper's light on the way. flattenOntoPage estimates the page's true
 * proportions with pageAspect, fits the map from page to photo, and walks the page's pixels,
 * reading the photo through that map. Depending on scale it reads bicubically, bilinearly, or
 * bilinearly from a copy made by averageDown. Coordinates put pixel centres at whole numbers
 * throughout, so each change of scale carries a half-pixel shift.
 */
#include "import/PageWarp.h"

#include <algorithm>
#include <cmath>

namespace importing {
namespace {

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void sampleBilinear(const Photo& p, double x, double y, float out[3]) {
    // Positions outside the photo take the nearest border pixel, so corners placed beyond the
    // photo still give a value.
    x = std::clamp(x, 0.0, double(p.width - 1));
    y = std::clamp(y, 0.0, double(p.height - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const float fx = float(x - x0), fy = float(y - y0);
    const std::uint8_t *a = p.pixel(x0, y0), *b = p.pixel(x1, y0), *c = p.pixel(x0, y1),
                       *d = p.pixel(x1, y1);
    for (int i = 0; i < 3; ++i) {
        const float top = a[i] + (b[i] - a[i]) * fx, bottom = c[i] + (d[i] - c[i]) * fx;
        out[i] = top + (bottom - top) * fy;
    }
}

// Catmull-Rom weights for the four taps around a point `t` past the second.
void cubicWeights(float t, float w[4]) {
    // The weights add up to 1, and at t = 0 they are 0, 1, 0, 0, which returns the pixel itself.
    // The outer two can be negative, so a result may fall outside 0 to 255 and the caller has to
    // clamp it.
    const float t2 = t * t, t3 = t2 * t;
    w[0] = 0.5f * (-t3 + 2 * t2 - t);
    w[1] = 0.5f * (3 * t3 - 5 * t2 + 2);
    w[2] = 0.5f * (-3 * t3 + 4 * t2 + t);
    w[3] = 0.5f * (t3 - t2);
}

void sampleBicubic(const Photo& p, double x, double y, float out[3]) {
    x = std::clamp(x, 0.0, double(p.width - 1));
    y = std::clamp(y, 0.0, double(p.height - 1));
    const int x0 = int(x), y0 = int(y);
    float wx[4], wy[4];
    cubicWeights(float(x - x0), wx);
    cubicWeights(float(y - y0), wy);
    out[0] = out[1] = out[2] = 0;
    for (int j = 0; j < 4; ++j) {
        const int sy = std::clamp(y0 - 1 + j, 0, p.height - 1);
        for (int i = 0; i < 4; ++i) {
            const int sx = std::clamp(x0 - 1 + i, 0, p.width - 1);
            const std::uint8_t* s = p.pixel(sx, sy);
            const float w = wx[i] * wy[j];
            for (int c = 0; c < 3; ++c) out[c] += w * s[c];
        }
    }
}

struct Vec3 {
    double x, y, z;
};

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

// Averages k × k blocks and drops an incomplete last column or row: width 1000 with k = 3 gives
// 333, leaving one source column unused. `rowBytes` is the distance between row starts, so rows
// may carry padding. `k` must be at least 1.
Photo averageDown(const std::uint8_t* rgb, int width, int height, std::size_t rowBytes, int k) {
    Photo out;
    out.width = width / k;
    out.height = height / k;
    out.rgb.resize(std::size_t(out.width) * out.height * 3);
    std::vector<unsigned> sums(std::size_t(out.width) * 3);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < k; ++dy) {
            const std::uint8_t* p = rgb + std::size_t(y * k + dy) * rowBytes;
            for (int x = 0; x < out.width * k; ++x, p += 3)
                for (int c = 0; c < 3; ++c) sums[std::size_t(x / k) * 3 + c] += p[c];
        }
        std::uint8_t* d = out.rgb.data() + std::size_t(y) * out.width * 3;
        for (std::size_t i = 0; i < sums.size(); ++i)
            d[i] = std::uint8_t(sums[i] / unsigned(k * k));
    }
    return out;
}

Photo averageDown(const Photo& photo, int k) {
    return averageDown(photo.rgb.data(), photo.width, photo.height, std::size_t(photo.width) * 3,
                       k);
}

double pageAspect(const Quad& q, Point centre) {
    // Zhang and He's rectangle from a perspective quad (whiteboard scanning): with the image
    // centre as principal point and square pixels, the two vanishing directions give the
    // focal length, and with it the true ratio of the sides.
    auto at = [&](int i) { return Vec3{q[i].x - centre.x, q[i].y - centre.y, 1}; };
    // The numbering changes here: m3 is the bottom-left corner and m4 the bottom-right, whereas
    // the quad runs clockwise.
    const Vec3 m1 = at(0), m2 = at(1), m3 = at(3), m4 = at(2);
    const double k2 = dot(cross(m1, m4), m3) / dot(cross(m2, m4), m3);
    const double k3 = dot(cross(m1, m4), m2) / dot(cross(m3, m4), m2);
    // k2 and k3 are the depths of the top-right and bottom-left corners relative to the top-left,
    // so n2 and n3 point along the top and left sides in space. A parallelogram gives k2 = k3 = 1
    // and both z parts zero.
    const Vec3 n2{k2 * m2.x - m1.x, k2 * m2.y - m1.y, k2 * m2.z - m1.z};
    const Vec3 n3{k3 * m3.x - m1.x, k3 * m3.y - m1.y, k3 * m3.z - m1.z};
    const double across = n2.x * n2.x + n2.y * n2.y, down = n3.x * n3.x + n3.y * n3.y;
    const double tilt = n2.z * n3.z;
    // A real page's sides are perpendicular, so (n2.x·n3.x + n2.y·n3.y) / f² + n2.z·n3.z = 0,
    // solved here for f².
    const double focal2 = std::fabs(tilt) > 1e-12 ? -(n2.x * n3.x + n2.y * n3.y) / tilt : 0;
    // Seen nearly head on (or an inconsistent quad) the focal length is lost: the plain
    // ratio of the sides is then right or as good as anything.
    if (!(focal2 > 0) || !std::isfinite(k2) || !std::isfinite(k3))
        return down > 0 ? std::sqrt(across / down) : 1;
    const double ratio2 = (across / focal2 + n2.z * n2.z) / (down / focal2 + n3.z * n3.z);
    return ratio2 > 0 && std::isfinite(ratio2) ? std::sqrt(ratio2) : 1;
}

PageLightness flattenOntoPage(const Photo& photo, const PaperLight& light, const Quad& corners,
                              int side) {
    PageLightness page;
    page.lightness = GreyImage(side, side, 255);
    const double across = (distance(corners[0], corners[1]) + distance(corners[3], corners[2])) / 2;
    const double down = (distance(corners[0], corners[3]) + distance(corners[1], corners[2])) / 2;
    if (across < 1 || down < 1) return page;
    const double aspect = std::clamp(
        pageAspect(corners, {(photo.width - 1) / 2.0, (photo.height - 1) / 2.0}), 0.2, 5.0);
    // The longer side fills the square: aspect 0.75 on a side of 2048 gives 1536 × 2048, with a
    // white margin of 256 on the left.
    page.width = std::clamp(int(std::lround(aspect >= 1 ? side : side * aspect)), 1, side);
    page.height = std::clamp(int(std::lround(aspect >= 1 ? side / aspect : side)), 1, side);
    // Page pixels per photo pixel, roughly: how much the photo is enlarged or reduced.
    const double fit = std::max(page.width / across, page.height / down);
    page.left = (side - page.width) / 2;
    page.top = (side - page.height) / 2;
    const double l = page.left, t = page.top, r = l + page.width - 1, b = t + page.height - 1;
    const Quad target = {Point{l, t}, Point{r, t}, Point{r, b}, Point{l, b}};
    // Fitted from page to photo because the loop below asks where each page pixel comes from; the
    // inverse is what the caller receives.
    const auto toPhoto = Homography::fromPoints(target, corners);
    const auto toPage = toPhoto ? toPhoto->inverted() : std::nullopt;
    if (!toPage) return page;
    page.photoToPage = *toPage;

    // A photo much larger than the page is averaged down first: the bilinear read would
    // otherwise skip over thin lines.
    const int block = std::max(1, int(1 / fit));
    const Photo reduced = block > 1 ? averageDown(photo, block) : Photo{};
    const Photo& source = block > 1 ? reduced : photo;
    const bool enlarges = fit > 1;

    const auto& m = toPhoto->m;
    for (int y = page.top; y < page.top + page.height; ++y) {
        std::uint8_t* out = page.lightness.grey.data() + std::size_t(y) * side;
        for (int x = page.left; x < page.left + page.width; ++x) {
            const double w = m[6] * x + m[7] * y + m[8];
            const double px = (m[0] * x + m[1] * y + m[2]) / w,
                         py = (m[3] * x + m[4] * y + m[5]) / w;
            float rgb[3], paper[3];
            // Moves a photo position onto the averaged copy: with block 3, px = 4 gives 4.5 / 3 -
            // 0.5 = 1, the block covering photo pixels 3 to 5. With block 1 nothing changes.
            const double sx = (px + 0.5) / block - 0.5, sy = (py + 0.5) / block - 0.5;
            if (enlarges)
                sampleBicubic(source, sx, sy, rgb);
            else
                sampleBilinear(source, sx, sy, rgb);
            // The light takes positions in `photo`, not in the averaged copy, so it gets px and
            // py.
            light.at(px, py, paper);
            // The channel darkest against the paper decides, so coloured ink counts: (250, 50, 40)
            // on paper of 250 gives 0.16 and is stored as 41. Starting at 1 caps anything brighter
            // than the paper at white.
            float darkest = 1;
            for (int c = 0; c < 3; ++c) darkest = std::min(darkest, rgb[c] / paper[c]);
            out[x] = std::uint8_t(std::lround(std::clamp(darkest, 0.0f, 1.0f) * 255));
        }
    }
    return page;
}

}  // namespace importing
