// Animals: stylised, recognisable animals in small scenes.
#include "Books.h"
#include "Motifs.h"

namespace picturegen {

namespace {

// An eye of radius r with a pupil and a shine.
void eye(Sketch& s, Pt c, double r) {
    s.circle(c, r);
    s.circle(c + Pt{r * 0.1, r * 0.1}, r * 0.55);
    // The floor of 9 applies to every eye with r below 50: at r = 20 the plain factor would give
    // 3.6, less than the pen's width. Below r of about 16 the shine would outgrow the pupil.
    s.circle(c + Pt{-r * 0.05, -r * 0.1}, std::max(r * 0.18, 9.0));
}

// Drawn from back to front, as all these pictures are: later shapes cover earlier ones, so moving
// a call changes what is hidden. The page is about 1000 units square with y growing downwards.
void cat(Sketch& s, Random&) {
    s.pen(4.5);
    s.line({-10, 860}, {1010, 860});
    s.rect(620, 90, 300, 330, 10);
    // The pane is inset 20 units from the frame on all sides. The grid is centred on the pane: 640
    // + 260 / 2 = 770 and 110 + 290 / 2 = 255.
    s.draw(rectShape(640, 110, 260, 290), [&] { s.grid(130, 0, {770, 255}, 300); });
    // The tail comes before the body, which covers its root. The stripes start at x = 650, 710 and
    // 770, lean 60 to the left, and run past the tail's edges, relying on draw to cut them at the
    // outline.
    s.draw(bandShape({{560, 800}, {760, 760}, {820, 600}, {760, 480}}, 32, 24), [&] {
        for (double t : {0.3, 0.5, 0.7}) s.line({560 + 300 * t, 500}, {560 + 300 * t - 60, 900});
    });
    s.draw(
        blobShape(
            {{320, 860}, {280, 700}, {330, 540}, {450, 480}, {570, 540}, {620, 700}, {580, 860}}),
        [&] {
            for (double y : {600.0, 670.0, 740.0})
                s.curve({{260, y}, {300, y + 20}, {350, y + 10}});
            // Mirrors the stripes above about x = 450: 260 becomes 640, 300 becomes 600 and 350
            // becomes 550.
            for (double y : {600.0, 670.0, 740.0})
                s.curve({{640, y}, {600, y + 20}, {550, y + 10}});
        });
    s.ellipse({450, 700}, 70, 140);
    s.ellipse({380, 850}, 60, 30);
    s.ellipse({520, 850}, 60, 30);
    // side flips each offset about the head's centre line at x = 450. The ears go on before the
    // head so that it covers their bases.
    for (int side : {-1, 1}) {
        s.polygon({{450 + side * 40.0, 280}, {450 + side * 170.0, 190}, {450 + side * 160.0, 360}});
        s.polygon({{450 + side * 80.0, 280}, {450 + side * 150.0, 235}, {450 + side * 145.0, 320}});
    }
    s.draw(ellipseShape({450, 380}, 185, 150), [&] {
        s.curve({{410, 220}, {420, 260}, {415, 300}});
        s.curve({{490, 220}, {480, 260}, {485, 300}});
    });
    s.ellipse({385, 370}, 36, 44);
    s.ellipse({515, 370}, 36, 44);
    // Both pupils sit 5 units right and down from their eyes, so the eyes look the same way. A
    // mirrored offset would make them squint.
    s.ellipse({390, 375}, 14, 32);
    s.ellipse({520, 375}, 14, 32);
    s.ellipse({420, 450}, 34, 26);
    s.ellipse({480, 450}, 34, 26);
    s.polygon({{430, 415}, {470, 415}, {450, 440}});
    // Whiskers start 14 apart and end 30 apart, so they fan out: the top one rises by 20 and the
    // bottom one falls by 12.
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k)
            s.line({450 + side * 80.0, 445 + k * 14.0}, {450 + side * 210.0, 425 + k * 30.0});
    s.draw(circleShape({180, 790}, 70), [&] {
        for (double d : {-40.0, 0.0, 40.0})
            s.curve({{120 + d, 700}, {170 + d, 790}, {140 + d, 880}});
    });
    s.curve({{240, 820}, {300, 850}, {260, 860}});
}

void owl(Sketch& s, Random&) {
    s.pen(4.5);
    s.draw(crescentShape({830, 150}, 90, 60));
    for (Pt p : Pts{{120, 120}, {300, 200}, {650, 90}, {180, 330}}) s.draw(starShape(p, 30, 13, 5));
    s.draw(bandShape({{-30, 820}, {300, 800}, {700, 830}, {1030, 790}}, 34, 30));
    for (Pt p : Pts{{150, 760}, {820, 760}}) leaf(s, p, p + Pt{90, -70}, 30, 2);
    const Pt c{500, 560};
    for (int side : {-1, 1})
        s.polygon({{500 + side * 90.0, 280}, {500 + side * 200.0, 160}, {500 + side * 190.0, 330}});
    // The arcs have radius 35 and a pitch of 70, so neighbours meet end to end. Odd rows shift by
    // half a pitch, which sets each scallop under a joint of the row above.
    s.draw(ellipseShape(c, 230, 280), [&] {
        for (int row = 0; row < 5; ++row)
            for (int k = -3; k <= 3; ++k)
                s.arc({500 + k * 70.0 + (row % 2) * 35, 560.0 + row * 55}, 35, 0, kPi);
    });
    for (int side : {-1, 1})
        s.draw(lensShape({500 + side * 190.0, 420}, {500 + side * 170.0, 790}, 55), [&] {
            s.line({500 + side * 150.0, 600}, {500 + side * 250.0, 640});
        });
    // The head follows the ear tufts, body and wings because it overlaps all three.
    s.draw(ellipseShape({500, 400}, 220, 140));
    // The discs have radius 95 around centres 100 from the middle, which leaves a gap of 10
    // between them. A radius over 100 would make them cross.
    for (int side : {-1, 1}) {
        const Pt e{500 + side * 100.0, 390};
        s.circle(e, 95);
        s.circle(e, 62);
        eye(s, e, 42);
    }
    s.polygon({{470, 460}, {530, 460}, {500, 520}});
    // The toes are 28 wide at a pitch of 28, so the three on each foot just touch.
    for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k) s.ellipse({500 + side * 80.0 + k * 28, 830}, 14, 30);
}

