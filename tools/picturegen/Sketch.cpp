/*
 * Supplies the shapes and the drawing surface that pictures are made from. The shape functions
 * draw nothing themselves: each returns a closure that adds a path to a Cairo context, and Sketch
 * runs it when needed. Sketch::draw erases the inside of that path and then strokes its edge, so a
 * later shape hides what it covers, while outlines and open lines only add ink. Paths are rebuilt
 * for each call, and the current pen width is shared by all strokes.
 */
#include "Sketch.h"

namespace picturegen {

namespace {

void smoothClosedPath(cairo_t* cr, const Pts& p) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        // The tangent at each point is parallel to the line between its neighbours, and a sixth of
        // that line gives the Bezier handle. For (0,0), (6,0), (12,6) the handle after (6,0) is
        // (8,1). The curve passes through every point without a corner.
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void smoothOpenPath(cairo_t* cr, const Pts& p) {
    const size_t n = p.size();
    if (n < 2) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for their missing neighbours, so two points give a straight
        // line.
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[i + 2 < n ? i + 2 : n - 1];
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

}  // namespace

Shape circleShape(Pt c, double r) {
    return [=](cairo_t* cr) {
        // Without a new sub-path Cairo would join the arc to any earlier current point with a
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
        cairo_close_path(cr);
    };
}

Shape ellipseShape(Pt c, double rx, double ry, double angle) {
    Pts p;
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * kPi * i / 48;
        // The tilt is worked into the 48 points rather than the context's transform, so the stroke
        // keeps an even width all round.
        p.push_back(rotate({c.x + rx * std::cos(a), c.y + ry * std::sin(a)}, c, angle));
    }
    return blobShape(p);
}

Shape polygonShape(Pts pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Shape blobShape(Pts pts) {
    return [pts = std::move(pts)](cairo_t* cr) { smoothClosedPath(cr, pts); };
}

Shape rectShape(double x, double y, double w, double h, double radius) {
    return [=](cairo_t* cr) {
        if (radius <= 0) {
            cairo_rectangle(cr, x, y, w, h);
            return;
        }
        // Four quarter arcs, clockwise from the top right; Cairo adds the straight sides between
        // them. The radius should not exceed half the shorter side.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
        cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
        cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
        cairo_arc(cr, x + radius, y + radius, radius, kPi, 1.5 * kPi);
        cairo_close_path(cr);
    };
}

// Samples the smooth open curve through the points, `steps` samples per segment.
Pts smoothSamples(const Pts& p, int steps) {
    const size_t n = p.size();
    // Fewer than three points come back unsampled. Otherwise the result has (n - 1) * steps + 1
    // points, so 3 points at 8 steps give 17.
    if (n < 3) return p;
    Pts out;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1],
                 p3 = p[i + 2 < n ? i + 2 : n - 1];
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps, t2 = t * t, t3 = t2 * t;
            // The same curve that smoothOpenPath draws, in polynomial form: t = 0 yields p1
            // exactly.
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5);
        }
    }
    out.push_back(p.back());
    return out;
}

Pts smoothSamplesClosed(const Pts& p, int steps) {
    // Puts the last point in front and the first two behind, so the curve also runs smoothly
    // through the seam. At least two points are needed.
    Pts loop(p.end() - 1, p.end());
    loop.insert(loop.end(), p.begin(), p.end());
    loop.push_back(p[0]);
    loop.push_back(p[1]);
    Pts out = smoothSamples(loop, steps);
    // keep the samples between the first and the last real point
    return Pts(out.begin() + steps, out.end() - steps - 1);
}

// Offsets the sampled centre line to both sides, then joins the left edge to the reversed right
// edge as one polygon. The widths are half-widths and change evenly by sample number: from 10 to
// 8, the middle sample has 9.
Shape bandShape(Pts points, double w0, double w1) {
    const Pts centre = smoothSamples(points, 8);
    const size_t n = centre.size();
    Pts left, right;
    for (size_t i = 0; i < n; ++i) {
        const Pt a = centre[i == 0 ? 0 : i - 1];
        const Pt b = centre[i + 1 < n ? i + 1 : n - 1];
        const Pt d = b - a;
        // Keeps the division defined when neighbouring samples coincide.
        const double len = std::max(length(d), 1e-9);
        const Pt normal{-d.y / len, d.x / len};
        const double w = w0 + (w1 - w0) * (n > 1 ? double(i) / double(n - 1) : 0);
        left.push_back(centre[i] + normal * w);
        right.push_back(centre[i] - normal * w);
    }
    Pts ring = left;
    ring.insert(ring.end(), right.rbegin(), right.rend());
    return polygonShape(ring);
}

