#pragma once
// A plane-to-plane projective map (3 × 3, row-major, acting on (x, y, 1)), as a photo of a
// flat page relates the page to the picture: made from four point pairs, applied, inverted.
#include <array>
#include <optional>

#include "import/Raster.h"

namespace importing {

struct Homography {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    Point apply(Point p) const {
        const double w = m[6] * p.x + m[7] * p.y + m[8];
        return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
    }
    // This map applied after `first`.
    Homography after(const Homography& first) const {
        Homography h;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                h.m[r * 3 + c] = m[r * 3] * first.m[c] + m[r * 3 + 1] * first.m[3 + c] +
                                 m[r * 3 + 2] * first.m[6 + c];
        return h;
    }
    // Nothing when the map is degenerate.
    std::optional<Homography> inverted() const;
    // The map taking from[i] to to[i]; nothing when three of the points are on one line.
    static std::optional<Homography> fromPoints(const Quad& from, const Quad& to);
};

}  // namespace importing
