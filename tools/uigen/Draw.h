#pragma once
// Drawing toolkit of the interface art: the palette, the shape language (soft rounded
// shapes with a darker lip and a soft shadow), Chinese text through fontconfig, and the
// icon set. Every function draws on a caller-owned cairo context.
#include <cairo.h>

#include <string>

namespace uigen {

struct Rgb {
  double r, g, b;
};
Rgb rgb(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb darker(Rgb c, double amount);
Rgb lighter(Rgb c, double amount);

// The one palette of the game.
namespace pal {
inline const Rgb cream{1.0, 0.965, 0.914};
inline const Rgb paper{1.0, 0.988, 0.965};
inline const Rgb ink{0.37, 0.30, 0.275};
inline const Rgb inkSoft{0.58, 0.50, 0.46};
inline const Rgb coral{1.0, 0.52, 0.46};
inline const Rgb mint{0.36, 0.77, 0.67};
inline const Rgb sky{0.42, 0.69, 0.94};
inline const Rgb sun{1.0, 0.77, 0.33};
inline const Rgb lavender{0.66, 0.56, 0.90};
inline const Rgb pink{1.0, 0.60, 0.75};
inline const Rgb leaf{0.53, 0.80, 0.44};
inline const Rgb orange{1.0, 0.63, 0.36};
inline const Rgb grey{0.74, 0.72, 0.70};
inline const Rgb wood{1.0, 0.85, 0.62};
}  // namespace pal

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow under a rounded rectangle: stacked translucent copies, widening outwards.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha);
// Vertical gradient fill of the current path between two colours (top, bottom).
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// A rounded "candy" body: darker lip underneath, body, glossy highlight, thin white rim.
// `pressed` sinks the body onto its lip.
void candy(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, bool pressed);

enum class Align { left, center, right };
// Text in WenQuanYi Micro Hei centred vertically on cy; `outline` > 0 strokes it first.
void text(cairo_t* cr, const std::string& s, double size, double x, double cy, Rgb color,
          Align align = Align::center, double outline = 0, Rgb outlineColor = {1, 1, 1},
          double alpha = 1.0);
double textWidth(cairo_t* cr, const std::string& s, double size);

// Icons inside a square of side s centred on (cx, cy), drawn in colour c.
enum class Icon {
  check, cross, arrowLeft, share, coin, download, music, speaker, mute, gear, trash, eye,
  brush, reset, lock, info, chat, star, play, palette, picture, hand, undo, redo
};
void icon(cairo_t* cr, Icon which, double cx, double cy, double s, Rgb c);

// A gold coin with a rim and a shine, diameter d.
void coin(cairo_t* cr, double cx, double cy, double d);

}  // namespace uigen
