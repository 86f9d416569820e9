// Flowers (both books): blossoms, bouquets, vases and leaves.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// A symmetric vase standing on base, with `bands` decorative bands clipped inside.
void vase(Sketch& s, Pt base, double w, double h, int bands, int pattern) {
    // The base point is the middle of the foot, and the shape rises to y - h. Each left-hand
    // outline point has a mirrored partner on the right; change them in pairs or the vase turns
    // lopsided.
    const double x = base.x, y = base.y;
    const Pts outline{{x - w * 0.28, y},           {x - w * 0.5, y - h * 0.35},
                      {x - w * 0.38, y - h * 0.7}, {x - w * 0.2, y - h * 0.86},
                      {x - w * 0.32, y - h},       {x + w * 0.32, y - h},
                      {x + w * 0.2, y - h * 0.86}, {x + w * 0.38, y - h * 0.7},
                      {x + w * 0.5, y - h * 0.35}, {x + w * 0.28, y}};
    s.draw(polygonShape(smoothSamplesClosed(outline)), [&] {
        for (int b = 1; b <= bands; ++b) {
            // Dividing by bands + 1 keeps bands off both foot and rim: three bands on a vase 400
            // high lie 100, 200 and 300 above the foot.
            const double by = y - h * b / (bands + 1.0);
            s.curve({{x - w, by}, {x, by + h * 0.04}, {x + w, by}});
        }
        // 1 gives a row of dots and 2 a zigzag; with other values the vase has only its bands.
        if (pattern == 1) {
            for (int k = 0; k < 5; ++k)
                s.circle({x - w * 0.3 + k * w * 0.15, y - h * 0.5}, w * 0.045);
        } else if (pattern == 2) {
            Pts zig;
            for (int k = 0; k <= 10; ++k)
                zig.push_back({x - w * 0.6 + k * w * 0.12, y - h * (k % 2 ? 0.42 : 0.56)});
            s.polyline(zig);
        }
    });
}

void pot(Sketch& s, Pt base, double w, double h) {
    s.draw(polygonShape({{base.x - w * 0.4, base.y},
                         {base.x - w * 0.5, base.y - h * 0.8},
                         {base.x + w * 0.5, base.y - h * 0.8},
                         {base.x + w * 0.4, base.y}}),
           [&] {
               s.curve({{base.x - w, base.y - h * 0.4},
                        {base.x, base.y - h * 0.3},
                        {base.x + w, base.y - h * 0.4}});
           });
    // The body stops at 80 percent of the height and the rim covers from 76 percent to the top.
    // The small overlap hides the body's upper edge, so the rim has to come second.
    s.rect(base.x - w * 0.58, base.y - h, w * 1.16, h * 0.24, 8);
}

void bigDaisy(Sketch& s, Random&) {
    s.pen(4.2);
    // The stem ends at 840, below the pot's upper edge, and the pot is drawn later, so the flower
    // seems to grow out of it. The blossom likewise covers the stem's other end.
    stem(s, {{500, 840}, {480, 650}, {510, 450}}, 14);
    leaf(s, {490, 720}, {250, 600}, 55, 3);
    leaf(s, {495, 640}, {760, 560}, 55, 3);
    pot(s, {500, 990}, 320, 200);
    blossom(s, {500, 360}, 300, 16, PetalStyle::Daisy, 0.1, 0.32);
    butterfly(s, {140, 160}, 70, -0.3);
    butterfly(s, {880, 820}, 60, 0.4);
}

void tulipTrio(Sketch& s, Random&) {
    s.pen(4.2);
    const double xs[] = {260, 500, 740};
    const double tops[] = {430, 330, 450};
    s.blob({{-60, 1080}, {-40, 850}, {300, 800}, {700, 830}, {1060, 800}, {1080, 1080}});
    // Stems and leaves get a loop of their own so that no leaf is painted over a tulip head, which
    // the next loop adds.
    for (int i = 0; i < 3; ++i) {
        stem(s, {{xs[i], 900}, {xs[i] + 10, (tops[i] + 900) / 2}, {xs[i], tops[i]}}, 11);
        leaf(s, {xs[i], 880}, {xs[i] + (i == 1 ? 150 : -150), 640}, 45, 2);
    }
    for (int i = 0; i < 3; ++i) tulip(s, {xs[i], tops[i] + 10}, 230, (i - 1) * 0.12);
    for (int i = 0; i < 5; ++i)
        blossom(s, {100.0 + 200 * i, 930 + 20.0 * (i % 2)}, 38, 6, PetalStyle::Round, i);
    butterfly(s, {830, 170}, 70, 0.3);
    sun(s, {140, 140}, 70, 10, false);
}

