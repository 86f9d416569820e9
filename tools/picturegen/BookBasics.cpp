// Basics: bold, simple shapes with few, large regions.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// Draws from back to front: stem, leaf, then the blossom over the stem's upper end. The stem
// starts 10 below `ground`, which hides its cut end when ground is the page bottom at 1000. The
// leaf leaves at 30 percent of the height and ends at 55 percent. For a head at (150, 820) it runs
// from (154, 946) to (210, 901).
void flowerOnStem(Sketch& s, Pt head, double ground, double r) {
    stem(s, {{head.x, ground + 10}, {head.x + 6, (head.y + ground) / 2}, head}, 7);
    leaf(s, {head.x + 4, ground - (ground - head.y) * 0.3},
         {head.x + 60, ground - (ground - head.y) * 0.55}, 16);
    blossom(s, head, r, 5, PetalStyle::Round);
}

void houseScene(Sketch& s, Random&) {
    s.pen(4.5);
    s.curve({{-20, 760}, {300, 740}, {700, 770}, {1020, 745}});
    sun(s, {170, 170}, 85, 12, true);
    cloud(s, {560, 150}, 230, 110);
    cloud(s, {840, 260}, 180, 90);
    // The path starts at 760 and the house stands at 770, so drawing the path first tucks its
    // upper end behind the house. Its lower end runs off the page.
    s.draw(polygonShape({{430, 1010}, {470, 760}, {530, 760}, {600, 1010}}));
    house(s, {500, 770}, 380, 300);
    tree(s, {860, 800}, 360, 0);
    for (Pt p : Pts{{820, 560}, {900, 620}, {850, 680}}) s.circle(p, 22);
    flowerOnStem(s, {150, 820}, 1000, 55);
    flowerOnStem(s, {270, 880}, 1000, 45);
}

void sunAndRainbow(Sketch& s, Random&) {
    s.pen(4.5);
    const Pt centre{430, 800};
    // Upper half circles only, since kPi to 2 * kPi passes over the top. Their feet end at y 800,
    // where the hills and clouds drawn afterwards cover them.
    for (double r : {400.0, 340.0, 280.0, 220.0}) s.arc(centre, r, kPi, 2 * kPi);
    s.blob({{-60, 1060}, {-40, 780}, {150, 720}, {330, 790}, {420, 1060}});
    s.blob({{560, 1060}, {600, 800}, {780, 690}, {1000, 760}, {1080, 1060}});
    s.curve({{-20, 900}, {300, 880}, {600, 930}, {1020, 890}});
    cloud(s, {120, 760}, 200, 100);
    cloud(s, {760, 780}, 210, 100);
    sun(s, {810, 200}, 110, 14, true);
    bird(s, {200, 200}, 45);
    bird(s, {330, 280}, 35);
    for (int i = 0; i < 4; ++i) blossom(s, {140.0 + 230 * i, 960}, 32, 5, PetalStyle::Round, i);
}

void appleTree(Sketch& s, Random& rnd) {
    s.pen(4.5);
    s.draw(bandShape({{500, 900}, {490, 720}, {500, 560}}, 55, 38));
    s.draw(cloudShape({500, 390}, 330, 260, 11, 0.14));
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * kPi * i / 9 + 0.2;
        // Odd and even apples alternate between 200 and 140 from the crown's centre, which spreads
        // them over two rings inside the 330 by 260 crown.
        const Pt p = polar({500, 390}, 140 + 60 * (i % 2), a);
        s.circle(p, 28 + rnd.range(0, 6));
        s.line(p + Pt{0, -26}, p + Pt{6, -44});
    }
    s.curve({{-20, 880}, {250, 860}, {750, 900}, {1020, 870}});
    // One stretch of fence on each side of the trunk. The rails come first and the pickets over
    // them; the rails start 20 before the first picket and end about 26 past the last.
    for (int side : {0, 1}) {
        const double x0 = side ? 720 : 20;
        s.rect(x0 - 20, 760, 300, 24);
        s.rect(x0 - 20, 820, 300, 24);
        for (int k = 0; k < 4; ++k) {
            const double x = x0 + k * 70;
            s.polygon({{x, 900}, {x, 720}, {x + 22, 695}, {x + 44, 720}, {x + 44, 900}});
        }
    }
    s.circle({380, 950}, 30);
    s.circle({640, 960}, 26);
    bird(s, {140, 160}, 45);
}