void angelfish(Sketch& s, Random&) {
    s.pen(4.5);
    s.blob(
        {{-30, 920}, {250, 880}, {520, 910}, {800, 870}, {1030, 900}, {1030, 1030}, {-30, 1030}});
    for (double x : {140.0, 860.0}) {
        s.draw(bandShape({{x, 940}, {x - 20, 820}, {x + 30, 720}}, 28, 16));
        s.draw(bandShape({{x + 10, 870}, {x + 70, 780}, {x + 110, 700}}, 18, 10));
        s.draw(bandShape({{x - 10, 880}, {x - 70, 800}, {x - 90, 720}}, 18, 10));
    }
    s.draw(starShape({650, 950}, 60, 26, 5, -1.2));
    // The tail and both fins come before the body, which hides where they join it.
    s.polygon({{620, 460}, {780, 360}, {760, 460}, {780, 560}});
    s.draw(blobShape({{380, 340}, {480, 80}, {600, 320}}));
    s.draw(blobShape({{380, 580}, {470, 820}, {580, 600}}));
    s.draw(blobShape({{260, 460},
                      {350, 300},
                      {500, 250},
                      {640, 390},
                      {660, 460},
                      {640, 530},
                      {500, 670},
                      {350, 620}}),
           [&] {
               // This loop and the next draw the same curve, together giving stripes 45 apart from
               // x = 380 to 560. They run from y = 200 to 720, beyond the body's outline at both
               // ends.
               for (double x : {380.0, 470.0, 560.0}) s.curve({{x, 200}, {x + 30, 460}, {x, 720}});
               for (double x : {425.0, 515.0}) s.curve({{x, 200}, {x + 30, 460}, {x, 720}});
           });
    eye(s, {320, 430}, 30);
    s.ellipse({268, 480}, 20, 12);
    s.ellipse({240, 200}, 90, 45);
    s.polygon({{320, 200}, {380, 160}, {380, 240}});
    s.circle({220, 190}, 14);
    // The remainder of x picks one of three fixed radii: 150 gives 26, 820 gives 34 and 170 gives
    // 42. Moving a bubble sideways can therefore change its size.
    for (Pt p : Pts{{150, 420}, {120, 330}, {170, 600}, {860, 200}, {900, 300}, {820, 110}})
        s.circle(p, 26 + (int(p.x) % 3) * 8);
}