void sunflower(Sketch& s, Random&) {
    s.pen(4.2);
    stem(s, {{520, 1010}, {500, 800}, {520, 560}}, 18);
    leaf(s, {505, 860}, {230, 760}, 70, 3);
    leaf(s, {510, 760}, {820, 700}, 70, 3);
    const Pt c{500, 380};
    // Back row of petals: longer, and turned half a step so that the tips show between the front
    // petals drawn next.
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 18;
        s.draw(lensShape(polar(c, 150, a), polar(c, 330, a), 40));
    }
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * kPi * i / 18;
        s.draw(lensShape(polar(c, 140, a), polar(c, 300, a), 38));
    }
    // The disc's radius of 165 is larger than the 140 and 150 at which the petals begin, so it
    // covers their inner ends.
    s.draw(circleShape(c, 165), [&] {
        for (int k = 0; k < 3; ++k) s.outline(circleShape(c, 45 + 40 * k));
        s.rays(c, 16, 45, 170);
    });
    cloud(s, {150, 110}, 200, 90);
    bird(s, {850, 100}, 45);
}

void roseBouquet(Sketch& s, Random&) {
    s.pen(4.2);
    for (int i = 0; i < 5; ++i) {
        // The five leaves fan out around straight up, at most 0.9 to either side. They start 30
        // percent of the way along, which leaves the gathering point free for the wrapper.
        const double a = -kPi / 2 + (i - 2) * 0.45;
        const Pt tip = polar({500, 700}, 520, a);
        leaf(s, lerp({500, 700}, tip, 0.3), tip, 40, 2);
    }
    const Pts heads{{330, 330}, {500, 250}, {670, 330}, {410, 450}, {590, 450}};
    for (size_t i = 0; i < heads.size(); ++i) rose(s, heads[i], i < 3 ? 105 : 95);
    // Follows the roses so that the paper covers the lower flowers, and the bow then goes on top
    // of the paper.
    s.draw(polygonShape({{330, 540}, {670, 540}, {540, 960}, {460, 960}}), [&] {
        s.line({420, 540}, {490, 960});
        s.line({580, 540}, {510, 960});
    });
    s.draw(bandShape({{350, 700}, {500, 690}, {650, 700}}, 26, 26));
    s.ellipse({420, 770}, 70, 40, 0.5);
    s.ellipse({580, 770}, 70, 40, -0.5);
    s.circle({500, 700}, 32);
    for (Pt p : Pts{{120, 140}, {880, 160}, {130, 880}, {870, 860}})
        blossom(s, p, 55, 5, PetalStyle::Heart);
}

void mixedVase(Sketch& s, Random&) {
    s.pen(4.2);
    s.line({-10, 920}, {1010, 920});
    const Pt mouth{500, 560};
    const Pts heads{{260, 300}, {500, 190}, {740, 290}, {360, 430}, {640, 420}, {500, 360}};
    // Stems start 60 below the mouth, at y 620. The vase has its rim at 920 - 400 = 520 and is
    // drawn after the flowers, so the stem ends and leaf bases vanish into it.
    for (Pt h : heads) s.curve({mouth + Pt{0, 60}, lerp(mouth, h, 0.6) + Pt{0, -20}, h});
    leaf(s, {470, 540}, {150, 470}, 45, 2);
    leaf(s, {530, 540}, {860, 470}, 45, 2);
    blossom(s, heads[0], 100, 6, PetalStyle::Pointed, 0.2);
    blossom(s, heads[1], 110, 8, PetalStyle::Round);
    blossom(s, heads[2], 100, 5, PetalStyle::Heart, 0.3);
    blossom(s, heads[3], 85, 12, PetalStyle::Daisy, 0, 0.3);
    tulip(s, heads[4] + Pt{0, 60}, 150, 0.2);
    rose(s, heads[5], 80);
    vase(s, {500, 920}, 340, 400, 3, 1);
    s.rect(60, 800, 160, 120, 10);
    s.circle({140, 770}, 45);
    s.rect(800, 860, 140, 60, 8);
}

