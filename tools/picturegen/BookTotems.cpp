// Religious totems: symmetric totem poles, sun discs, dreamcatchers and mandala motifs.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

const Pt kCentre{500, 500};

// A carved face of a totem pole in the band between top and bottom.
void totemFace(Sketch& s, double top, double bottom, int kind) {
    // Heights are shares of the band while widths are fixed, so the face fits bands of different
    // heights: from 280 to 560 the eyes sit at 280 + 0.35 * 280 = 378. The eye sizes do not scale,
    // so a very low band would crowd them. Kind 0 gives round eyes and any other value pointed
    // ones.
    const double h = bottom - top, cx = 500;
    s.rect(330, top, 340, h, 20);
    for (int side : {-1, 1}) {
        const Pt e{cx + side * 80.0, top + h * 0.35};
        if (kind == 0) {
            s.ellipse(e, 55, 35);
            s.circle(e, 20);
        } else {
            s.polygon({e + Pt{-60, 20}, e + Pt{0, -35}, e + Pt{60, 20}});
            s.circle(e + Pt{0, 0}, 14);
        }
        s.draw(
            lensShape({cx + side * 20.0, top + h * 0.15}, {cx + side * 150.0, top + h * 0.12}, 14));
    }
    s.polygon({{cx, top + h * 0.4}, {cx - 40, top + h * 0.65}, {cx + 40, top + h * 0.65}});
    s.draw(rectShape(cx - 110, top + h * 0.72, 220, h * 0.18, 20), [&] {
        for (int k = -2; k <= 2; ++k)
            s.line({cx + k * 44.0, top + h * 0.7}, {cx + k * 44.0, top + h});
    });
}

// The wings meet at x 500 and are drawn first, so the head and faces cover the join. The bands
// share their edges, 280 to 560, 560 to 820 and the base from 820, so a changed height has to be
// passed on downwards.
void totemPole(Sketch& s, Random&) {
    s.pen(4.5);
    for (int side : {-1, 1})
        s.draw(polygonShape({{500, 200},
                             {500 + side * 460.0, 110},
                             {500 + side * 420.0, 200},
                             {500 + side * 450.0, 240},
                             {500 + side * 380.0, 280},
                             {500, 300}}),
               [&] {
                   for (int k = 1; k < 6; ++k)
                       s.line({500 + side * 70.0 * k, 150}, {500 + side * 70.0 * k, 310});
               });
    s.polygon({{380, 230}, {500, 60}, {620, 230}});
    s.circle({460, 170}, 20);
    s.circle({540, 170}, 20);
    totemFace(s, 280, 560, 0);
    totemFace(s, 560, 820, 1);
    s.rect(340, 820, 320, 180);
    s.draw(rectShape(340, 840, 320, 140), [&] {
        Pts zig;
        for (int k = 0; k <= 10; ++k) zig.push_back({340 + k * 32.0, k % 2 ? 870.0 : 950.0});
        s.polyline(zig);
    });
    s.line({-10, 990}, {1010, 990});
}

// The rings go from the outside in and the order matters where they overlap: the second, 330 to
// 400, lies over the inner 20 of the first. The face comes last, on the plain disc of radius 260.
void sunDisc(Sketch& s, Random&) {
    s.pen(4.5);
    ring(s, kCentre, 380, 495, 24, RingKind::Zigzag);
    ring(s, kCentre, 330, 400, 16, RingKind::Scallop);
    ring(s, kCentre, 260, 330, 32, RingKind::Segment);
    s.circle(kCentre, 260);
    const Pt c = kCentre;
    for (int side : {-1, 1}) {
        s.draw(lensShape(c + Pt{side * 40.0, -60}, c + Pt{side * 170.0, -60}, 35));
        s.circle(c + Pt{side * 105.0, -60}, 22);
        s.draw(blobShape({c + Pt{side * 60.0, -130}, c + Pt{side * 120.0, -150},
                          c + Pt{side * 190.0, -120}, c + Pt{side * 120.0, -125}}));
        s.circle(c + Pt{side * 150.0, 70}, 40);
    }
    s.polygon({c + Pt{0, -40}, c + Pt{-40, 60}, c + Pt{40, 60}});
    s.draw(lensShape(c + Pt{-100, 130}, c + Pt{100, 130}, 30), [&] {
        s.line(c + Pt{-100, 130}, c + Pt{100, 130});
    });
    for (Pt p : Pts{{60, 60}, {940, 60}, {60, 940}, {940, 940}}) s.draw(starShape(p, 70, 30, 8));
}