void elephant(Sketch& s, Random&) {
    s.pen(4.5);
    s.curve({{-20, 880}, {300, 870}, {700, 890}, {1020, 870}});
    sun(s, {860, 140}, 75, 12, false);
    cloud(s, {220, 120}, 220, 90);
    s.draw(bandShape({{820, 560}, {880, 620}, {890, 720}}, 8, 6));
    s.draw(polygonShape({{870, 700}, {910, 700}, {900, 760}}));
    // The legs reach up to y = 620, inside the body ellipse drawn next, so no top edge shows. Each
    // foot is centred on its 90-wide leg, at x + 45.
    for (double x : {330.0, 420.0, 650.0, 740.0}) s.rect(x, 620, 90, 260, 30);
    for (double x : {330.0, 420.0, 650.0, 740.0}) s.ellipse({x + 45, 872}, 45, 14);
    s.draw(ellipseShape({580, 560}, 280, 200));
    s.draw(polygonShape({{440, 380}, {730, 380}, {760, 600}, {420, 600}}), [&] {
        Pts zig;
        // Thirteen points, 30 apart, alternate between y = 500 and 540. They end at x = 780, past
        // the cloth's right edge at 760.
        for (int k = 0; k <= 12; ++k) zig.push_back({420 + k * 30.0, k % 2 ? 540.0 : 500.0});
        s.polyline(zig);
        for (int k = 0; k < 5; ++k) s.circle({480 + k * 60.0, 440}, 20);
    });
    // The trunk curls up at its tip; its wrinkles run straight across it.
    const Pts trunk{{260, 430}, {205, 560}, {195, 700}, {235, 800}, {300, 825}, {340, 790}};
    s.draw(bandShape(trunk, 46, 20), [&] {
        const Pts centre = smoothSamples(trunk, 8);
        // Starting at 8 keeps i - 1 valid and leaves the root plain, and stopping 12 short leaves
        // the curled tip plain. The test adds to i because subtracting from an unsigned size could
        // wrap on a short list.
        for (size_t i = 8; i + 12 < centre.size(); i += 7) {
            const Pt d = centre[i + 1] - centre[i - 1];
            // Turns the direction between the two neighbours by a right angle and scales it to 80.
            // A step of (3, 4) has length 5 and gives (-64, 48). The tiny minimum avoids dividing
            // by zero where the neighbours coincide.
            const Pt n = Pt{-d.y, d.x} * (80 / std::max(length(d), 1e-9));
            s.line(centre[i] - n, centre[i] + n);
        }
    });
    // A tusk from under the cheek, curving forward over the trunk.
    s.draw(bandShape({{330, 470}, {300, 560}, {250, 610}, {195, 615}}, 26, 2));
    s.draw(ellipseShape({300, 380}, 150, 140));
    s.draw(blobShape({{350, 260}, {480, 230}, {540, 380}, {470, 520}, {360, 480}}));
    eye(s, {250, 350}, 26);
    for (int i = 0; i < 4; ++i) blossom(s, {100.0 + 280 * i, 960}, 36, 6, PetalStyle::Round, i);
}