void wreath(Sketch& s, Random&) {
    s.pen(4.2);
    const Pt c{500, 480};
    s.outline(circleShape(c, 300));
    for (int i = 0; i < 20; ++i) {
        const double a = 2 * kPi * i / 20;
        const Pt base = polar(c, 300, a);
        // a + kPi / 2 runs along the ring. Taking 1.0 off tilts the even leaves outward, while
        // adding 2.0 swings the odd ones in towards the centre.
        leaf(s, base, polar(base, 110, a + (i % 2 ? 2.0 : -1.0) + kPi / 2), 32, 0);
    }
    for (int i = 0; i < 6; ++i) {
        // Starting straight up puts flower 3 at the bottom, at (500, 780), where the bow drawn
        // next covers much of it.
        const double a = -kPi / 2 + 2 * kPi * i / 6;
        blossom(s, polar(c, 300, a), 72, i % 2 ? 6 : 5,
                i % 2 ? PetalStyle::Pointed : PetalStyle::Round, a);
    }
    s.draw(blobShape({{500, 800}, {380, 740}, {330, 800}, {380, 860}}));
    s.draw(blobShape({{500, 800}, {620, 740}, {670, 800}, {620, 860}}));
    s.polygon({{480, 810}, {400, 980}, {450, 960}, {480, 1000}, {500, 830}});
    s.polygon({{520, 810}, {600, 980}, {550, 960}, {520, 1000}, {500, 830}});
    s.circle({500, 800}, 40);
    blossom(s, c, 150, 10, PetalStyle::Double, 0);
}

void tropicalLeaves(Sketch& s, Random&) {
    s.pen(4.2);
    struct L {
        Pt base, tip;
        double w;
        int veins;
    };
    // Table order is paint order, so later leaves lie over earlier ones. Every base is 40 outside
    // the page, which hides the cut ends; keep that when adding a leaf.
    const L leaves[] = {{{-40, 1040}, {420, 380}, 150, 5}, {{1040, 1040}, {560, 360}, 150, 5},
                        {{-40, 300}, {420, 560}, 110, 4},  {{1040, 260}, {600, 560}, 110, 4},
                        {{500, 1040}, {500, 520}, 120, 4}, {{200, -40}, {460, 300}, 100, 3},
                        {{800, -40}, {560, 280}, 100, 3},  {{-40, 640}, {300, 860}, 90, 3},
                        {{1040, 660}, {700, 880}, 90, 3}};
    for (const L& l : leaves) leaf(s, l.base, l.tip, l.w, l.veins);
    blossom(s, {500, 420}, 130, 5, PetalStyle::Heart, 0.3);
    s.line({500, 420}, {500, 340});
    s.circle({500, 330}, 14);
}

void lotusPond(Sketch& s, Random&) {
    s.pen(4.2);
    for (int i = 0; i < 5; ++i) {
        const double y = 560 + i * 95;
        Pts wave;
        // 21 points from -20 to 1020 alternate 14 above and below the line, so the ripple enters
        // and leaves beyond the page edges.
        for (int k = 0; k <= 20; ++k)
            wave.push_back({-20 + k * 52.0, y + (k % 2 ? 14 : -14) + i * 3});
        s.curve(wave);
    }
    auto pad = [&](Pt c, double r, double a) {
        s.draw(
            [=](cairo_t* cr) {
                cairo_move_to(cr, c.x, c.y);
                // The arc skips 0.3 on either side of direction a, and the lines to the centre
                // turn that gap into the lily pad's notch. c, r and a are copied into the shape.
                cairo_arc(cr, c.x, c.y, r, a + 0.3, a + 2 * kPi - 0.3);
                cairo_close_path(cr);
            },
            [&] { s.rays(c, 6, 0, r, a + 0.9); });
    };
    pad({180, 800}, 120, -0.5);
    pad({820, 860}, 110, 3.5);
    pad({650, 980}, 80, 4.2);
    const Pt c{500, 640};
    for (int side : {-1, 1})
        for (int k = 2; k >= 0; --k) {
            const double a = -kPi / 2 + side * (0.45 + 0.42 * k);
            s.draw(lensShape(c, polar(c, 300 - 40 * k, a), 60));
        }
    // The upright petal follows both sides, and the two short front petals and the ellipse then
    // cover the point where the petals meet.
    s.draw(lensShape(c, polar(c, 330, -kPi / 2), 70));
    s.draw(lensShape(c + Pt{0, 20}, c + Pt{-150, -190}, 50));
    s.draw(lensShape(c + Pt{0, 20}, c + Pt{150, -190}, 50));
    s.ellipse(c + Pt{0, 10}, 150, 40);
    sun(s, {160, 150}, 80, 12, false);
    cloud(s, {760, 180}, 260, 100);
    s.draw(bandShape({{820, 420}, {900, 400}}, 10, 6));
    s.ellipse({860, 380}, 60, 14, -0.3);
    s.ellipse({860, 430}, 60, 14, 0.3);
}

