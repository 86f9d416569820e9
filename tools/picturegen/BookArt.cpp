// Art (both books): mandalas, stained glass, tessellations, spirals and paisley.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// The page runs from 0 to 1000 both ways with y growing downward, so angles turn clockwise on
// screen and -kPi / 2 points up. Round motifs are mostly built from the rim inward around this
// point, since a later drawn shape hides what lies under it.
const Pt kCentre{500, 500};

// Corner fans that finish a round motif on a square page.
void cornerFans(Sketch& s, double r, int rays) {
    // The circles are centred on the page corners, so only a quarter of each shows. A corner is
    // about 707 from the centre, so a motif of radius 490 leaves 217 free, which is why callers
    // keep r at 200 or less.
    const Pts corners{{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Pt c = corners[i];
        s.draw(circleShape(c, r), [&] {
            s.outline(circleShape(c, r * 0.55));
            // The spokes go round the whole circle, hence the factor of four: rays = 3 gives 12
            // spokes 30 degrees apart, of which only one quarter falls on the page.
            s.rays(c, rays * 4, r * 0.55, r);
        });
    }
}

void mandalaPetals(Sketch& s, Random&) {
    s.pen(4);
    cornerFans(s, 200, 3);
    ring(s, kCentre, 380, 490, 20, RingKind::Drop);
    s.circle(kCentre, 390);
    ring(s, kCentre, 300, 390, 20, RingKind::Segment);
    ring(s, kCentre, 200, 300, 10, RingKind::Petal);
    // Ten petals stand 2 * kPi / 10 apart, so half that step puts this layer in the gaps of the
    // one before. It overlaps that layer between radius 200 and 260 and must follow it to lie on
    // top.
    ring(s, kCentre, 170, 260, 10, RingKind::Petal, kPi / 10);
    ring(s, kCentre, 110, 170, 16, RingKind::Zigzag);
    ring(s, kCentre, 60, 110, 8, RingKind::Bead);
    s.circle(kCentre, 50);
}

void gothicWindow(Sketch& s, Random&) {
    s.pen(4.5);
    // Builds a pointed arch from two arcs, each centred on the opposite side's upper end with the
    // full width as radius. `top` is where the straight sides stop, not the peak. For 200 to 480
    // with top 520 the width is 280, and both arcs meet at x 340, y 520 - 280 * 0.866, about 278.
    // The returned shape copies the numbers because the parameters are gone when it is used.
    auto arch = [](double x0, double x1, double top, double bottom) {
        return [=](cairo_t* cr) {
            const double w = x1 - x0;
            cairo_move_to(cr, x0, bottom);
            cairo_line_to(cr, x0, top);
            cairo_arc(cr, x1, top, w, kPi, kPi * 4 / 3);
            cairo_arc(cr, x0, top, w, kPi * 5 / 3, 2 * kPi);
            cairo_line_to(cr, x1, bottom);
            cairo_close_path(cr);
        };
    };
    s.draw(arch(130, 870, 400, 960), [&] {
        s.hatch(0.9, 120);
        s.hatch(-0.9, 120);
    });
    for (double x : {200.0, 520.0})
        s.draw(arch(x, x + 280, 520, 920), [&] {
            s.grid(70, 0, {x + 140, 700}, 400);
            s.circle({x + 140, 700}, 90);
        });
    // Comes after the two small arches, so the round window covers the parts of their points that
    // reach into it.
    s.draw(circleShape({500, 290}, 150), [&] {
        ring(s, {500, 290}, 40, 150, 12, RingKind::Segment);
    });
    blossom(s, {500, 290}, 100, 8, PetalStyle::Round);
    s.rect(60, 940, 880, 50, 6);
}

void hexTessellation(Sketch& s, Random&) {
    s.pen(4);
    const double h = 95;
    for (int row = -1; row < 8; ++row)
        for (int col = -1; col < 8; ++col) {
            // Flat-sided neighbours need a column pitch of 1.5 * h and a row pitch of h * sqrt(3),
            // with odd columns lowered by half a row. In column -1 the remainder is -1, which
            // still counts as true, so the shift holds there too. Columns 0 and 7 sit at x 0 and
            // 997.5 and are cut by the page edges.
            const Pt p{col * h * 1.5,
                       row * h * std::sqrt(3.0) + (col % 2 ? h * std::sqrt(3.0) / 2 : 0)};
            s.draw(polygonShape(regular(p, h, 6, 0)));
            if ((row + col) % 3 == 0)
                s.draw(starShape(p, h * 0.75, h * 0.38, 6, 0));
            else if ((row + col) % 3 == 1)
                s.draw(polygonShape(regular(p, h * 0.55, 3, (col % 2) * kPi)));
            else
                s.circle(p, h * 0.45);
        }
}

void spiralSwirl(Sketch& s, Random&) {
    s.pen(4.2);
    const int arms = 6;
    for (int k = 0; k < arms; ++k) {
        Pts arm;
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            // As t goes from 0 to 1 the radius grows from 30 to 730 while the angle gains 3.2, a
            // little over half a turn. 730 exceeds the 707 from centre to corner, so an arm leaves
            // the page in whatever direction it ends.
            arm.push_back(polar(kCentre, 30 + 700 * t, k * 2 * kPi / arms + 3.2 * t));
        }
        s.curve(arm);
    }
    s.concentric(kCentre, 120, 110, 7);
    s.circle(kCentre, 60);
}

