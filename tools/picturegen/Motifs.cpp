/*
 * Builds flowers, plants, small scenery and mandala rings out of the shapes and lines of Sketch,
 * mostly sized as fractions of the radius, height or width passed in. Sketch::draw erases what
 * lies under a new shape, so the order of calls decides what is in front: parts at the back come
 * first, and later parts cover their loose ends. Detail inside a shape is often drawn too long on
 * purpose and trimmed by that shape's clip.
 */
#include "Motifs.h"

#include <algorithm>

namespace picturegen {

void blossom(Sketch& s, Pt c, double r, int petals, PetalStyle style, double angle, double core) {
    // Arc length available to one petal at radius r. Petal widths are tied to it, so more petals
    // become narrower: with r = 100, 6 petals have about 105 units each and 12 have about 52.
    const double spacing = 2 * kPi * r / petals;
    for (int i = 0; i < petals; ++i) {
        const double a = angle + 2 * kPi * i / petals;
        switch (style) {
            case PetalStyle::Round:
                // Centre at 0.62 r plus half-length 0.38 r puts the tip exactly on r. The min
                // keeps few petals from growing too fat: for r = 100, 6 petals are limited by 36
                // and 12 petals by 22.
                s.ellipse(polar(c, r * 0.62, a), r * 0.38, std::min(r * 0.36, spacing * 0.42), a);
                break;
            case PetalStyle::Pointed:
                s.draw(lensShape(polar(c, r * core * 0.6, a), polar(c, r, a), spacing * 0.28));
                break;
            case PetalStyle::Double:
                s.draw(lensShape(polar(c, r * core, a), polar(c, r, a), spacing * 0.3));
                break;
            case PetalStyle::Daisy:
                s.draw(
                    petalShape(polar(c, r * core * 0.7, a), polar(c, r * 0.8, a), spacing * 0.3));
                break;
            case PetalStyle::Heart:
                s.draw(petalShape(polar(c, r * 0.1, a), polar(c, r * 0.78, a), spacing * 0.42));
                break;
        }
    }
    // The second row is turned by half a petal step and drawn over the first, so its petals sit in
    // front of the gaps between the outer ones.
    if (style == PetalStyle::Double) {
        for (int i = 0; i < petals; ++i) {
            const double a = angle + 2 * kPi * (i + 0.5) / petals;
            s.ellipse(polar(c, r * 0.5, a), r * 0.24, std::min(r * 0.2, spacing * 0.25), a);
        }
    }
    const double cr = r * core;
    // Only a centre wider than 40 units is divided by a grid, since a small one would break into
    // tiny cells. With the default core of 0.28 that takes r above about 143.
    if (style == PetalStyle::Daisy && cr > 40) {
        s.draw(circleShape(c, cr), [&] { s.grid(cr * 0.42, kPi / 4, c, cr * 1.2); });
    } else {
        s.circle(c, cr);
        if (cr > 34) s.circle(c, cr * 0.45);
    }
}

void leaf(Sketch& s, Pt base, Pt tip, double width, int veins) {
    s.draw(lensShape(base, tip, width), [&] {
        s.line(base, tip);
        const Pt d = tip - base;
        const double len = length(d);
        const double a = std::atan2(d.y, d.x);
        for (int k = 1; k <= veins; ++k) {
            const Pt p = lerp(base, tip, double(k) / (veins + 1));
            // Side veins are as long as the whole leaf and leave the midrib at 0.75 radians to
            // either side. The clip of the leaf ends them on its outline, so their length needs no
            // calculation.
            s.line(p, polar(p, len, a + 0.75));
            s.line(p, polar(p, len, a - 0.75));
        }
    });
}

void stem(Sketch& s, const Pts& centre, double w) {
    s.draw(bandShape(centre, w, w * 0.8));
}

void tulip(Sketch& s, Pt base, double h, double angle) {
    // Maps cup coordinates, in fractions of h with y negative upward, to the page and then turns
    // them about the base.
    auto at = [&](double x, double y) {
        return rotate({base.x + x * h, base.y + y * h}, base, angle);
    };
    const Pt dipL = at(-0.2, -0.72), dipR = at(0.2, -0.72);
    s.draw(blobShape({at(0, 0), at(-0.42, -0.3), at(-0.42, -0.95), dipL, at(0, -1.05), dipR,
                      at(0.42, -0.95), at(0.42, -0.3)}),
           [&] {
               // Both inner lines start 0.05 h below the base and pass through a dip of the rim,
               // so after clipping they meet the outline and leave no gap between the petals.
               s.curve({at(0, 0.05), at(-0.12, -0.35), dipL, at(-0.25, -0.8)});
               s.curve({at(0, 0.05), at(0.12, -0.35), dipR, at(0.25, -0.8)});
           });
}

void rose(Sketch& s, Pt c, double r) {
    const double layers[] = {1.0, 0.7, 0.42};
    for (int k = 0; k < 3; ++k) {
        const double rk = r * layers[k];
        const int waves = 7 - k;
        // The mean radius 0.93 rk plus the amplitude 0.07 rk makes the crests touch rk. Layers go
        // from large to small because each one erases the middle of the one before.
        const Shape shape = wavyCircleShape(c, rk * 0.93, waves, rk * 0.07, k * 0.5);
        s.draw(shape, [&] {
            // The innermost layer has no folds, and the return also keeps layers[k + 1] within the
            // array.
            if (k == 2) return;
            for (int i = 0; i < waves; ++i) {
                // Each fold starts at the angle of a trough, half a wave after a crest. Its inner
                // end at 0.8 of the next layer is covered when that layer is drawn, and its outer
                // end at 1.1 rk is clipped.
                const double a = k * 0.5 + 2 * kPi * (i + 0.5) / waves;
                s.curve({polar(c, r * layers[k + 1] * 0.8, a), polar(c, rk * 0.8, a + 0.25),
                         polar(c, rk * 1.1, a + 0.3)});
            }
        });
    }
    s.draw(circleShape(c, r * 0.2));
    s.curve({polar(c, r * 0.2, 0), polar(c, r * 0.1, 1.6), polar(c, r * 0.04, 3.5)});
}

void cloud(Sketch& s, Pt c, double w, double h) {
    s.draw(cloudShape(c, w / 2, h / 2, 7, 0.22));
}

void sun(Sketch& s, Pt c, double r, int rays, bool smile) {
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * kPi * i / rays;
        const double half = kPi / rays * 0.75;  // wide enough that short rays stay colourable
        // The ray's base lies at 0.95 r, inside the disc that follows, so no gap opens between
        // them. Long and short rays alternate; an odd count puts two long ones side by side.
        s.polygon({polar(c, r * 0.95, a - half), polar(c, r * (i % 2 ? 1.5 : 1.65), a),
                   polar(c, r * 0.95, a + half)});
    }
    s.circle(c, r);
    if (!smile) {
        s.circle(c, r * 0.7);
        return;
    }
    s.circle(c + Pt{-r * 0.35, -r * 0.2}, r * 0.12);
    s.circle(c + Pt{r * 0.35, -r * 0.2}, r * 0.12);
    s.ellipse(c + Pt{-r * 0.55, r * 0.2}, r * 0.14, r * 0.1);
    s.ellipse(c + Pt{r * 0.55, r * 0.2}, r * 0.14, r * 0.1);
    s.draw([=](cairo_t* cr) {
        // The negative direction runs through the lowest point of the circle, as y grows downward.
        // Closing the path adds a straight upper lip and makes the mouth a region of its own.
        cairo_arc_negative(cr, c.x, c.y + r * 0.1, r * 0.42, kPi * 0.92, kPi * 0.08);
        cairo_close_path(cr);
    });
}

