#pragma once
// Sketch: the pen of the picture generator. Draws ink outlines on a cairo context in design
// units (a 1000 x 1000 page). Closed shapes are painted with paper first, so a shape hides
// whatever lies behind it, the way an illustrator layers a colouring page.
#include <cairo.h>

#include <functional>

#include "Geometry.h"

namespace picturegen {

// A closed outline as a path builder; the Sketch decides how it is painted.
using Shape = std::function<void(cairo_t*)>;

Shape circleShape(Pt c, double r);
Shape ellipseShape(Pt c, double rx, double ry, double angle = 0);
Shape polygonShape(Pts pts);
// A smooth closed curve through the points (Catmull-Rom).
Shape blobShape(Pts pts);
// Points along the smooth open curve through p, `steps` per segment.
Pts smoothSamples(const Pts& p, int steps);
// Points along the smooth closed curve through p.
Pts smoothSamplesClosed(const Pts& p, int steps = 8);
Shape rectShape(double x, double y, double w, double h, double radius = 0);
// A band of half-width w0 at the first point tapering to w1 at the last, rounded ends.
Shape bandShape(Pts centre, double w0, double w1);
// A lens between a and b bulging by `width` on both sides (leaves, petals).
Shape lensShape(Pt a, Pt b, double width);
// A petal with a round head: narrow at a, widest near b.
Shape petalShape(Pt a, Pt b, double width);
Shape starShape(Pt c, double outer, double inner, int points, double angle = -kPi / 2);
Shape heartShape(Pt c, double size);
// A ring of n outward bumps around an ellipse: clouds, bushes, crowns of trees.
Shape cloudShape(Pt c, double rx, double ry, int bumps, double depth, double angle = 0);
// A crescent: the circle at c, bitten by the same circle moved right by `bite`.
Shape crescentShape(Pt c, double r, double bite);
// A circle with a wavy rim of n waves.
Shape wavyCircleShape(Pt c, double r, int waves, double amplitude, double angle = 0);

class Sketch {
public:
    explicit Sketch(cairo_t* cr);

    // Line width in design units (3 to 4.8 keep lines between 6 and 10 pixels).
    void pen(double width) { m_width = width; }
    double penWidth() const { return m_width; }

    // Paper fill, then outline.
    void draw(const Shape& shape);
    // Paper fill, the inside drawing clipped to the shape, then the outline.
    void draw(const Shape& shape, const std::function<void()>& inside);
    // Outline only: what lies behind stays visible.
    void outline(const Shape& shape);

    void circle(Pt c, double r) { draw(circleShape(c, r)); }
    void ellipse(Pt c, double rx, double ry, double angle = 0) {
        draw(ellipseShape(c, rx, ry, angle));
    }
    void polygon(const Pts& pts) { draw(polygonShape(pts)); }
    void blob(const Pts& pts) { draw(blobShape(pts)); }
    void rect(double x, double y, double w, double h, double radius = 0) {
        draw(rectShape(x, y, w, h, radius));
    }

    // Open strokes; their ends should rest on other lines so no gap opens.
    void line(Pt a, Pt b);
    void polyline(const Pts& pts);
    void curve(const Pts& pts);
    void arc(Pt c, double r, double a0, double a1);

    // Repeated line patterns, meant for use inside a clipped shape.
    void hatch(double angle, double spacing, Pt centre = {500, 500}, double reach = 1500);
    void grid(double spacing, double angle = 0, Pt centre = {500, 500}, double reach = 1500);
    void concentric(Pt c, double r0, double step, int count);
    void rays(Pt c, int count, double r0, double r1, double a0 = 0);

    // Draws `fn` with the page turned by `angle` about c (line widths stay as they are).
    void turned(Pt c, double angle, const std::function<void()>& fn);
    // Draws `fn` mirrored about the vertical line x = axis, for symmetric motifs.
    void mirrored(double axis, const std::function<void()>& fn);

    cairo_t* context() { return m_cr; }

private:
    void stroke();
    cairo_t* m_cr;
    double m_width = 4;
};

}  // namespace picturegen