// A paisley drop: a round head at c whose tip curls aside; the tip points along `angle`.
Shape paisleyShape(Pt c, double r, double angle) {
    // Outline of an upright drop around the origin, in units of r. The tip at (0.75, -2.1) lies
    // about 2.23 * r from the head's centre, so a drop needs far more room than r suggests.
    const Pts local{{0, r},
                    {-0.75 * r, 0.65 * r},
                    {-r, -0.1 * r},
                    {-0.7 * r, -0.95 * r},
                    {0, -1.6 * r},
                    {0.75 * r, -2.1 * r},
                    {0.55 * r, -1.35 * r},
                    {0.95 * r, -0.5 * r},
                    {0.75 * r, 0.6 * r}};
    Pts p;
    // The outline points up, which is -kPi / 2, so the extra quarter turn makes angle 0 point
    // right. The tip itself ends up about 20 degrees off `angle` because of its sideways curl.
    for (Pt q : local) p.push_back(rotate(c + q, c, angle + kPi / 2));
    return blobShape(p);
}

void paisley(Sketch& s, Random&, Pt c, double r, double angle) {
    s.draw(paisleyShape(c, r, angle));
    // The inner drop reaches 0.72 * 2.23 * r, about 1.6 * r, so rays of length 2 * r run past its
    // edge everywhere and the clip trims them.
    s.draw(paisleyShape(c, r * 0.72, angle), [&] { s.rays(c, 12, 0, r * 2, angle); });
    blossom(s, c, r * 0.35, 6, PetalStyle::Round, angle);
}

void paisleyField(Sketch& s, Random& rnd) {
    s.pen(4);
    const Pts where{{250, 250}, {720, 260}, {260, 720}, {730, 730}, {500, 500}};
    // The fifth drop is smaller because it sits between the other four. Each angle is 1.6 beyond
    // the last, roughly a quarter turn, so the tips wheel round the page.
    for (size_t i = 0; i < where.size(); ++i)
        paisley(s, rnd, where[i], i == 4 ? 110 : 130, 0.8 + 1.6 * i);
    for (Pt p : Pts{{500, 110}, {110, 500}, {890, 500}, {500, 890}})
        blossom(s, p, 70, 8, PetalStyle::Pointed);
}

void truchet(Sketch& s, Random& rnd) {
    s.pen(4.2);
    const double step = 125;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const double x = col * step, y = row * step;
            // Both choices join the midpoints of the tile's sides with two quarter circles around
            // opposite corners. An arc therefore meets its neighbour's arc whatever was picked
            // there. The radius must stay step / 2 for that to hold.
            if (rnd.below(2)) {
                s.arc({x, y}, step / 2, 0, kPi / 2);
                s.arc({x + step, y + step}, step / 2, kPi, kPi * 1.5);
            } else {
                s.arc({x + step, y}, step / 2, kPi / 2, kPi);
                s.arc({x, y + step}, step / 2, kPi * 1.5, kPi * 2);
            }
        }
    // Eight tiles have nine corner lines, hence <= 8. A radius of 22 stays well short of the arcs,
    // which run 62.5 from the corners.
    for (int row = 0; row <= 8; ++row)
        for (int col = 0; col <= 8; ++col) s.circle({col * step, row * step}, 22);
}