void fishScene(Sketch& s, Random&) {
    s.pen(4.5);
    s.blob(
        {{-20, 900}, {200, 870}, {500, 905}, {800, 865}, {1020, 890}, {1020, 1020}, {-20, 1020}});
    for (double x : {120.0, 840.0, 900.0}) {
        stem(s, {{x, 960}, {x - 30, 800}, {x + 25, 650}, {x - 10, 520}}, 16);
    }
    s.ellipse({330, 950}, 50, 28);
    s.ellipse({620, 960}, 40, 24);
    const Pt c{480, 470};
    // Tail and fins go before the body so that the body's outline covers where they join.
    s.polygon({{700, 470}, {880, 320}, {840, 470}, {880, 620}});
    s.draw(blobShape({{460, 300}, {560, 210}, {610, 320}}));
    s.draw(blobShape({{430, 620}, {520, 720}, {560, 610}}));
    s.draw(ellipseShape(c, 280, 180), [&] {
        // The stripes run from 250 to 690 although the body only spans 290 to 650, so the clip
        // ends them exactly on its outline.
        for (double x : {420.0, 520.0, 620.0}) s.curve({{x, 250}, {x - 30, 470}, {x, 690}});
        for (double y : {330.0, 400.0}) s.curve({{640, y}, {700, y + 10}, {780, y + 20}});
    });
    s.arc({330, 470}, 130, -0.9, 0.9);
    s.circle({300, 420}, 42);
    s.circle({290, 415}, 18);
    s.ellipse({470, 540}, 60, 35, 0.4);
    // The radius follows the height on the page: a bubble at y 300 gets 60 and one at y 90 gets
    // 25, so moving a bubble also resizes it.
    for (Pt p : Pts{{160, 300}, {120, 200}, {170, 100}, {760, 160}, {700, 90}})
        s.circle(p, p.y / 6 + 10);
    for (Pt p : Pts{{740, 760}, {260, 800}}) {
        s.polygon({p + Pt{60, 0}, p + Pt{100, -30}, p + Pt{100, 30}});
        s.draw(ellipseShape(p, 70, 40), [&] { s.line(p + Pt{20, -45}, p + Pt{20, 45}); });
        s.circle(p + Pt{-35, -5}, 11);
    }
    s.draw(blobShape({{420, 1000}, {470, 900}, {520, 880}, {570, 900}, {620, 1000}}), [&] {
        for (double x : {470.0, 520.0, 570.0}) s.line({520, 1010}, {x, 860});
    });
}

void starryNight(Sketch& s, Random&) {
    s.pen(4.5);
    const Pt c{500, 560};
    s.draw(starShape(c, 320, 135, 5), [&] {
        // Even steps go to the tips at 320 and odd ones to the notches at 135, starting straight
        // up. These numbers must match the star's own, or the facets miss its corners.
        for (int i = 0; i < 10; ++i) s.line(c, polar(c, i % 2 ? 135 : 320, -kPi / 2 + kPi * i / 5));
    });
    s.draw(starShape(c, 110, 48, 5));
    s.draw(crescentShape({180, 190}, 115, 85));
    const Pt planet{820, 180};
    // Gives a point on the same tilted ellipse that is drawn behind the planet; centre, radii and
    // the -0.3 tilt have to agree with it.
    auto ringAt = [&](double a) {
        return rotate(planet + Pt{160 * std::cos(a), 40 * std::sin(a)}, planet, -0.3);
    };
    s.draw(ellipseShape(planet, 160, 40, -0.3));
    s.draw(circleShape(planet, 90), [&] {
        s.curve({{720, 150}, {820, 130}, {920, 160}});
        s.curve({{720, 215}, {820, 200}, {920, 225}});
    });
    Pts front;
    // Angles 0 to kPi are the lower half, as y grows downward. Redrawing it after the planet makes
    // the ring pass behind the planet above and in front of it below.
    for (int i = 0; i <= 24; ++i) front.push_back(ringAt(kPi * i / 24));
    s.polyline(front);
    const Pts stars{{100, 420}, {880, 440}, {150, 700}, {860, 720}, {110, 930},
                    {330, 920}, {560, 950}, {760, 910}, {930, 960}, {480, 120}};
    for (size_t i = 0; i < stars.size(); ++i)
        s.draw(starShape(stars[i], 50 + 12 * (i % 3), 22 + 5 * (i % 3), 5, -kPi / 2 + 0.15 * i));
    cloud(s, {320, 330}, 150, 70);
    cloud(s, {700, 330}, 150, 70);
}

void hearts(Sketch& s, Random&) {
    s.pen(4.5);
    for (int i = 0; i < 3; ++i) {
        const Pt p{200.0 + 300 * i, 150.0 + 40 * (i % 2)};
        // The string begins inside the heart, 55 below its centre, and is drawn first, so the
        // heart hides its upper end.
        s.curve({p + Pt{0, 55}, p + Pt{-20, 200}, p + Pt{15, 330}});
        s.draw(heartShape(p, 75), [&] { s.hatch(-0.6, 45, p, 120); });
    }
    const Pt c{500, 600};
    s.draw(heartShape(c, 330));
    s.draw(heartShape(c + Pt{0, 20}, 220));
    s.draw(heartShape(c + Pt{0, 35}, 110));
    // The banner comes after the three nested hearts, so it runs across them; the closing row of
    // flowers sits below it.
    s.draw(polygonShape({{120, 560}, {880, 560}, {940, 620}, {880, 680}, {120, 680}, {60, 620}}),
           [&] {
               for (double x = 180; x < 860; x += 80) s.line({x, 560}, {x, 680});
           });
    for (int i = 0; i < 6; ++i) {
        const Pt p{100.0 + 160 * i, 920 - 30.0 * (i % 2)};
        blossom(s, p, 48, 5, PetalStyle::Heart, 0.3 * i, 0.3);
    }
}
}  // namespace

std::vector<DrawFn> basicsPictures() {
    return {houseScene, sunAndRainbow, appleTree, fishScene, starryNight, hearts};
}

}  // namespace picturegen