void bigButterfly(Sketch& s, Random&) {
    s.pen(4.2);
    const Pt c{500, 460};
    // Each pass draws one side's upper wing, then its lower wing over it. The wings start 20
    // either side of x = 500, and the body, 28 either side, later covers the gap.
    for (int side : {-1, 1}) {
        const Pt up = c + Pt{side * 210.0, -130};
        const Pt low = c + Pt{side * 170.0, 170};
        s.draw(blobShape({c + Pt{side * 20.0, -20}, c + Pt{side * 120.0, -330},
                          c + Pt{side * 420.0, -360}, c + Pt{side * 420.0, -120},
                          c + Pt{side * 280.0, 20}}),
               [&] {
                   s.rays(c, 18, 0, 500);
                   // The circle is centred on the body, not the wing, so only an arc of it crosses
                   // the wing, and the bands on both sides line up.
                   s.outline(circleShape(c, 280));
                   s.circle(up + Pt{side * 60.0, -60}, 60);
               });
        s.draw(
            blobShape({c + Pt{side * 20.0, 20}, c + Pt{side * 300.0, 60}, c + Pt{side * 330.0, 260},
                       c + Pt{side * 180.0, 380}, c + Pt{side * 60.0, 260}}),
            [&] {
                s.rays(c, 18, 0, 500, 0.17);
                s.outline(circleShape(c, 220));
                s.circle(low + Pt{side * 20.0, 40}, 45);
            });
    }
    s.curve({{500, 300}, {460, 200}, {400, 140}});
    s.curve({{500, 300}, {540, 200}, {600, 140}});
    s.circle({400, 140}, 16);
    s.circle({600, 140}, 16);
    s.draw(ellipseShape({500, 500}, 28, 200), [&] {
        // The seven rings span 450 to 550 while the body is at most 56 wide, so they reach its
        // edge at any height.
        for (double y = 380; y < 700; y += 50) s.line({450, y}, {550, y});
    });
    s.circle({500, 290}, 38);
    for (int i = 0; i < 5; ++i)
        blossom(s, {100.0 + 200 * i, 920 - 30.0 * (i % 2)}, 55, 5 + i % 3, PetalStyle::Pointed, i);
}

void turtle(Sketch& s, Random&) {
    s.pen(4.5);
    s.blob({{-30, 860}, {300, 830}, {700, 860}, {1030, 820}, {1030, 1030}, {-30, 1030}});
    sun(s, {150, 150}, 80, 12, true);
    cloud(s, {700, 140}, 260, 100);
    s.draw(bandShape({{760, 650}, {860, 640}, {930, 560}}, 50, 45));
    s.draw(ellipseShape({935, 520}, 75, 65));
    eye(s, {950, 500}, 20);
    s.arc({935, 530}, 40, 0.2, 1.3);
    s.polygon({{230, 640}, {150, 680}, {240, 690}});
    for (double x : {310.0, 450.0, 620.0, 720.0}) s.ellipse({x, 740}, 55, 80);
    const Pt c{500, 640};
    s.draw(
        [=](cairo_t* cr) {
            // Drops any current point; otherwise cairo_arc would first draw a line from it to the
            // start of the arc.
            cairo_new_sub_path(cr);
            // With y downwards, the angles from pi to 2 pi pass over the top: from (200, 640)
            // through (500, 340) to (800, 640). Closing the path adds the flat underside.
            cairo_arc(cr, c.x, c.y, 300, kPi, 2 * kPi);
            cairo_close_path(cr);
        },
        [&] {
            const double h = 70;
            for (int row = 0; row < 5; ++row)
                for (int k = -4; k <= 4; ++k) {
                    // Honeycomb spacing for hexagons of radius 70: columns are 105 apart, rows
                    // about 122, and odd columns drop by half a row. For negative odd k the
                    // remainder is -1, which still counts as true, so the left half is staggered
                    // too.
                    const Pt p{c.x + k * h * 1.5,
                               c.y - row * h * 0.87 * 2 + (k % 2 ? h * 0.87 : 0)};
                    s.outline(polygonShape(regular(p, h, 6, 0)));
                }
        });
    // The rim covers the shell's flat edge at y = 640 and reaches 20 beyond it at each end.
    s.rect(180, 620, 640, 40, 20);
    for (int i = 0; i < 3; ++i) s.ellipse({200.0 + 300 * i, 930}, 50, 25);
}