// The feathers come first because their strings start on the hoop's edge, 300 from c, and the hoop
// and beads drawn later cover those ends.
void dreamcatcher(Sketch& s, Random&) {
    s.pen(4.2);
    const Pt c{500, 340};
    for (int k = -1; k <= 1; ++k) {
        const Pt top = polar(c, 300, kPi / 2 + k * 0.6);
        // A larger angle moves left here, so k = 1 starts near (331, 588) and the added 60 leans
        // its string back towards the middle. The outer strings drop by 90 and the middle one by
        // 130.
        const Pt end = top + Pt{k * 60.0, 130 - std::abs(k) * 40.0};
        s.line(top, end);
        s.circle(lerp(top, end, 0.35), 22);
        s.draw(lensShape(end, end + Pt{0, 230}, 50), [&] {
            s.line(end, end + Pt{0, 230});
            for (int v = 1; v < 6; ++v) {
                const Pt p = end + Pt{0, 40.0 * v};
                s.line(p, p + Pt{-80, -50});
                s.line(p, p + Pt{80, -50});
            }
        });
    }
    s.draw(circleShape(c, 300), [&] {
        for (int k = 0; k < 3; ++k) {
            const double r = 250 - 80 * k;
            // Each octagon is turned by pi/8, half a step, against the one before. Each corner is
            // tied to a point half a step further on, the angle at which the next octagon out has
            // a corner: from r = 170 the tie runs to 260, just past the corner at 250.
            const Pts web = regular(c, r, 8, k * kPi / 8);
            for (int i = 0; i < 8; ++i) {
                s.line(web[i], web[(i + 1) % 8]);
                s.line(web[i], polar(c, r + 90, k * kPi / 8 + 2 * kPi * (i + 0.5) / 8));
            }
        }
    });
    ring(s, c, 285, 315, 32, RingKind::Bead);
    s.circle(c, 45);
}

void lotusTotem(Sketch& s, Random&) {
    s.pen(4);
    s.draw(circleShape(kCentre, 480), [&] { ring(s, kCentre, 400, 480, 40, RingKind::Segment); });
    ring(s, kCentre, 230, 400, 8, RingKind::Petal);
    // Turned by pi/8, half the step between eight petals, so these fall in the gaps of the ring
    // before. The 16 lenses below are turned by pi/16 for the same reason.
    ring(s, kCentre, 230, 370, 8, RingKind::Petal, kPi / 8);
    ring(s, kCentre, 170, 300, 16, RingKind::Lens, kPi / 16);
    s.circle(kCentre, 170);
    ring(s, kCentre, 90, 170, 8, RingKind::Drop);
    blossom(s, kCentre, 90, 8, PetalStyle::Round);
    for (Pt p : Pts{{70, 70}, {930, 70}, {70, 930}, {930, 930}})
        blossom(s, p, 60, 4, PetalStyle::Pointed, kPi / 4);
}