void gardenRow(Sketch& s, Random& rnd) {
    s.pen(4.2);
    s.rect(-10, 560, 1020, 30);
    s.rect(-10, 680, 1020, 30);
    for (int k = 0; k < 11; ++k) {
        // Pickets are 66 wide and 92 apart, so 26 of rail shows between them. The last one ends at
        // 996, just inside the page.
        const double x = 10 + k * 92.0;
        s.polygon({{x, 800}, {x, 520}, {x + 33, 480}, {x + 66, 520}, {x + 66, 800}});
    }
    s.curve({{-20, 790}, {300, 780}, {700, 800}, {1020, 785}});
    for (int i = 0; i < 7; ++i) {
        const double x = 90 + i * 137.0;
        // Heads end up between 440 and 560; stem bend and flower position both come from this one
        // value, so they stay joined.
        const double top = 500 + rnd.range(-60, 60);
        stem(s, {{x, 1010}, {x + 8, (top + 1000) / 2}, {x, top}}, 8);
        leaf(s, {x + 4, 900}, {x + (i % 2 ? 80 : -80), 830}, 24);
        // Seven flowers cycle through four kinds, so tulip, daisy and round blossom appear twice
        // and the rose once.
        switch (i % 4) {
            case 0:
                tulip(s, {x, top + 10}, 130, 0);
                break;
            case 1:
                blossom(s, {x, top}, 75, 12, PetalStyle::Daisy, 0, 0.32);
                break;
            case 2:
                blossom(s, {x, top}, 70, 6, PetalStyle::Round);
                break;
            default:
                rose(s, {x, top}, 62);
                break;
        }
    }
    sun(s, {850, 150}, 80, 12, true);
    butterfly(s, {220, 200}, 70, -0.2);
    butterfly(s, {520, 120}, 55, 0.3);
    cloud(s, {420, 300}, 200, 80);
}

void cherryBranch(Sketch& s, Random& rnd) {
    s.pen(4.2);
    stem(s, {{-30, 880}, {250, 720}, {520, 560}, {780, 330}, {1030, 180}}, 22);
    stem(s, {{330, 680}, {380, 500}, {330, 330}}, 12);
    stem(s, {{620, 470}, {760, 560}, {900, 560}}, 11);
    stem(s, {{180, 770}, {140, 600}}, 9);
    const Pts flowers{{330, 320}, {420, 430}, {250, 480}, {140, 590}, {560, 620}, {700, 420},
                      {900, 560}, {780, 620}, {860, 260}, {640, 300}, {200, 850}, {450, 750}};
    for (size_t i = 0; i < flowers.size(); ++i)
        blossom(s, flowers[i], 62 + rnd.range(0, 18), 5, PetalStyle::Heart, rnd.range(0, 6), 0.3);
    for (Pt b : Pts{{960, 120}, {80, 500}, {580, 180}}) s.draw(petalShape(b + Pt{0, 40}, b, 18));
    for (int i = 0; i < 6; ++i)
        s.draw(petalShape({100.0 + 150 * i, 960}, {130.0 + 150 * i, 930}, 14));
}

void petalMandala(Sketch& s, Random&) {
    s.pen(4);
    const Pt c{500, 500};
    ring(s, c, 330, 470, 16, RingKind::Petal);
    // Half of the 2 * kPi / 16 step, so each lens sits between two petals of the ring before. The
    // kPi / 12 and kPi / 8 turns further in do the same for 12 and 8 parts.
    ring(s, c, 300, 400, 16, RingKind::Lens, kPi / 16);
    ring(s, c, 230, 320, 12, RingKind::Scallop);
    ring(s, c, 190, 270, 12, RingKind::Petal, kPi / 12);
    ring(s, c, 150, 200, 24, RingKind::Segment);
    ring(s, c, 80, 150, 8, RingKind::Drop);
    blossom(s, c, 80, 8, PetalStyle::Round, kPi / 8);
    for (Pt p : Pts{{70, 70}, {930, 70}, {70, 930}, {930, 930}})
        blossom(s, p, 55, 6, PetalStyle::Pointed);
}