Shape lensShape(Pt a, Pt b, double width) {
    const Pt d = b - a;
    const double len = std::max(length(d), 1e-9);
    const Pt n{-d.y / len * width, d.x / len * width};
    return [=](cairo_t* cr) {
        // A cubic reaches three quarters of its handles' offset, so 1.33 makes the greatest
        // distance from the axis about equal to width, which is therefore a half-width.
        const Pt c1 = a + d * 0.25 + n * 1.33, c2 = a + d * 0.75 + n * 1.33;
        const Pt c3 = a + d * 0.75 - n * 1.33, c4 = a + d * 0.25 - n * 1.33;
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
        cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, a.x, a.y);
        cairo_close_path(cr);
    };
}

Shape petalShape(Pt a, Pt b, double width) {
    const Pt d = b - a;
    const double len = std::max(length(d), 1e-9);
    const Pt n{-d.y / len * width, d.x / len * width};
    return [=](cairo_t* cr) {
        // The rounded end lies a quarter of the length beyond b, so callers place b short of where
        // the petal should end. The end at a is pointed.
        const Pt tipOut = b + d * 0.25;
        cairo_move_to(cr, a.x, a.y);
        const Pt c1 = a + d * 0.3 + n * 0.9, c2 = b + n * 1.3;
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tipOut.x, tipOut.y);
        const Pt c3 = b - n * 1.3, c4 = a + d * 0.3 - n * 0.9;
        cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, a.x, a.y);
        cairo_close_path(cr);
    };
}

Shape starShape(Pt c, double outer, double inner, int points, double angle) {
    Pts p;
    for (int i = 0; i < 2 * points; ++i)
        p.push_back(polar(c, i % 2 ? inner : outer, angle + kPi * i / points));
    return polygonShape(p);
}

Shape heartShape(Pt c, double size) {
    return [=](cairo_t* cr) {
        const double s = size;
        // Runs from the lower tip up the left side to the notch and back down the right with
        // mirrored handles.
        cairo_move_to(cr, c.x, c.y + 0.9 * s);
        cairo_curve_to(cr, c.x - 0.2 * s, c.y + 0.6 * s, c.x - 1.05 * s, c.y + 0.2 * s,
                       c.x - 1.0 * s, c.y - 0.35 * s);
        cairo_curve_to(cr, c.x - 0.95 * s, c.y - 0.95 * s, c.x - 0.2 * s, c.y - 1.0 * s, c.x,
                       c.y - 0.45 * s);
        cairo_curve_to(cr, c.x + 0.2 * s, c.y - 1.0 * s, c.x + 0.95 * s, c.y - 0.95 * s,
                       c.x + 1.0 * s, c.y - 0.35 * s);
        cairo_curve_to(cr, c.x + 1.05 * s, c.y + 0.2 * s, c.x + 0.2 * s, c.y + 0.6 * s, c.x,
                       c.y + 0.9 * s);
        cairo_close_path(cr);
    };
}

Shape cloudShape(Pt c, double rx, double ry, int bumps, double depth, double angle) {
    Pts p;
    const int steps = bumps * 12;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // Half the angle and the absolute value give exactly one hump per bump, for odd counts
        // too. The square root makes humps fuller and notches sharper; k then runs from 1 - depth
        // to 1.
        const double bump = std::abs(std::sin(a * bumps / 2.0));
        const double k = 1 - depth + depth * std::sqrt(bump);
        p.push_back(rotate({c.x + rx * k * std::cos(a), c.y + ry * k * std::sin(a)}, c, angle));
    }
    return polygonShape(p);
}

Shape crescentShape(Pt c, double r, double bite) {
    return [=](cairo_t* cr) {
        // Two circles of radius r, the second shifted right by bite, cross at height h and angle
        // t. For r = 50 and bite = 60, h is 40 and the horns sit 30 to the right of c. The bite
        // must lie between 0 and 2 r, or the root has no real value.
        const double h = std::sqrt(r * r - bite * bite / 4);
        const double t = std::atan2(h, bite / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, r, t, 2 * kPi - t);
        // Returns along the second circle in the opposite direction, so its left side forms the
        // hollow edge.
        cairo_arc_negative(cr, c.x + bite, c.y, r, kPi + t, kPi - t);
        cairo_close_path(cr);
    };
}