void hamsa(Sketch& s, Random&) {
    s.pen(4.5);
    const Pt c{500, 560};
    // The outline mirrors about x 500, paired point by point from both ends, as with 310 and 690,
    // so a moved point needs its partner moved as well.
    const Pts hand{{310, 880}, {260, 640}, {230, 430}, {280, 420}, {330, 540},
                   {320, 240}, {380, 220}, {420, 460}, {440, 170}, {500, 150},
                   {560, 170}, {580, 460}, {620, 220}, {680, 240}, {670, 540},
                   {720, 420}, {770, 430}, {740, 640}, {690, 880}};
    s.draw(blobShape(hand), [&] {
        for (double x : {380.0, 500.0, 620.0}) s.line({x, 470}, {x, 120});
        s.curve({{200, 720}, {500, 780}, {800, 720}});
        s.curve({{200, 470}, {500, 510}, {800, 470}});
        for (double y : {260.0, 340.0, 410.0}) s.line({200, y}, {800, y});
        ring(s, c + Pt{0, 40}, 120, 190, 14, RingKind::Scallop);
        for (int k = 0; k < 7; ++k) s.circle({230.0 + k * 90, 830}, 26);
    });
    s.draw(lensShape(c + Pt{-150, 40}, c + Pt{150, 40}, 80));
    s.circle(c + Pt{0, 40}, 55);
    s.circle(c + Pt{0, 40}, 24);
    for (int i = 0; i < 3; ++i) s.circle({500, 770.0 + i * 45}, 18);
    for (Pt p : Pts{{120, 160}, {880, 160}, {120, 880}, {880, 880}})
        s.draw(starShape(p, 70, 30, 6));
}

void treeOfLife(Sketch& s, Random&) {
    s.pen(4.2);
    ring(s, kCentre, 470, 500, 40, RingKind::Segment);
    s.draw(circleShape(kCentre, 470));
    // A round crown behind the boughs; boughs and roots first, so the trunk covers their ends.
    s.draw(cloudShape({500, 380}, 330, 250, 14, 0.12));
    for (int side : {-1, 1}) {
        // Boughs and roots all start on x 500, the trunk's axis, at heights that lie inside the
        // trunk's outline.
        stem(s, {{500, 560}, {500 + side * 140.0, 470}, {500 + side * 250.0, 340}}, 18);
        stem(s, {{500, 500}, {500 + side * 60.0, 380}, {500 + side * 75.0, 290}}, 14);
        stem(s, {{500, 840}, {500 + side * 140.0, 880}, {500 + side * 270.0, 860}}, 16);
        stem(s, {{500, 860}, {500 + side * 90.0, 920}, {500 + side * 150.0, 935}}, 12);
    }
    s.draw(blobShape({{420, 905}, {465, 800}, {470, 620}, {480, 500}, {500, 420}, {520, 500},
                      {530, 620}, {535, 800}, {580, 905}, {500, 890}}),
           [&] {
               s.curve({{485, 880}, {495, 700}, {485, 520}});
               s.curve({{520, 860}, {512, 720}, {518, 600}});
           });
    for (int i = 0; i < 14; ++i) {
        // Fourteen leaves spread evenly about straight up, from 1.3 rad on one side to 1.3 on the
        // other; the even count leaves none on the axis itself. Their starts alternate between 200
        // and 270 from (500, 520).
        const double a = -kPi / 2 + (i - 6.5) * 0.2;
        const Pt base = polar({500, 520}, 200 + 70 * (i % 2), a);
        leaf(s, base, polar(base, 100, a), 30, 1);
    }
}

void aztecSun(Sketch& s, Random&) {
    s.pen(4.5);
    s.draw(circleShape(kCentre, 480), [&] {
        for (int i = 0; i < 20; ++i) {
            const double a = 2 * kPi * i / 20;
            s.outline(polygonShape({polar(kCentre, 400, a - 0.12), polar(kCentre, 480, a - 0.12),
                                    polar(kCentre, 480, a + 0.12), polar(kCentre, 400, a + 0.12)}));
        }
        s.outline(circleShape(kCentre, 400));
    });
    ring(s, kCentre, 280, 400, 8, RingKind::Zigzag);
    s.draw(circleShape(kCentre, 300), [&] { ring(s, kCentre, 240, 300, 20, RingKind::Segment); });
    for (int i = 0; i < 4; ++i) {
        // Turning each square by its own angle points one corner outwards, at 165 + 70 = 235, just
        // inside the ring that begins at 240. The opposite corner is at 95, where the disc of
        // radius 105 drawn next covers it.
        const double a = kPi / 4 + i * kPi / 2;
        s.draw(polygonShape(regular(polar(kCentre, 165, a), 70, 4, a)));
        s.circle(polar(kCentre, 165, a), 28);
    }
    s.draw(circleShape(kCentre, 105), [&] { s.grid(70, kPi / 4, kCentre, 200); });
    s.circle(kCentre, 45);
}

