/*
 * Builds reusable widget drawings. The button and banner functions return an Art holding a name, a
 * pixel size and a drawing closure, so nothing is painted until that closure is called with a
 * cairo context. The closures capture by value because they outlive the call that made them;
 * capturing by reference would leave label and colour dangling. Card differs: it paints at once on
 * the caller's context. Painting runs back to front throughout, so the order of calls decides what
 * stays visible.
 */
#include "Widgets.h"

#include <algorithm>

namespace uigen {

Art pillButton(const std::string& name, int w, int h, Rgb base, Icon ic, const std::string& label,
               bool pressed, double fontSize) {
  return {name, w, h, [=](cairo_t* cr, double W, double H) {
            const double m = 6;
            candy(cr, m, m - 2, W - 2 * m, H - 2 * m + 2, (H - 2 * m) / 2, base, pressed);
            const double lip = std::max(4.0, (H - 2 * m + 2) * 0.08);
            // Centres the content on the face above the lip, not on the whole body. With H = 100
            // the body is 90 high and the lip 7.2, so cy is 45.4, or 50.44 when pressed.
            const double cy = m - 2 + (H - 2 * m + 2 - lip) / 2 + (pressed ? lip * 0.7 : 0);
            const double fs = fontSize > 0 ? fontSize : H * 0.36;
            const double is = fs * 1.05;
            // An empty label gets neither width nor gap, which leaves the icon centred alone.
            const double tw = label.empty() ? 0 : textWidth(cr, label, fs);
            const double gap = label.empty() ? 0 : fs * 0.35;
            const double total = is + gap + tw;
            const double x0 = W / 2 - total / 2;
            Rgb shade = darker(base, 0.45);
            // The darker copy goes first, 2 units lower, so the white one covers all but its lower
            // edge.
            icon(cr, ic, x0 + is / 2, cy + 2, is, shade);
            icon(cr, ic, x0 + is / 2, cy, is, {1, 1, 1});
            if (!label.empty()) {
              text(cr, label, fs, x0 + is + gap, cy + 2, shade, Align::left, 0, {}, 0.55);
              text(cr, label, fs, x0 + is + gap, cy, {1, 1, 1}, Align::left);
            }
          }};
}

Art roundButton(const std::string& name, int d, Rgb base, Icon ic, bool pressed) {
  return {name, d, d, [=](cairo_t* cr, double W, double H) {
            const double m = 5;
            candy(cr, m, m - 2, W - 2 * m, H - 2 * m + 2, W / 2, base, pressed);
            const double lip = std::max(4.0, (H - 2 * m + 2) * 0.08);
            const double cy = m - 2 + (H - 2 * m + 2 - lip) / 2 + (pressed ? lip * 0.7 : 0);
            icon(cr, ic, W / 2, cy + 2, W * 0.46, darker(base, 0.45));
            icon(cr, ic, W / 2, cy, W * 0.46, {1, 1, 1});
          }};
}

Art toolButton(const std::string& name, int w, int h, Rgb base, Icon ic, const std::string& label,
               bool pressed, double iconSize) {
  return {name, w, h, [=](cairo_t* cr, double W, double H) {
            const double m = 5;
            candy(cr, m, m - 2, W - 2 * m, H - 2 * m + 2, W * 0.3, base, pressed);
            // The sink is a fixed 5 units here, and icon and label share it so they move together.
            const double sink = pressed ? 5 : 0;
            const double s = iconSize > 0 ? iconSize : W * 0.42;
            Rgb shade = darker(base, 0.45);
            icon(cr, ic, W / 2, H * 0.38 + sink + 2, s, shade);
            icon(cr, ic, W / 2, H * 0.38 + sink, s, {1, 1, 1});
            text(cr, label, H * 0.2, W / 2, H * 0.72 + sink, {1, 1, 1}, Align::center, 0);
          }};
}

void card(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge,
          double edgeWidth) {
  softShadow(cr, x + 4, y + 8, w - 8, h - 8, r, 10, 0.22);
  roundRect(cr, x, y, w, h, r);
  setColor(cr, fill);
  // Preserving the path lets the stroke below reuse it. The stroke straddles that path, so an edge
  // width of 4 reaches 2 units outside the given rectangle.
  cairo_fill_preserve(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, edgeWidth);
  cairo_stroke(cr);
}

Art titleBanner(const std::string& name, Rgb base, const std::string& label) {
  // The height parameter is unnamed because the vertical positions are fixed for 112; only
  // horizontal ones follow W.
  return {name, 460, 112, [=](cairo_t* cr, double W, double) {
            // tails behind the band
            for (int side = 0; side < 2; ++side) {
              double sx = side == 0 ? 8 : W - 8;
              // Mirrors the tail: at W = 460 the left one spans 8 to 78 with its notch at 30, the
              // right one 452 to 382 with its notch at 430. The band, from 44 to 416, hides the
              // inner ends.
              double dir = side == 0 ? 1 : -1;
              cairo_move_to(cr, sx, 34);
              cairo_line_to(cr, sx + dir * 70, 34);
              cairo_line_to(cr, sx + dir * 70, 96);
              cairo_line_to(cr, sx, 96);
              cairo_line_to(cr, sx + dir * 22, 65);
              cairo_close_path(cr);
              setColor(cr, darker(base, 0.22));
              cairo_fill(cr);
            }
            softShadow(cr, 52, 18, W - 104, 68, 22, 6, 0.18);
            roundRect(cr, 44, 10, W - 88, 74, 24);
            fillVertical(cr, 10, 84, lighter(base, 0.15), base);
            roundRect(cr, 52, 17, W - 104, 60, 18);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_set_line_width(cr, 2.5);
            double dash[] = {8, 7};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern stays in the cairo state, so it is cleared before anything else
            // strokes.
            cairo_set_dash(cr, nullptr, 0, 0);
            text(cr, label, 42, W / 2, 49, {1, 1, 1}, Align::center, 3.5, darker(base, 0.35));
          }};
}

}  // namespace uigen