void twistedSquares(Sketch& s, Random&) {
    s.pen(4);
    for (int q = 0; q < 4; ++q) {
        const Pt c{250.0 + 500 * (q % 2), 250.0 + 500 * (q / 2)};
        double r = 340;
        for (int k = 0; k < 9; ++k) {
            // Starting at kPi / 4 the first square is upright with half a side of about 240, so it
            // fits its quarter of the page. A square turned by 0.16 would touch the one around it
            // at 0.87 of its size; shrinking to 0.8 keeps them apart. The sign mirrors the twist
            // between left and right.
            s.outline(polygonShape(regular(c, r, 4, kPi / 4 + (q % 2 ? -1 : 1) * k * 0.16)));
            r *= 0.8;
        }
        s.rays(c, 4, 0, 350, kPi / 4);
    }
}

void lotusMandala(Sketch& s, Random&) {
    s.pen(4);
    s.draw(starShape(kCentre, 495, 400, 24));
    ring(s, kCentre, 330, 420, 24, RingKind::Scallop);
    ring(s, kCentre, 260, 360, 12, RingKind::Lens);
    ring(s, kCentre, 240, 340, 12, RingKind::Petal, kPi / 12);
    ring(s, kCentre, 180, 250, 36, RingKind::Segment);
    blossom(s, kCentre, 180, 8, PetalStyle::Double, 0);
    for (Pt p : Pts{{60, 60}, {940, 60}, {60, 940}, {940, 940}}) s.draw(starShape(p, 80, 30, 8));
}

void seigaiha(Sketch& s, Random&) {
    s.pen(4);
    const double r = 150;
    for (int row = 0; row < 17; ++row) {
        // Rows are only half a radius apart and go from top to bottom, so each row hides the lower
        // part of the one above and leaves scales. Reversing the loop would turn the overlap
        // round. Row 14 is centred at 1090, below the page, yet still reaches up to 940.
        const double y = row * r * 0.5 + 40;
        for (int k = -1; k < 5; ++k) {
            const Pt c{k * 2 * r + (row % 2 ? r : 0), y};
            s.draw(circleShape(c, r), [&] { s.concentric(c, r * 0.38, r * 0.3, 2); });
        }
    }
}

void starMandala(Sketch& s, Random&) {
    s.pen(4);
    cornerFans(s, 160, 2);
    s.draw(starShape(kCentre, 480, 360, 16));
    // The 16-pointed star has its notches kPi / 16 from its points, so this turn sets the eight
    // tips, at radius 420, over every other notch at radius 360.
    s.draw(starShape(kCentre, 420, 300, 8, -kPi / 2 + kPi / 16));
    ring(s, kCentre, 240, 320, 16, RingKind::Bead);
    s.draw(starShape(kCentre, 250, 150, 8));
    ring(s, kCentre, 100, 160, 8, RingKind::Lens, kPi / 8);
    s.draw(starShape(kCentre, 100, 55, 8));
    s.circle(kCentre, 36);
}

void roseWindow(Sketch& s, Random&) {
    s.pen(4.5);
    s.draw(circleShape(kCentre, 470), [&] {
        s.rays(kCentre, 16, 0, 480);
        // The half step centres each circle between two spokes. With radius 50 at distance 400
        // they span 350 to 450, clear of the line at 330 and the rim at 470.
        for (int i = 0; i < 16; ++i) s.circle(polar(kCentre, 400, 2 * kPi * (i + 0.5) / 16), 50);
        s.outline(circleShape(kCentre, 330));
    });
    s.draw(circleShape(kCentre, 260), [&] {
        // Centres 130 out with radius 130 make every circle pass through the middle and touch the
        // rim at 260. They are only outlined, so the crossings stay visible.
        for (int i = 0; i < 8; ++i)
            s.outline(circleShape(polar(kCentre, 130, 2 * kPi * i / 8), 130));
    });
    s.circle(kCentre, 70);
}

void triangleGrid(Sketch& s, Random& rnd) {
    s.pen(4);
    const double side = 160, h = side * std::sqrt(3.0) / 2;
    for (int row = -1; row < 9; ++row)
        for (int k = -1; k < 9; ++k) {
            const double x = k * side + (row % 2 ? side / 2 : 0), y = row * h;
            // One upward and one downward triangle make a slanted tile, and side by side these
            // tiles fill the row. Shifting odd rows by half a side brings the corners of
            // neighbouring rows together.
            const Pts up{{x, y + h}, {x + side / 2, y}, {x + side, y + h}};
            const Pts down{{x + side / 2, y}, {x + side * 1.5, y}, {x + side, y + h}};
            s.draw(polygonShape(up));
            s.draw(polygonShape(down));
            if (rnd.below(3) == 0) s.circle({x + side / 2, y + h * 0.62}, h * 0.24);
            if (rnd.below(3) == 0) s.circle({x + side, y + h * 0.33}, h * 0.22);
        }
}