void celticCross(Sketch& s, Random&) {
    s.pen(4.5);
    const Pt c{500, 400};
    s.draw(
        [=](cairo_t* cr) {
            // A new sub-path before each arc stops cairo from joining it by a line to the point
            // before. The inner circle runs the other way round, so under the winding fill rule
            // the band between 200 and 260 is filled and the middle stays open.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, 260, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, c.x, c.y, 200, 2 * kPi, 0);
        },
        [&] { ring(s, c, 190, 270, 24, RingKind::Segment); });
    s.draw(polygonShape({{440, 60},
                         {560, 60},
                         {560, 340},
                         {860, 340},
                         {860, 460},
                         {560, 460},
                         {580, 960},
                         {420, 960},
                         {440, 460},
                         {140, 460},
                         {140, 340},
                         {440, 340}}),
           [&] {
               s.circle(c, 70);
               for (double y : {140.0, 220.0, 560.0, 660.0, 760.0, 860.0})
                   s.line({400, y}, {600, y});
               for (double x : {220.0, 300.0, 700.0, 780.0}) s.line({x, 330}, {x, 470});
           });
    s.circle(c, 40);
    s.draw(rectShape(300, 940, 400, 55, 10), [&] {
        for (double x : {400.0, 500.0, 600.0}) s.line({x, 930}, {x, 1000});
    });
}

void eagleTotem(Sketch& s, Random&) {
    s.pen(4.5);
    for (int side : {-1, 1})
        for (int k = 0; k < 6; ++k) {
            const Pt base{500 + side * 90.0, 420.0 + k * 20};
            // The feathers fan out from 0.45 to 1.55 rad off straight up, so the sixth is almost
            // level, while their length falls from 420 to 270. The line down the middle keeps the
            // length 420 for each of them.
            const double a = -kPi / 2 + side * (0.45 + 0.22 * k);
            s.draw(lensShape(base, polar(base, 420 - 30 * k, a), 34),
                   [&] { s.line(base, polar(base, 420, a)); });
        }
    // The body is drawn after the wings to cover the inner ends of the feathers.
    s.draw(ellipseShape({500, 560}, 130, 220), [&] {
        for (int row = 0; row < 5; ++row)
            for (int k = -2; k <= 2; ++k)
                s.arc({500 + k * 60.0 + (row % 2) * 30, 470.0 + row * 60}, 30, 0, kPi);
    });
    s.circle({500, 310}, 110);
    s.polygon({{470, 340}, {530, 340}, {500, 420}});
    for (int side : {-1, 1}) {
        s.circle({500 + side * 45.0, 290}, 24);
        s.draw(polygonShape(
            {{500 + side * 70.0, 780}, {500 + side * 20.0, 940}, {500 + side * 120.0, 940}}));
    }
    for (int k = -2; k <= 2; ++k) s.draw(lensShape({500, 760}, {500 + k * 60.0, 960}, 22));
    for (Pt p : Pts{{90, 900}, {910, 900}, {90, 90}, {910, 90}}) s.draw(starShape(p, 60, 26, 4, 0));
}

}  // namespace

// The order fixes the numbers: totemPole is totem_1 and eagleTotem is totem_9. catalogue() asks
// for 1 to 9, so a shorter list makes it throw, and a longer one has its extra drawings left out.
std::vector<DrawFn> totemPictures() {
    return {totemPole,  sunDisc,  dreamcatcher, lotusTotem, hamsa,
            treeOfLife, aztecSun, celticCross,  eagleTotem};
}

}  // namespace picturegen