void flowerBasket(Sketch& s, Random&) {
    s.pen(4.2);
    // The order makes the depth: handle at the back, then leaves and flowers, then the basket over
    // their lower parts, and last the rim over the basket's upper edge.
    s.draw(bandShape({{170, 600}, {220, 250}, {500, 130}, {780, 250}, {830, 600}}, 22, 22));
    const Pts heads{{280, 470}, {420, 400}, {580, 400}, {720, 470},
                    {500, 290}, {350, 300}, {650, 300}};
    leaf(s, {300, 560}, {120, 420}, 40, 2);
    leaf(s, {700, 560}, {880, 420}, 40, 2);
    for (size_t i = 0; i < heads.size(); ++i) {
        // Every third flower is a rose, which picks heads 0, 3 and 6; the index also sets the turn
        // of the other two kinds.
        if (i % 3 == 0)
            rose(s, heads[i], 80);
        else if (i % 3 == 1)
            blossom(s, heads[i], 80, 6, PetalStyle::Round, 0.3 * i);
        else
            blossom(s, heads[i], 78, 10, PetalStyle::Pointed, 0.2 * i);
    }
    s.draw(polygonShape({{140, 560}, {860, 560}, {780, 900}, {220, 900}}), [&] {
        for (double y = 600; y < 900; y += 60) s.line({0, y}, {1000, y});
        for (int k = 0; k < 12; ++k) {
            const double x = 200 + k * 60.0;
            // The lower end moves 15 percent towards the middle, so the weave narrows with the
            // basket: x 200 becomes 245, and x 860 becomes 806.
            s.line({x, 560}, {x - (x - 500) * 0.15, 900});
        }
    });
    s.rect(120, 530, 760, 50, 20);
    s.line({-10, 940}, {1010, 940});
}

void bellVase(Sketch& s, Random&) {
    s.pen(4.2);
    // Each stem needs at least two points, as the bells use the second one and the last. The
    // shared start at y 600 lies below the rim at 520, so the vase drawn later hides it.
    const Pts stems[] = {{{500, 600}, {380, 400}, {250, 230}},
                         {{500, 600}, {500, 350}, {510, 150}},
                         {{500, 600}, {640, 420}, {770, 250}}};
    for (const Pts& st : stems) s.curve(st);
    for (int i = 0; i < 3; ++i) {
        const Pt top = stems[i].back();
        for (int k = 0; k < 3; ++k) {
            // Bells hang 20, 50 and 80 percent of the way from the middle point to the top, 40 to
            // the left, right and left again. They follow the straight line between those points,
            // not the curve itself.
            const Pt b = lerp(stems[i][1], top, 0.3 * k + 0.2) + Pt{k % 2 ? 40.0 : -40.0, 0};
            s.draw(blobShape({b + Pt{-34, 0}, b + Pt{-26, -50}, b + Pt{0, -60}, b + Pt{26, -50},
                              b + Pt{34, 0}, b + Pt{14, -8}, b + Pt{0, 6}, b + Pt{-14, -8}}));
        }
        tulip(s, top + Pt{0, 20}, 100, (i - 1) * 0.4);
    }
    leaf(s, {490, 560}, {300, 420}, 35, 2);
    leaf(s, {510, 560}, {700, 440}, 35, 2);
    vase(s, {500, 960}, 300, 440, 4, 2);
    s.line({-10, 960}, {1010, 960});
    for (Pt p : Pts{{130, 850}, {870, 850}}) blossom(s, p, 60, 5, PetalStyle::Round);
}

void flowerTiles(Sketch& s, Random&) {
    s.pen(4);
    const double step = 1000.0 / 3;
    const PetalStyle styles[] = {PetalStyle::Round, PetalStyle::Pointed, PetalStyle::Daisy,
                                 PetalStyle::Heart, PetalStyle::Double};
    for (int i = 0; i < 9; ++i) {
        // Remainder and quotient turn the index into column and row: tile 5 is column 2, row 1.
        const double x = (i % 3) * step, y = (i / 3) * step;
        const Pt c{x + step / 2, y + step / 2};
        s.rect(x, y, step, step);
        for (Pt corner : Pts{{x, y}, {x + step, y}, {x, y + step}, {x + step, y + step}})
            s.outline(circleShape(corner, 60));
        const PetalStyle st = styles[i % 5];
        // Five styles against four petal counts keep repeated styles apart: tiles 0 and 5 are both
        // round, but with 5 and 6 petals. Daisies always take 14.
        blossom(s, c, 120, st == PetalStyle::Daisy ? 14 : 5 + i % 4, st, 0.4 * i, 0.3);
    }
    // The stars sit on the four inner crossings and come after the tiles, covering the middle of
    // the corner circles there.
    for (int i = 1; i < 3; ++i)
        for (int j = 1; j < 3; ++j) s.draw(starShape({i * step, j * step}, 40, 18, 4, 0));
}

}  // namespace

std::vector<DrawFn> flowerPictures() {
    return {bigDaisy,     tulipTrio,      sunflower, roseBouquet, mixedVase,
            wreath,       tropicalLeaves, lotusPond, gardenRow,   cherryBranch,
            petalMandala, flowerBasket,   bellVase,  flowerTiles};
}

}  // namespace picturegen