Shape wavyCircleShape(Pt c, double r, int waves, double amplitude, double angle) {
    Pts p;
    const int steps = waves * 16;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // The angle is added to the position but not to the wave, so a crest always points along
        // it.
        p.push_back(polar(c, r + amplitude * std::cos(a * waves), a + angle));
    }
    return polygonShape(p);
}

Sketch::Sketch(cairo_t* cr) : m_cr(cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void Sketch::stroke() {
    // The draw methods leave the operator on CLEAR, and a stroke made with that would erase
    // instead of ink.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(m_cr, 0, 0, 0, 1);
    cairo_set_line_width(m_cr, m_width);
    cairo_stroke(m_cr);
}

void Sketch::draw(const Shape& shape) {
    cairo_new_path(m_cr);
    shape(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    // Keeps the path, so the same outline can be stroked after its inside has been erased.
    cairo_fill_preserve(m_cr);
    stroke();
}

void Sketch::draw(const Shape& shape, const std::function<void()>& inside) {
    cairo_new_path(m_cr);
    shape(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(m_cr);
    cairo_save(m_cr);
    // Limits everything drawn by inside() to the shape; nested shapes narrow the clip further.
    cairo_clip(m_cr);
    const double width = m_width;
    inside();
    // Cairo's restore does not know about m_width, so a pen change made by inside() is undone by
    // hand.
    m_width = width;
    cairo_restore(m_cr);
    cairo_new_path(m_cr);
    // Clipping and the inner drawing use up the path, so the shape is run again. Stroking after
    // the clip is gone gives the edge its full width and covers the ends of inner lines.
    shape(m_cr);
    stroke();
}

void Sketch::outline(const Shape& shape) {
    cairo_new_path(m_cr);
    shape(m_cr);
    stroke();
}

void Sketch::turned(Pt c, double angle, const std::function<void()>& fn) {
    cairo_save(m_cr);
    // Transforms apply to points in reverse order: c moves to the origin, the turn follows, then c
    // moves back.
    cairo_translate(m_cr, c.x, c.y);
    cairo_rotate(m_cr, angle);
    cairo_translate(m_cr, -c.x, -c.y);
    fn();
    cairo_restore(m_cr);
}

void Sketch::mirrored(double axis, const std::function<void()>& fn) {
    cairo_save(m_cr);
    // Together with the flip this maps x to 2 * axis - x: with the axis at 500, 300 lands on 700.
    cairo_translate(m_cr, 2 * axis, 0);
    cairo_scale(m_cr, -1, 1);
    fn();
    cairo_restore(m_cr);
}

void Sketch::line(Pt a, Pt b) {
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, a.x, a.y);
    cairo_line_to(m_cr, b.x, b.y);
    stroke();
}

void Sketch::polyline(const Pts& pts) {
    if (pts.empty()) return;
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(m_cr, pts[i].x, pts[i].y);
    stroke();
}

void Sketch::curve(const Pts& pts) {
    cairo_new_path(m_cr);
    smoothOpenPath(m_cr, pts);
    stroke();
}

void Sketch::arc(Pt c, double r, double a0, double a1) {
    cairo_new_path(m_cr);
    // Runs toward growing angles, which is clockwise on screen; an a1 below a0 is raised by full
    // turns first.
    cairo_arc(m_cr, c.x, c.y, r, a0, a1);
    stroke();
}

void Sketch::hatch(double angle, double spacing, Pt centre, double reach) {
    const Pt dir{std::cos(angle), std::sin(angle)};
    const Pt across{-dir.y, dir.x};
    // Lines start at one edge of a square of side 2 * reach, not at its centre. Spacing 42 and
    // reach 120 give offsets -120, -78, -36, 6, 48 and 90. The spacing must be positive for the
    // loop to end.
    for (double t = -reach; t <= reach; t += spacing)
        line(centre + across * t - dir * reach, centre + across * t + dir * reach);
}

void Sketch::grid(double spacing, double angle, Pt centre, double reach) {
    hatch(angle, spacing, centre, reach);
    hatch(angle + kPi / 2, spacing, centre, reach);
}

void Sketch::concentric(Pt c, double r0, double step, int count) {
    // Outlines only, since a larger circle drawn as a shape would erase the smaller ones before
    // it.
    for (int i = 0; i < count; ++i) outline(circleShape(c, r0 + step * i));
}

void Sketch::rays(Pt c, int count, double r0, double r1, double a0) {
    for (int i = 0; i < count; ++i) {
        const double a = a0 + 2 * kPi * i / count;
        line(polar(c, r0, a), polar(c, r1, a));
    }
}

}  // namespace picturegen
