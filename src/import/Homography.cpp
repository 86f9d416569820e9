/*
 * Solves for a projective map from four point pairs and inverts one. Both functions give nothing
 * when a determinant or pivot is too near zero to divide by, so callers must test the result
 * before using it.
 */
#include "import/Homography.h"

#include <cmath>
#include <utility>

namespace importing {

std::optional<Homography> Homography::inverted() const {
    const auto& a = m;
    // Cofactors of the first row: they give the determinant and serve again as the first column of
    // the inverse.
    const double c0 = a[4] * a[8] - a[5] * a[7], c1 = a[5] * a[6] - a[3] * a[8],
                 c2 = a[3] * a[7] - a[4] * a[6];
    const double det = a[0] * c0 + a[1] * c1 + a[2] * c2;
    if (std::fabs(det) < 1e-12) return std::nullopt;
    Homography inv;
    inv.m = {c0, a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
             c1, a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
             c2, a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]};
    for (double& v : inv.m) v /= det;
    return inv;
}

std::optional<Homography> Homography::fromPoints(const Quad& from, const Quad& to) {
    // Eight equations in the eight unknowns h0..h7 (h8 = 1), solved by Gaussian elimination
    // with partial pivoting.
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
        double* r0 = a[2 * i];
        double* r1 = a[2 * i + 1];
        // Multiplying u = (h0·x + h1·y + h2) / (h6·x + h7·y + 1) by its denominator makes it
        // linear in the unknowns; the second row does the same for v.
        r0[0] = x, r0[1] = y, r0[2] = 1, r0[6] = -u * x, r0[7] = -u * y, r0[8] = u;
        r1[3] = x, r1[4] = y, r1[5] = 1, r1[6] = -v * x, r1[7] = -v * y, r1[8] = v;
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12) return std::nullopt;
        for (int c = 0; c < 9; ++c) std::swap(a[col][c], a[pivot][c]);
        // Clearing the column above the pivot as well as below leaves a diagonal matrix, so each
        // unknown is one division and needs no back-substitution.
        for (int r = 0; r < 8; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < 9; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Homography h;
    for (int i = 0; i < 8; ++i) h.m[i] = a[i][8] / a[i][i];
    h.m[8] = 1;
    return h;
}

}  // namespace importing