void songbird(Sketch& s, Random&) {
    s.pen(4.5);
    s.draw(bandShape({{-30, 760}, {300, 700}, {650, 720}, {1030, 650}}, 30, 20));
    for (Pt p : Pts{{150, 720}, {910, 655}}) leaf(s, p, p + Pt{60, -110}, 32, 2);
    for (Pt p : Pts{{250, 740}, {860, 670}}) leaf(s, p, p + Pt{70, 100}, 30, 2);
    // A fanned tail of three feathers, their roots hidden under the body.
    for (Pt tip : Pts{{800, 510}, {825, 585}, {790, 655}})
        s.draw(petalShape({640, 600}, tip, 36), [&] { s.line({640, 600}, tip); });
    const Pt c{500, 540};
    s.draw(ellipseShape(c, 200, 150, -0.2), [&] { s.curve({{300, 600}, {450, 660}, {700, 560}}); });
    s.draw(lensShape({420, 500}, {700, 560}, 70), [&] {
        // Each line starts on the wing's long axis: t = 0.55 gives (574, 533), and the line ends
        // 60 left and 120 down from there. The wing's outline cuts it off.
        for (double t : {0.55, 0.7, 0.85})
            s.line(lerp({420, 500}, {700, 560}, t), lerp({420, 500}, {700, 560}, t) + Pt{-60, 120});
    });
    s.circle({340, 380}, 110);
    s.polygon({{235, 360}, {160, 395}, {240, 410}});
    eye(s, {320, 360}, 26);
    s.circle({380, 420}, 20);
    for (double x : {460.0, 540.0}) s.polyline({{x, 680}, {x, 720}});
    // p is the centre of the note's head. The stem starts 22 to the right, within the head's
    // half-width of 26, and the head is drawn last to cover its foot.
    auto note = [&](Pt p) {
        s.line(p + Pt{22, 0}, p + Pt{22, -90});
        s.polygon({p + Pt{22, -90}, p + Pt{60, -70}, p + Pt{60, -50}, p + Pt{22, -70}});
        s.ellipse(p, 26, 18, -0.4);
    };
    note({170, 210});
    note({300, 140});
    sun(s, {820, 180}, 80, 14, false);
    for (int i = 0; i < 4; ++i) blossom(s, {120.0 + 250 * i, 930}, 50, 5, PetalStyle::Heart, i);
}

void fox(Sketch& s, Random&) {
    s.pen(4.5);
    s.curve({{-20, 880}, {300, 860}, {700, 880}, {1020, 860}});
    tree(s, {130, 880}, 520, 1);
    tree(s, {880, 880}, 460, 1);
    // The tail goes in before the body so that its root is hidden. The curve inside it marks off
    // the tip.
    s.draw(blobShape({{600, 840}, {820, 800}, {900, 650}, {860, 520}, {780, 600}, {700, 760}}),
           [&] {
               s.curve({{780, 560}, {820, 640}, {930, 630}});
           });
    s.draw(
        blobShape(
            {{350, 870}, {330, 700}, {400, 540}, {500, 500}, {600, 540}, {660, 700}, {640, 870}}),
        [&] {
            // The chest patch is drawn inside the body's own detail step because it reaches y =
            // 880, below the body's lowest point at 870.
            s.draw(blobShape(
                {{500, 560}, {430, 640}, {450, 800}, {500, 880}, {550, 800}, {570, 640}}));
        });
    for (double x : {420.0, 580.0}) s.ellipse({x, 860}, 50, 26);
    for (int side : {-1, 1}) {
        s.polygon({{500 + side * 40.0, 300}, {500 + side * 150.0, 130}, {500 + side * 170.0, 330}});
        s.polygon({{500 + side * 80.0, 290}, {500 + side * 145.0, 190}, {500 + side * 150.0, 300}});
    }
    s.draw(polygonShape(smoothSamplesClosed({{330, 330},
                                             {500, 250},
                                             {670, 330},
                                             {640, 420},
                                             {530, 540},
                                             {500, 560},
                                             {470, 540},
                                             {360, 420}})),
           [&] {
               // Splits the face into mask and cheeks. The curve meets the face's lowest point at
               // (500, 560), so a change to the chin there has to be made here too.
               s.curve({{330, 380}, {420, 420}, {500, 560}, {580, 420}, {670, 380}});
           });
    eye(s, {430, 380}, 24);
    eye(s, {570, 380}, 24);
    s.ellipse({500, 535}, 26, 18);
    s.draw(blobShape({{300, 940}, {320, 900}, {360, 880}, {400, 900}, {420, 940}}));
    s.rect(345, 940, 30, 40);
    s.draw(blobShape({{700, 950}, {715, 915}, {745, 905}, {775, 915}, {790, 950}}));
    s.rect(730, 950, 30, 35);
    s.circle({360, 905}, 10);
}