// Seeds of a sunflower head: circles on the golden-angle spiral, growing outward.
void phyllotaxis(Sketch& s, Random&) {
    s.pen(4);
    const double golden = kPi * (3 - std::sqrt(5.0));
    // Counting down draws the outer seeds first, so inner ones lie on top where they overlap. It
    // stops at 1 because seed 0 would sit on the centre, which gets its own circle.
    for (int i = 150; i >= 1; --i) {
        // The square root gives each seed the same share of area, so the head is evenly dense.
        // Seed 1 is 38 from the centre and seed 150 about 465.
        const double r = 38 * std::sqrt(double(i));
        s.circle(polar(kCentre, r, i * golden), 10 + 2.2 * std::sqrt(double(i)));
    }
    s.circle(kCentre, 30);
}

void grandPaisley(Sketch& s, Random& rnd) {
    s.pen(4);
    const Pt c{420, 600};
    // Size and angle are fitted to the page: the outline's tip point lands near (988, 246), so a
    // larger r or another angle can push it over the edge.
    s.draw(paisleyShape(c, 300, -0.9));
    s.draw(paisleyShape(c, 240, -0.9), [&] { ring(s, c, 160, 240, 18, RingKind::Segment); });
    ring(s, c, 110, 170, 12, RingKind::Drop);
    blossom(s, c, 110, 8, PetalStyle::Double);
    for (Pt p : Pts{{850, 150}, {850, 850}, {150, 150}}) paisley(s, rnd, p, 60, rnd.range(0, 6));
}

// True when a line through p in direction a keeps clear of every earlier crossing and of the
// rims of the circles, so no crossing of three lines or a line grazing a rim leaves a sliver.
bool clearLine(Pt p, double a, const std::vector<std::pair<Pt, double>>& lines,
               const std::vector<std::pair<Pt, double>>& circles, std::vector<Pt>& crossings) {
    const Pt d{std::cos(a), std::sin(a)};
    std::vector<Pt> found;
    for (const auto& [q, b] : lines) {
        const Pt e{std::cos(b), std::sin(b)};
        const double det = d.x * e.y - d.y * e.x;
        // For unit directions det is the sine of the angle between the lines, so 0.17 refuses
        // anything under about 10 degrees. It also keeps the division below away from zero.
        if (std::abs(det) < 0.17) return false;  // nearly parallel: a long thin wedge
        const Pt w = q - p;
        const double t = (w.x * e.y - w.y * e.x) / det;
        const Pt x = p + d * t;
        // Crossings more than 20 outside the page do not matter. Those left that lie within 40 of
        // the edge, on either side, would cut a tiny corner at the frame: x = 1030 is skipped,
        // 1010 rejects the line, 500 is kept.
        if (x.x < -20 || x.x > 1020 || x.y < -20 || x.y > 1020) continue;
        if (x.x < 40 || x.x > 960 || x.y < 40 || x.y > 960) return false;
        found.push_back(x);
    }
    for (double edge : {0.0, 1000.0}) {  // where the line meets the frame
        // Solves for the point where the line reaches each edge; the test avoids dividing by zero
        // when it runs parallel to that edge. Points beyond the page are removed next.
        if (std::abs(d.x) > 1e-6) found.push_back(p + d * ((edge - p.x) / d.x));
        if (std::abs(d.y) > 1e-6) found.push_back(p + d * ((edge - p.y) / d.y));
    }
    std::erase_if(found, [&](Pt x) {  // off the page, or hidden under a circle's paper
        if (x.x < -1 || x.x > 1001 || x.y < -1 || x.y > 1001) return true;
        // Only points deeper than 35 inside a circle are dropped. Those nearer the rim must
        // survive so that the rim test further down can reject the line.
        for (const auto& [c, r] : circles)
            if (length(x - c) < r - 35) return true;
        return false;
    });
    for (Pt x : found)
        for (Pt c : crossings)
            if (length(c - x) < 45) return false;
    for (const auto& [c, r] : circles) {
        const Pt w = c - p;
        // The cross product with a unit direction is the distance from the circle's centre to the
        // line. For radius 130 a distance between 95 and 165 is refused: the line would graze the
        // rim or cut off a thin cap.
        const double dist = std::abs(w.x * d.y - w.y * d.x);
        if (std::abs(dist - r) < 35) return false;
        for (Pt x : found)
            if (std::abs(length(x - c) - r) < 35) return false;
    }
    // Recorded only once every test has passed, so a refused line leaves no trace in the list the
    // next candidates are checked against.
    crossings.insert(crossings.end(), found.begin(), found.end());
    return true;
}