void tree(Sketch& s, Pt base, double h, int kind) {
    if (kind == 1) {
        s.rect(base.x - h * 0.06, base.y - h * 0.22, h * 0.12, h * 0.22);
        for (int k = 0; k < 3; ++k) {
            // Tiers rise by 0.27 h but are 0.42 h tall, so each overlaps the one below by 0.15 h.
            // The last apex ends at 1.11 h, a little above the nominal height.
            const double y = base.y - h * (0.15 + 0.27 * k);
            const double w = h * (0.36 - 0.08 * k);
            s.polygon({{base.x - w, y}, {base.x, y - h * 0.42}, {base.x + w, y}});
        }
        return;
    }
    s.draw(bandShape({base, base + Pt{0, -h * 0.3}, base + Pt{0, -h * 0.55}}, h * 0.07, h * 0.045));
    if (kind == 0) {
        s.draw(cloudShape(base + Pt{0, -h * 0.66}, h * 0.36, h * 0.32, 9, 0.16));
    } else {
        s.draw(ellipseShape(base + Pt{0, -h * 0.6}, h * 0.17, h * 0.4), [&] {
            // Starts at 0.28 h, above the crown's foot at 0.2 h, and is clipped at the top, so the
            // line enters the crown without cutting it in two.
            s.curve(
                {base + Pt{0, -h * 0.28}, base + Pt{h * 0.03, -h * 0.6}, base + Pt{0, -h * 1.1}});
        });
    }
}

// Grass tufts along y from x0 to x1: one closed zigzag band per tuft.
void grass(Sketch& s, double y, double x0, double x1, double h) {
    // A tuft is 1.3 h wide and the step 1.6 h, which leaves a gap of 0.3 h. Only the start is
    // tested against x1, so the last tuft may reach past it. The height must be positive for the
    // loop to advance.
    for (double x = x0; x < x1; x += h * 1.6)
        s.polygon({{x, y},
                   {x + h * 0.2, y - h},
                   {x + h * 0.45, y - h * 0.35},
                   {x + h * 0.7, y - h * 1.2},
                   {x + h * 0.9, y - h * 0.3},
                   {x + h * 1.2, y - h * 0.9},
                   {x + h * 1.3, y}});
}