void rabbit(Sketch& s, Random&) {
    s.pen(4.5);
    s.blob({{-40, 1040}, {-30, 830}, {300, 790}, {700, 820}, {1040, 780}, {1040, 1040}});
    grass(s, 820, 20, 300, 50);
    grass(s, 800, 720, 980, 50);
    // The ears are rooted at y = 300, inside the head ellipse drawn later. The inner ear is drawn
    // as a detail of the outer one, so it cannot spill over its edge.
    for (int side : {-1, 1})
        s.draw(lensShape({480 + side * 50.0, 300}, {480 + side * 110.0, 40}, 55), [&] {
            s.draw(lensShape({480 + side * 50.0, 290}, {480 + side * 105.0, 80}, 28));
        });
    // Comes before the body, which covers the tail's inner side.
    s.circle({700, 760}, 55);
    s.draw(blobShape({{330, 900}, {300, 700}, {380, 520}, {600, 520}, {680, 700}, {650, 900}}));
    s.ellipse({400, 900}, 75, 35);
    s.ellipse({590, 900}, 75, 35);
    s.ellipse({490, 740}, 110, 120);
    s.ellipse({480, 380}, 160, 135);
    eye(s, {420, 360}, 24);
    eye(s, {540, 360}, 24);
    s.ellipse({450, 440}, 30, 24);
    s.ellipse({510, 440}, 30, 24);
    s.polygon({{465, 410}, {495, 410}, {480, 428}});
    s.draw(polygonShape({{730, 560}, {850, 520}, {740, 620}}), [&] {
        // The marks sit on the line from the middle of the blunt end to the tip: t = 0.3 gives
        // (773, 569). At 40 up and down they overrun the carrot's edges.
        for (double t : {0.3, 0.6})
            s.line(lerp({740, 590}, {850, 520}, t) + Pt{0, -40},
                   lerp({740, 590}, {850, 520}, t) + Pt{0, 40});
    });
    // With y downwards, negative angles point up, so the three leaves fan out above the blunt end.
    for (double a : {-2.4, -1.9, -1.4}) leaf(s, {740, 560}, polar({740, 560}, 100, a), 18);
    sun(s, {860, 140}, 70, 12, true);
    butterfly(s, {180, 180}, 60, -0.3);
    for (int i = 0; i < 3; ++i) blossom(s, {120.0 + 380 * i, 960}, 44, 6, PetalStyle::Round, i);
}

}  // namespace

// Hands out the pictures in a fixed order, so inserting one shifts the index of those after it.
// Each function takes a Random but leaves it unnamed, so the positions come from the numbers in
// the code and not from chance.
std::vector<DrawFn> animalPictures() {
    return {cat, owl, angelfish, elephant, bigButterfly, turtle, songbird, fox, rabbit};
}

}  // namespace picturegen
