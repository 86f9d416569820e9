// Exotic lands: domes, arches, pagodas and lanterns.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// An onion dome sitting on a drum of half-width w at y, with a finial on top.
void onionDome(Sketch& s, Pt base, double w, double h, bool stripes) {
    // Runs from the left foot over the tip to the right foot and is smoothed as an open curve, so
    // the closing edge along the base stays straight. The sides swell to 1.25 * w, so a dome is
    // wider than the drum it sits on.
    const Pts outline{{base.x - w, base.y},
                      {base.x - w * 1.25, base.y - h * 0.4},
                      {base.x - w * 0.7, base.y - h * 0.8},
                      {base.x, base.y - h},
                      {base.x + w * 0.7, base.y - h * 0.8},
                      {base.x + w * 1.25, base.y - h * 0.4},
                      {base.x + w, base.y}};
    s.line({base.x, base.y - h}, {base.x, base.y - h - 50});
    // The knob's top ends 67 above the tip, so a dome needs h + 67 of free space: one of height
    // 300 standing at 520 reaches up to 153.
    s.circle({base.x, base.y - h - 55}, 12);
    s.draw(polygonShape(smoothSamples(outline, 6)), [&] {
        if (!stripes) return;
        // The five seams start evenly across the base, widen a little with the bulge and meet at
        // the tip. They start 5 below the base so that the clip cuts them off cleanly.
        for (int k = -2; k <= 2; ++k)
            s.curve({{base.x + k * w * 0.5, base.y + 5},
                     {base.x + k * w * 0.55, base.y - h * 0.5},
                     {base.x, base.y - h}});
    });
}

// An arch-topped opening of width w whose straight sides end at y.
Shape archShape(double x, double y, double w, double bottom) {
    // The numbers are copied into the shape because it is used after this function has returned.
    // The half circle adds w / 2 above y: an opening 160 wide with y 700 peaks at 620.
    return [=](cairo_t* cr) {
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x, y);
        cairo_arc(cr, x + w / 2, y, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x + w, bottom);
        cairo_close_path(cr);
    };
}

void palace(Sketch& s, Random&) {
    s.pen(4.2);
    for (double x : {120.0, 880.0}) {
        s.draw(rectShape(x - 30, 300, 60, 560), [&] {
            // Lines across the full page are enough, since the clip leaves only the piece on the
            // tower. They fall at 380, 500, 620 and 740; 860 is the foot and is left out.
            for (double y = 380; y < 860; y += 120) s.line({0, y}, {1000, y});
        });
        onionDome(s, {x, 300}, 38, 90, false);
    }
    s.rect(200, 520, 600, 340);
    onionDome(s, {500, 520}, 170, 300, true);
    // The small domes share the roof line with the great one and follow it, so they stand in front
    // where they meet.
    for (double x : {260.0, 740.0}) onionDome(s, {x, 520}, 50, 100, false);
    s.draw(archShape(420, 700, 160, 860), [&] { s.grid(40, 0, {500, 780}, 120); });
    for (double x : {250.0, 620.0}) s.draw(archShape(x, 660, 130, 820));
    s.rect(-10, 860, 1020, 40);
    s.draw(rectShape(300, 900, 400, 140), [&] { s.hatch(0, 35, {500, 960}, 200); });
    sun(s, {880, 140}, 60, 12, false);
}

void pagoda(Sketch& s, Random&) {
    s.pen(4.2);
    for (int k = 0; k < 4; ++k) {
        // Each storey stands 160 above the last and is 40 less in w. A roof's top lies at y - 160,
        // exactly the next storey's floor, so the 160s must change together. The last roof ends at
        // 380 - 160 = 220, where the spire begins.
        const double y = 860 - k * 160.0, w = 260 - k * 40.0;
        s.draw(rectShape(500 - w * 0.6, y - 120, w * 1.2, 120), [&] {
            for (int i = -2; i <= 2; ++i)
                s.line({500 + i * w * 0.25, y - 130}, {500 + i * w * 0.25, y});
        });
        // The roof follows its storey and overlaps the upper part of the walls, hiding the square
        // top edge.
        s.polygon({{500 - w - 60, y - 100},
                   {500 - w, y - 130},
                   {500 - w * 0.7, y - 160},
                   {500 + w * 0.7, y - 160},
                   {500 + w, y - 130},
                   {500 + w + 60, y - 100},
                   {500 + w * 0.6, y - 120},
                   {500 - w * 0.6, y - 120}});
    }
    s.line({500, 220}, {500, 100});
    for (int i = 0; i < 4; ++i) s.circle({500, 200.0 - i * 30}, 16 - i * 2);
    s.rect(-10, 860, 1020, 40);
    s.draw(bandShape({{960, 880}, {900, 600}, {820, 380}}, 22, 12));
    // The x position doubles as the turn in radians, which gives the five blossoms different
    // angles without a table.
    for (Pt p : Pts{{820, 380}, {880, 480}, {900, 330}, {760, 460}, {950, 560}})
        blossom(s, p, 48, 5, PetalStyle::Heart, p.x);
    for (int k = 0; k < 4; ++k) s.circle({100.0 + k * 60, 950}, 26);
    s.draw(crescentShape({140, 150}, 80, 50));
}

