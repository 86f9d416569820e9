// Scenery: landscapes with sky, hills, water and trees.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// A wavy line right across the page at height y.
void waveLine(Sketch& s, double y, double amplitude, double period, double phase = 0) {
    // Points lie half a period apart, so the sine only flips its sign from one to the next, and
    // s.curve gets a crest and a trough in turn. As the x values are fixed, phase changes the
    // height as well: with period 160 the first point is sin(-pi/2 + phase), so phase 0 swings the
    // full amplitude and phase 1 only about 0.54 of it.
    Pts p;
    // The last point falls at or before 1040: period 160 ends at 1000, but period 200 would end at
    // 960, so work out the last step before passing a longer period.
    for (double x = -40; x <= 1040; x += period / 2)
        p.push_back({x, y + amplitude * std::sin((x / period) * 2 * kPi + phase)});
    s.curve(p);
}

// Painted from back to front, as later shapes lie over earlier ones: sky, peaks, far shore, water,
// then the near bank, trees and boat.
void mountainLake(Sketch& s, Random&) {
    s.pen(4.2);
    sun(s, {500, 230}, 80, 12, false);
    cloud(s, {180, 140}, 240, 90);
    cloud(s, {820, 120}, 220, 80);
    s.polygon(
        {{-40, 620}, {250, 250}, {420, 470}, {560, 300}, {820, 200}, {1040, 520}, {1040, 620}});
    s.polygon({{170, 350}, {250, 250}, {330, 350}, {290, 330}, {250, 370}, {210, 330}});
    s.polygon({{740, 300}, {820, 200}, {900, 310}, {850, 290}, {820, 330}, {780, 290}});
    s.blob({{-60, 700}, {-40, 560}, {300, 520}, {600, 580}, {1060, 540}, {1060, 700}});
    s.rect(-10, 640, 1020, 400);
    for (int k = 0; k < 4; ++k) waveLine(s, 690 + k * 70, 10, 160, k);
    s.blob({{-60, 1060}, {-40, 880}, {250, 840}, {500, 900}, {520, 1060}});
    for (int i = 0; i < 3; ++i) tree(s, {60.0 + i * 110, 900 - i * 15.0}, 300 - i * 30, 1);
    for (int i = 0; i < 2; ++i) tree(s, {700.0 + i * 150, 640}, 200, 2);
    s.polygon({{560, 800}, {760, 800}, {720, 850}, {600, 850}});
    s.line({660, 800}, {660, 700});
    s.polygon({{665, 705}, {740, 780}, {665, 780}});
}

void beach(Sketch& s, Random&) {
    s.pen(4.2);
    sun(s, {780, 200}, 90, 14, true);
    cloud(s, {250, 140}, 260, 100);
    bird(s, {520, 120}, 40);
    bird(s, {620, 180}, 32);
    s.rect(-10, 520, 1020, 600);
    for (int k = 0; k < 3; ++k) waveLine(s, 570 + k * 60, 12, 140, k * 1.3);
    s.blob({{-60, 1060}, {-40, 760}, {300, 720}, {700, 760}, {1060, 700}, {1060, 1060}});
    s.polygon({{560, 520}, {700, 520}, {680, 560}, {580, 560}});
    s.line({630, 520}, {630, 420});
    s.polygon({{635, 425}, {690, 510}, {635, 510}});
    s.draw(bandShape({{220, 900}, {200, 700}, {250, 450}}, 30, 20), [&] {
        // These lines run from x 150 to 300, past both sides of the trunk's path, which stays
        // between 200 and 250.
        for (double y = 480; y < 920; y += 60) s.line({150, y + 20}, {300, y});
    });
    for (int i = 0; i < 6; ++i) {
        // The 0.2 taken off here is added back below, so the leaves point at -pi + i*pi/5, plus
        // 0.3 for the first three and minus 0.3 for the rest: about -2.84, -2.21, -1.58, -1.56,
        // -0.93 and -0.30. Negative angles point up, as y grows downwards.
        const double a = -kPi + i * kPi / 5 - 0.2;
        leaf(s, {250, 440}, polar({250, 440}, 200, a + (i < 3 ? 0.3 : -0.3) + 0.2), 40, 3);
    }
    // Drawn after the leaves to cover the point (250, 440) where they all start.
    s.circle({250, 450}, 34);
    s.draw(circleShape({720, 880}, 70), [&] { s.rays({720, 880}, 6, 0, 80); });
    s.draw(starShape({520, 930}, 55, 24, 5));
    s.ellipse({880, 800}, 50, 30);
    s.draw(polygonShape({{350, 860}, {450, 780}, {480, 880}}));
}

