#pragma once
// Motifs shared by several books: blossoms, leaves, stems, trees, clouds, suns, houses and
// the rings that mandalas are built of. Each draws onto a Sketch in design units.
#include "Sketch.h"

namespace picturegen {

enum class PetalStyle { Round, Pointed, Double, Daisy, Heart };

// A blossom of `petals` petals around c reaching radius r, with a centre of radius r * core.
void blossom(Sketch& s, Pt c, double r, int petals, PetalStyle style, double angle = 0,
             double core = 0.28);
// A leaf from base to tip with a midrib and `veins` pairs of side veins.
void leaf(Sketch& s, Pt base, Pt tip, double width, int veins = 0);
// A stem of half-width w along a smooth centre line.
void stem(Sketch& s, const Pts& centre, double w);
// A tulip cup opening upward from its base point.
void tulip(Sketch& s, Pt base, double height, double angle = 0);
// A rose head: a circle of rounded petals around a spiral heart.
void rose(Sketch& s, Pt c, double r);

void cloud(Sketch& s, Pt c, double w, double h);
// A sun with `rays` triangular rays; a face when `smile`.
void sun(Sketch& s, Pt c, double r, int rays, bool smile);
// A round-crowned tree (kind 0), a pine (kind 1) or a poplar (kind 2), standing on base.
void tree(Sketch& s, Pt base, double height, int kind);
// Grass tufts along y from x0 to x1: one closed zigzag band per tuft, h high.
void grass(Sketch& s, double y, double x0, double x1, double h);
void house(Sketch& s, Pt base, double width, double height);
void butterfly(Sketch& s, Pt c, double size, double angle = 0);
void bird(Sketch& s, Pt c, double size);  // a flying gull: one closed wing shape

enum class RingKind { Petal, Lens, Bead, Zigzag, Scallop, Segment, Wave, Drop };

// A ring of n motifs between radii r0 and r1 around c.
void ring(Sketch& s, Pt c, double r0, double r1, int n, RingKind kind, double angle = 0);

}  // namespace picturegen