void lanterns(Sketch& s, Random&) {
    s.pen(4.2);
    s.curve({{-20, 120}, {250, 230}, {500, 260}, {750, 230}, {1020, 120}});
    const double xs[] = {150, 330, 500, 670, 850};
    const double ys[] = {330, 420, 460, 420, 330};
    for (int i = 0; i < 5; ++i) {
        // The centre is one half-height below ys, so the lantern's top lands on ys, where its cord
        // ends. Changing rh means changing this 120 as well.
        const Pt c{xs[i], ys[i] + 120};
        const double rw = 95 - 10 * (i % 2), rh = 120;
        s.line({xs[i], ys[i] - 140}, {xs[i], ys[i]});
        // Three tassels spread slightly, from 25 apart at the top to 30 at the bottom. They start
        // under the lower cap, which is drawn afterwards.
        for (int k = 0; k < 3; ++k)
            s.line({xs[i] - 25 + k * 25, c.y + rh}, {xs[i] - 30 + k * 30, c.y + rh + 140});
        s.rect(xs[i] - 30, c.y + rh - 5, 60, 40, 6);
        s.draw(ellipseShape(c, rw, rh), [&] {
            for (int k = -2; k <= 2; ++k)
                s.outline(ellipseShape(c, std::abs(k) * rw * 0.4 + 4, rh * 1.2));
            s.line(c + Pt{-rw, 0}, c + Pt{rw, 0});
        });
        s.rect(xs[i] - 45, c.y - rh - 20, 90, 35, 8);
    }
}

void moorishArches(Sketch& s, Random&) {
    s.pen(4.2);
    for (int i = 0; i < 3; ++i) {
        // Arches are 280 wide and 300 apart, which leaves 20 between them; the first three stars
        // above, at 50, 350 and 650, are centred beside their left edges.
        const double x = 60 + i * 300.0;
        s.draw(archShape(x, 380, 280, 1010));
        s.draw(archShape(x + 40, 420, 200, 1010), [&] {
            // The farthest point of the inner arch is less than 400 from the grid's centre, so a
            // reach of 500 fills it at any tilt.
            s.grid(50, kPi / 4, {x + 140, 700}, 500);
        });
        s.rect(x + 10, 1010 - 60, 260, 60);
    }
    for (int i = 0; i < 4; ++i) s.draw(starShape({50.0 + i * 300, 200}, 70, 40, 8));
    for (int i = 0; i < 3; ++i) s.circle({210.0 + i * 300, 120}, 40);
    s.rect(-10, 0, 1020, 60);
}

void pyramids(Sketch& s, Random&) {
    s.pen(4.2);
    sun(s, {820, 170}, 90, 14, true);
    cloud(s, {250, 140}, 220, 80);
    s.draw(polygonShape({{80, 760}, {380, 320}, {680, 760}}), [&] {
        for (double y = 400; y < 760; y += 70) s.line({0, y}, {1000, y});
        // A slanted line from the apex to the base splits the triangle into a broad and a narrow
        // face, which makes it look solid.
        s.line({380, 320}, {460, 760});
    });
    s.draw(polygonShape({{520, 760}, {750, 420}, {980, 760}}), [&] {
        for (double y = 490; y < 760; y += 70) s.line({0, y}, {1000, y});
        s.line({750, 420}, {800, 760});
    });
    // The sand follows the pyramids, so it covers their bases at 760 wherever the dunes rise
    // higher.
    s.blob({{-60, 1060}, {-40, 740}, {300, 720}, {700, 780}, {1060, 730}, {1060, 1060}});
    s.draw(ellipseShape({650, 900}, 200, 50), [&] {
        s.curve({{470, 900}, {650, 880}, {830, 900}});
    });
    s.draw(bandShape({{180, 960}, {200, 800}, {160, 620}}, 24, 16), [&] {
        for (double y = 640; y < 960; y += 55) s.line({120, y + 15}, {260, y});
    });
    // Five fronds at steps of 45 degrees from left over the top to right. The circle drawn next
    // covers the point where they meet.
    for (int i = 0; i < 5; ++i)
        leaf(s, {160, 610}, polar({160, 610}, 170, -kPi + i * kPi / 4), 34, 2);
    s.circle({160, 612}, 30);
    bird(s, {560, 240}, 34);
}

void cathedral(Sketch& s, Random&) {
    s.pen(4.2);
    s.rect(-10, 900, 1020, 40);
    const double xs[] = {200, 500, 800};
    const double tops[] = {540, 380, 540};
    for (int i = 0; i < 3; ++i) {
        const double w = i == 1 ? 110 : 80;
        // The towers end at 900 on the ground line, so height is 900 minus the top. Dome height is
        // tied to w: the middle one rises 242 from 380 to 138, which leaves room for its finial.
        s.draw(rectShape(xs[i] - w, tops[i], 2 * w, 900 - tops[i]), [&] {
            for (double y = tops[i] + 90; y < 900; y += 110) s.line({0, y}, {1000, y});
        });
        s.draw(archShape(xs[i] - w * 0.4, tops[i] + 150, w * 0.8, tops[i] + 300));
        onionDome(s, {xs[i], tops[i]}, w, w * 2.2, true);
    }
    s.draw(archShape(440, 760, 120, 900), [&] { s.line({500, 600}, {500, 900}); });
    for (double x : {350.0, 650.0}) onionDome(s, {x, 720}, 40, 90, false);
    for (double x : {310.0, 650.0}) s.rect(x, 720, 80, 180);
    for (int k = 0; k < 5; ++k)
        s.draw(starShape({100.0 + k * 200, 90 + (k % 2) * 50.0}, 30, 13, 5));
}

}  // namespace

std::vector<DrawFn> exoticPictures() {
    return {palace, pagoda, lanterns, moorishArches, pyramids, cathedral};
}

}  // namespace picturegen