void mosaic(Sketch& s, Random& rnd) {
    s.pen(4.5);
    const std::vector<std::pair<Pt, double>> circles{{kCentre, 130},     {{230, 250}, 95},
                                                     {{770, 260}, 80},   {{250, 760}, 80},
                                                     {{760, 750}, 100}};
    std::vector<std::pair<Pt, double>> lines;
    std::vector<Pt> crossings;
    // Later lines get harder to place, so the number of tries is capped and the picture may end
    // with fewer than 15 lines.
    for (int tries = 0; tries < 4000 && lines.size() < 15; ++tries) {
        const double a = rnd.range(0, kPi);
        const Pt through = kCentre + Pt{rnd.range(-330, 330), rnd.range(-330, 330)};
        if (clearLine(through, a, lines, circles, crossings)) lines.push_back({through, a});
    }
    // 1500 each way is longer than the page diagonal of about 1414, so the line crosses the whole
    // page from any starting point on it.
    for (const auto& [p, a] : lines) s.line(polar(p, 1500, a), polar(p, -1500, a));
    for (const auto& [c, r] : circles) s.draw(circleShape(c, r), [&] { s.circle(c, r * 0.5); });
}

void artDecoFans(Sketch& s, Random&) {
    s.pen(4);
    const double r = 170;
    for (int row = 0; row < 8; ++row)
        for (int k = -1; k < 5; ++k) {
            // Rows are 127.5 apart but the fans are 170 high, so each row covers the foot of the
            // one above, with odd rows shifted by one radius.
            const Pt c{k * 2 * r + (row % 2 ? r : 0), row * r * 0.75 + 130};
            s.draw(
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x, c.y);
                    cairo_arc(cr, c.x, c.y, r, kPi, 2 * kPi);
                    cairo_close_path(cr);
                },
                [&] {
                    s.rays(c, 14, r * 0.3, r, 0);
                    s.outline(circleShape(c, r * 0.62));
                });
        }
}

void flowerOfLife(Sketch& s, Random&) {
    s.pen(4);
    const double r = 130;
    s.outline(circleShape(kCentre, 3 * r + 60));
    s.draw(circleShape(kCentre, 3 * r), [&] {
        for (int q = -4; q <= 4; ++q)
            for (int t = -4; t <= 4; ++t) {
                const Pt p = kCentre + Pt{r * (q + t * 0.5), r * t * std::sqrt(3.0) / 2};
                // Centres lie on a triangular grid with spacing r, so each circle runs through its
                // neighbours' centres. The limit keeps 19 of them, and the extra 1 saves those
                // exactly 2 * r away from rounding. Their far sides reach 3 * r, the clipping rim.
                if (length(p - kCentre) <= 2 * r + 1) s.outline(circleShape(p, r));
            }
    });
    ring(s, kCentre, 3 * r + 60, 3 * r + 110, 24, RingKind::Bead);
    cornerFans(s, 150, 3);
}

void heartMandala(Sketch& s, Random&) {
    s.pen(4);
    s.draw(circleShape(kCentre, 470));
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        // Each heart is built upright in its place and then turned about that same point. At the
        // top of the ring the turn comes to a full circle, so that heart stays upright and the
        // others follow round.
        s.turned(polar(kCentre, 320, a), a + kPi / 2,
                 [&] { s.draw(heartShape(polar(kCentre, 320, a), 120)); });
    }
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 8;
        s.draw(lensShape(polar(kCentre, 170, a), polar(kCentre, 460, a), 36));
    }
    s.draw(heartShape(kCentre, 180), [&] { s.concentric(kCentre + Pt{0, 20}, 60, 60, 3); });
    for (Pt p : Pts{{70, 70}, {930, 70}, {70, 930}, {930, 930}}) s.draw(heartShape(p, 55));
}

}  // namespace

std::vector<DrawFn> artPictures() {
    // Only functions taking just a sketch and a random source fit here. Those that need no
    // randomness still accept it, unnamed, while helpers with further parameters stay out.
    return {mandalaPetals,  gothicWindow, hexTessellation, spiralSwirl, paisleyField, truchet,
            twistedSquares, lotusMandala, seigaiha,        starMandala, roseWindow,   triangleGrid,
            phyllotaxis,    grandPaisley, mosaic,          artDecoFans, flowerOfLife, heartMandala};
}

}  // namespace picturegen