void countryside(Sketch& s, Random&) {
    s.pen(4.2);
    sun(s, {150, 150}, 80, 12, true);
    cloud(s, {560, 120}, 240, 90);
    bird(s, {820, 130}, 40);
    bird(s, {900, 200}, 30);
    // Far hills, then the near fields; the road winds over the fields up to the door.
    s.blob({{-60, 640}, {-40, 470}, {250, 400}, {520, 470}, {800, 420}, {1060, 460}, {1060, 640}});
    tree(s, {250, 430}, 200, 0);
    tree(s, {90, 470}, 150, 1);
    house(s, {720, 500}, 180, 130);
    tree(s, {900, 480}, 200, 2);
    s.draw(blobShape({{-60, 1060}, {-50, 560}, {250, 520}, {560, 580}, {620, 1060}}), [&] {
        for (int k = 0; k < 5; ++k)
            s.curve({{-50, 620.0 + k * 85}, {250, 590.0 + k * 95}, {620, 650.0 + k * 95}});
    });
    s.draw(blobShape({{380, 1060}, {420, 560}, {760, 520}, {1060, 560}, {1060, 1060}}), [&] {
        for (int k = 0; k < 6; ++k) s.line({560.0 + k * 110, 1060}, {700.0 + k * 60, 520});
    });
    // The last point sits close to the position given to the house, (720, 500), so moving the
    // house means moving the end of the road.
    s.draw(bandShape({{400, 1060}, {520, 850}, {680, 680}, {722, 505}}, 95, 16));
    // A fence along the near field, its rails resting on the posts.
    for (int k = 0; k < 2; ++k) s.rect(812, 760.0 + k * 60, 210, 16, 4);
    for (int k = 0; k < 3; ++k) s.rect(800.0 + k * 75, 730, 26, 150, 6);
    s.draw(blobShape({{-40, 1040}, {-30, 840}, {150, 810}, {300, 860}, {340, 1040}}));
    for (int i = 0; i < 4; ++i)
        blossom(s, {50.0 + i * 70, 910 + (i % 2) * 55.0}, 38, 5, PetalStyle::Round, i);
    grass(s, 990, 380, 480, 40);
}

void forestRiver(Sketch& s, Random&) {
    s.pen(4.2);
    s.draw(crescentShape({800, 150}, 90, 60));
    for (Pt p : Pts{{120, 100}, {300, 180}, {480, 90}, {620, 220}, {920, 320}})
        s.draw(starShape(p, 34, 15, 5));
    s.polygon(
        {{-40, 480}, {200, 300}, {420, 460}, {650, 320}, {1040, 470}, {1040, 520}, {-40, 520}});
    s.draw(polygonShape({{430, 1010}, {480, 520}, {560, 520}, {720, 1010}}), [&] {
        for (int k = 0; k < 6; ++k) waveLine(s, 560 + k * 75, 8, 90, k);
    });
    for (int i = 0; i < 4; ++i) tree(s, {60.0 + i * 105, 600 + i * 80.0}, 300 + i * 30, 1);
    for (int i = 0; i < 3; ++i)
        tree(s, {700.0 + i * 120, 580 + i * 120.0}, 320 + i * 30, i % 2 ? 1 : 0);
    s.draw(circleShape({420, 960}, 60), [&] {});
    s.ellipse({850, 950}, 70, 30);
}

void lighthouse(Sketch& s, Random&) {
    s.pen(4.2);
    for (int k = 0; k < 3; ++k) {
        // The beams are centred on -0.35, 0 and 0.35 and reach 0.12 to either side, which leaves
        // gaps of 0.11. Their shared tip (560, 230) lies inside the lamp room drawn further down,
        // which covers it.
        const double a = -0.35 + k * 0.35;
        s.polygon({{560, 230}, polar({560, 230}, 600, a - 0.12), polar({560, 230}, 600, a + 0.12)});
    }
    cloud(s, {200, 140}, 260, 100);
    bird(s, {250, 330}, 40);
    bird(s, {380, 260}, 30);
    s.rect(-10, 620, 1020, 420);
    for (int k = 0; k < 4; ++k) waveLine(s, 680 + k * 80, 14, 150, k * 1.7);
    s.blob({{350, 1060}, {420, 700}, {600, 600}, {860, 640}, {1060, 560}, {1060, 1060}});
    s.draw(polygonShape({{500, 680}, {520, 300}, {600, 300}, {620, 680}}), [&] {
        for (double y : {380.0, 460.0, 540.0, 620.0}) s.line({480, y}, {640, y});
    });
    // Laid over the top of the tower, which ends at y 300, while the lamp room stands on its upper
    // edge at 280.
    s.rect(490, 280, 140, 30, 6);
    s.draw(rectShape(515, 200, 90, 80), [&] { s.grid(45, 0, {560, 240}, 100); });
    s.polygon({{500, 205}, {560, 140}, {620, 205}});
    s.rect(540, 560, 40, 80, 18);
    s.polygon({{80, 620}, {260, 620}, {230, 680}, {110, 680}});
    s.line({170, 620}, {170, 480});
    s.polygon({{175, 485}, {250, 600}, {175, 600}});
    s.draw(polygonShape({{700, 700}, {780, 640}, {860, 700}, {860, 800}, {700, 800}}));
}

}  // namespace

// The position gives the picture number, so lighthouse is scenery_5. A new drawing goes at the
// end, and appears only once the last number in catalogue() is raised.
std::vector<DrawFn> sceneryPictures() {
    return {mountainLake, beach, countryside, forestRiver, lighthouse};
}

}  // namespace picturegen