void house(Sketch& s, Pt base, double w, double h) {
    const double x = base.x - w / 2, top = base.y - h;
    s.rect(x + w * 0.62, top - h * 0.66, w * 0.14, h * 0.74);  // chimney, behind the roof
    s.rect(x, top, w, h);
    s.polygon({{x - w * 0.1, top + 2}, {base.x, top - h * 0.6}, {x + w * 1.1, top + 2}});
    s.circle({base.x, top - h * 0.25}, h * 0.11);
    s.rect(x + w * 0.38, base.y - h * 0.55, w * 0.24, h * 0.55, 6);
    s.circle({x + w * 0.56, base.y - h * 0.27}, 5);
    for (double wx : {x + w * 0.08, x + w * 0.72}) {
        s.draw(rectShape(wx, top + h * 0.18, w * 0.2, h * 0.28), [&] {
            // The window is two grid steps wide, so one upright falls in its middle and the next
            // ones on its sides. The reach of 0.3 w has to cover half the window's height, 0.14 h.
            s.grid(w * 0.1, 0, {wx + w * 0.1, top + h * 0.32}, w * 0.3);
        });
    }
}

void butterfly(Sketch& s, Pt c, double size, double angle) {
    s.turned(c, angle, [&] {
        for (int side : {-1, 1}) {
            // The sign of side mirrors offsets and tilts alike, which keeps both halves
            // symmetrical.
            const Pt up = c + Pt{side * size * 0.55, -size * 0.32};
            const Pt low = c + Pt{side * size * 0.42, size * 0.42};
            s.draw(ellipseShape(up, size * 0.52, size * 0.4, side * -0.5), [&] {
                s.circle(up + Pt{side * size * 0.12, -size * 0.05}, size * 0.17);
            });
            s.draw(ellipseShape(low, size * 0.38, size * 0.3, side * 0.6), [&] {
                s.circle(low + Pt{side * size * 0.08, size * 0.05}, size * 0.12);
            });
        }
        s.curve({c + Pt{0, -size * 0.4}, c + Pt{-size * 0.15, -size * 0.75},
                 c + Pt{-size * 0.3, -size * 0.9}});
        s.curve({c + Pt{0, -size * 0.4}, c + Pt{size * 0.15, -size * 0.75},
                 c + Pt{size * 0.3, -size * 0.9}});
        // The body comes after wings and antennae because it lies over their inner ends.
        s.ellipse(c, size * 0.1, size * 0.55);
        s.circle(c + Pt{0, -size * 0.55}, size * 0.12);
    });
}

void bird(Sketch& s, Pt c, double size) {
    auto at = [&](double x, double y) { return c + Pt{x * size, y * size}; };
    s.blob({at(-1, 0), at(-0.5, -0.42), at(0, -0.05), at(0.5, -0.42), at(1, 0), at(0.5, -0.12),
            at(0, 0.22), at(-0.5, -0.12)});
}

void ring(Sketch& s, Pt c, double r0, double r1, int n, RingKind kind, double angle) {
    const double mid = (r0 + r1) / 2;
    const double spacing = 2 * kPi * mid / n;
    switch (kind) {
        case RingKind::Zigzag:
            s.draw(starShape(c, r1, r0, n, angle));
            return;
        case RingKind::Scallop:
            // The depth is chosen so that the notches fall on r0 while the bumps reach r1.
            s.draw(cloudShape(c, r1, r1, n, (r1 - r0) / r1, angle));
            return;
        case RingKind::Wave:
            s.draw(wavyCircleShape(c, mid, n, (r1 - r0) / 2, angle));
            return;
        case RingKind::Segment:
            s.circle(c, r1);
            s.rays(c, n, r0, r1, angle);
            // An outline only, because drawing this circle as a shape would erase the spoke ends
            // inside r0.
            s.outline(circleShape(c, r0));
            return;
        default:
            break;
    }
    for (int i = 0; i < n; ++i) {
        const double a = angle + 2 * kPi * i / n;
        switch (kind) {
            case RingKind::Petal:
                s.draw(
                    petalShape(polar(c, r0, a), polar(c, r0 + (r1 - r0) * 0.8, a), spacing * 0.4));
                break;
            case RingKind::Lens:
                s.draw(lensShape(polar(c, r0, a), polar(c, r1, a), spacing * 0.32));
                break;
            case RingKind::Bead:
                // Beads shrink when crowded: between radii 100 and 200, 12 beads get min(50, 33) =
                // 33.
                s.circle(polar(c, mid, a), std::min((r1 - r0) / 2, spacing * 0.42));
                break;
            case RingKind::Drop:
                s.draw(
                    petalShape(polar(c, r1, a), polar(c, r1 - (r1 - r0) * 0.8, a), spacing * 0.4));
                break;
            default:
                break;
        }
    }
}

}  // namespace picturegen
