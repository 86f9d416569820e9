/*
 * Draws the shapes, buttons, lettering and icons that the art files are composed of, straight onto
 * the caller's cairo context. Path builders such as roundRect only add to the current path; a
 * later fill or stroke paints it and clears it. Larger pieces are layered from back to front, so
 * the order of calls decides what covers what. Only icon() saves and restores the context. After
 * the other painting functions, colour, line and font settings stay changed, so callers set what
 * they need before they paint.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace uigen {

namespace {
constexpr double pi = 3.14159265358979323846;
// If this family is not installed, cairo picks a substitute face without an error, and text widths
// may change.
constexpr const char* fontFamily = "WenQuanYi Micro Hei";

// Adds a separate segment without stroking it, so several lines can share one stroke.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
}

// Strokes and clears the current path. Width, cap and join stay set afterwards; icon() undoes them
// with its restore.
void strokeRound(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// An arrow's head: the triangle filled, its corners rounded by an outline `edge` wide.
void arrowHead(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3,
               double edge) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_line_to(cr, x3, y3);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, edge);
  // The path is kept so that the same triangle can be stroked; the outline adds half of `edge` on
  // each side.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}
}  // namespace

// Channels run from 0 to 255; dividing by 255.0 rather than 255 avoids integer division.
Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A t of 0 gives a and 1 gives b; values outside that range are not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Moves towards a dark warm tone, not black. White darkened by 0.28 becomes (0.79, 0.762, 0.762),
// while a channel already below the tone gets brighter.
Rgb darker(Rgb c, double amount) { return mix(c, {0.25, 0.15, 0.15}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so the corner arcs cannot overlap: a radius of 30
  // on a 120 x 12 box becomes 6 and gives a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // The arcs go clockwise from the top right corner. cairo_arc joins each one to the last with a
  // straight edge, and closing the path adds the top edge.
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha) {
  // Six nested boxes from largest to smallest, each with a sixth of alpha, add up towards the
  // middle. With alpha 0.18 a layer has 0.03, so the rim gets 0.03 and the centre about 0.167.
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    double g = spread * i / steps;
    // The top grows by 0.6 g but the height by 2 g, so the shadow reaches further down: a spread
    // of 5 gives 3 above and 7 below.
    roundRect(cr, x - g, y - g * 0.6, w + 2 * g, h + 2 * g, r + g);
    cairo_set_source_rgba(cr, 0.35, 0.22, 0.18, alpha / steps);
    cairo_fill(cr);
  }
}

// Fills the path built by the caller and clears it. Parts of the shape above y0 or below y1 take
// the nearest end colour.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be released here. The gradient
  // stays the current source until another is set.
  cairo_pattern_destroy(p);
}

void candy(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, bool pressed) {
  // The lip is the visible side below the button's face. At height 100 it is 8; pressed, the face
  // sinks by 5.6 and only 2.4 of the side remains, while the outer box stays the same.
  const double lip = std::max(4.0, h * 0.08);
  const double sink = pressed ? lip * 0.7 : 0;
  // Layers go from back to front: shadow, dark side, face, gloss and white rim.
  softShadow(cr, x + 2, y + 4, w - 4, h - 4, r, 5, pressed ? 0.10 : 0.18);
  roundRect(cr, x, y + lip, w, h - lip, r);
  setColor(cr, darker(base, pressed ? 0.36 : 0.28));
  cairo_fill(cr);
  Rgb body = pressed ? darker(base, 0.12) : base;
  roundRect(cr, x, y + sink, w, h - lip, r);
  fillVertical(cr, y + sink, y + sink + h - lip, lighter(body, 0.18), body);
  // glossy band along the top
  roundRect(cr, x + r * 0.35, y + sink + 4, w - r * 0.7, (h - lip) * 0.38, r * 0.7);
  fillVertical(cr, y + sink + 4, y + sink + (h - lip) * 0.42, {1, 1, 1}, lighter(body, 0.2), 0.35);
  // Inset by half of the line width of 3, so the rim stays inside the face.
  roundRect(cr, x + 1.5, y + sink + 1.5, w - 3, h - lip - 3, r - 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

static void selectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size) {
  selectFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The advance is used instead of the ink width, so side bearings and trailing spaces count. The
  // font stays selected on the context at this size.
  return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double size, double x, double cy, Rgb color,
          Align align, double outline, Rgb outlineColor, double alpha) {
  selectFont(cr, size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double w = textWidth(cr, s, size);
  // x is the left edge, the centre or the right edge of the line, depending on align.
  double left = align == Align::left ? x : align == Align::center ? x - w / 2 : x - w;
  // Cairo places text by its baseline, so cy is turned into one from the font's metrics, not from
  // the letters used; lines of one size then sit alike. With ascent 50, descent 10 and size 50 the
  // baseline is cy + 20 - 2.
  double baseline = cy + (fe.ascent - fe.descent) / 2 - size * 0.04;
  // Drops any leftover path, which would otherwise be painted with the letters.
  cairo_new_path(cr);
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, s.c_str());
  if (outline > 0) {
    setColor(cr, outlineColor, alpha);
    // A stroke is centred on the letter's edge, so doubling the width leaves `outline` showing
    // outside; the fill then covers the inner half.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, color, alpha);
  cairo_fill_preserve(cr);
  // a hairline of the same colour gives the regular face a friendlier, rounder weight
  cairo_set_line_width(cr, size * 0.035);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void coin(cairo_t* cr, double cx, double cy, double d) {
  double r = d / 2;
  // The darker disc sits lower and shows as the coin's edge. The whole coin spans cy - r to cy +
  // 1.08 r, slightly more than d.
  circle(cr, cx, cy + r * 0.08, r);
  setColor(cr, rgb(214, 140, 30));
  cairo_fill(cr);
  circle(cr, cx, cy - r * 0.04, r * 0.96);
  fillVertical(cr, cy - r, cy + r, rgb(255, 226, 110), rgb(250, 180, 40));
  circle(cr, cx, cy - r * 0.04, r * 0.68);
  setColor(cr, rgb(232, 160, 36), 0.9);
  cairo_set_line_width(cr, std::max(1.5, r * 0.1));
  cairo_stroke(cr);
  // star stamp
  cairo_new_path(cr);
  // Ten corners 36 degrees apart, starting straight up, alternate between the outer and inner
  // radius. After cairo_new_path the first line_to acts as a move_to, so no separate start is
  // needed.
  for (int i = 0; i < 10; ++i) {
    double a = -pi / 2 + i * pi / 5;
    double rr = (i % 2 == 0 ? 0.42 : 0.19) * r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy - r * 0.04 + rr * std::sin(a));
  }
  cairo_close_path(cr);
  setColor(cr, rgb(255, 245, 200));
  cairo_fill(cr);
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.42, r * 0.16, 0, 2 * pi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
}

void icon(cairo_t* cr, Icon which, double cx, double cy, double s, Rgb c) {
  const double u = s / 24.0;  // icons are designed on a 24-unit grid
  // Maps grid units to the page with (12, 12) at the icon's centre. At s = 48 a unit is 2, so
  // X(20) is cx + 16.
  auto X = [&](double v) { return cx + (v - 12) * u; };
  auto Y = [&](double v) { return cy + (v - 12) * u; };
  // Saving covers colour, line settings, operator and transform, but not the path, so the path is
  // cleared separately.
  cairo_save(cr);
  cairo_new_path(cr);
  setColor(cr, c);
  const double w = 2.8 * u;
  switch (which) {
    case Icon::check:
      cairo_move_to(cr, X(4.5), Y(12.5));
      cairo_line_to(cr, X(10), Y(18));
      cairo_line_to(cr, X(19.5), Y(6.5));
      strokeRound(cr, w * 1.2);
      break;
    case Icon::cross:
      line(cr, X(6), Y(6), X(18), Y(18));
      line(cr, X(18), Y(6), X(6), Y(18));
      strokeRound(cr, w * 1.2);
      break;
    case Icon::arrowLeft:
      cairo_move_to(cr, X(11), Y(5));
      cairo_line_to(cr, X(4), Y(12));
      cairo_line_to(cr, X(11), Y(19));
      line(cr, X(5), Y(12), X(20), Y(12));
      strokeRound(cr, w * 1.2);
      break;
    // The dots are filled before the lines join the path; the lines then run from centre to centre
    // and overlap them.
    case Icon::share:
      circle(cr, X(18), Y(5.5), 3 * u);
      circle(cr, X(6), Y(12), 3 * u);
      circle(cr, X(18), Y(18.5), 3 * u);
      cairo_fill(cr);
      line(cr, X(6), Y(12), X(18), Y(5.5));
      line(cr, X(6), Y(12), X(18), Y(18.5));
      strokeRound(cr, w * 0.8);
      break;
    // coin() sets its own colours, so c has no effect here.
    case Icon::coin:
      coin(cr, cx, cy, s * 0.9);
      break;
    case Icon::download:
      line(cr, X(12), Y(3.5), X(12), Y(15));
      cairo_move_to(cr, X(6.5), Y(10));
      cairo_line_to(cr, X(12), Y(15.5));
      cairo_line_to(cr, X(17.5), Y(10));
      cairo_move_to(cr, X(4), Y(16));
      cairo_line_to(cr, X(4), Y(20));
      cairo_line_to(cr, X(20), Y(20));
      cairo_line_to(cr, X(20), Y(16));
      strokeRound(cr, w);
      break;
    case Icon::music:
      cairo_move_to(cr, X(9), Y(17));
      cairo_line_to(cr, X(9), Y(5));
      cairo_line_to(cr, X(20), Y(3));
      cairo_line_to(cr, X(20), Y(15));
      strokeRound(cr, w);
      circle(cr, X(6.5), Y(17.5), 3.3 * u);
      circle(cr, X(17.5), Y(15.5), 3.3 * u);
      cairo_fill(cr);
      break;
    // Both icons share the body and differ only in what is drawn to its right.
    case Icon::speaker:
    case Icon::mute:
      cairo_move_to(cr, X(3), Y(9));
      cairo_line_to(cr, X(7), Y(9));
      cairo_line_to(cr, X(12), Y(4.5));
      cairo_line_to(cr, X(12), Y(19.5));
      cairo_line_to(cr, X(7), Y(15));
      cairo_line_to(cr, X(3), Y(15));
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, w * 0.6);
      cairo_stroke(cr);
      if (which == Icon::speaker) {
        // Each wave is stroked on its own; in one path cairo_arc would join the end of the first
        // to the start of the second.
        cairo_arc(cr, X(12), Y(12), 4.5 * u, -pi / 4, pi / 4);
        strokeRound(cr, w * 0.8);
        cairo_arc(cr, X(12), Y(12), 8 * u, -pi / 4, pi / 4);
        strokeRound(cr, w * 0.8);
      } else {
        line(cr, X(15), Y(9), X(21), Y(15));
        line(cr, X(21), Y(9), X(15), Y(15));
        strokeRound(cr, w * 0.9);
      }
      break;
    case Icon::gear: {
      cairo_new_path(cr);
      for (int i = 0; i < 48; ++i) {
        double a = i * 2 * pi / 48;
        // Three points at the low radius, then three at the high one, make a period of 6, so 48
        // points give 8 teeth.
        int tooth = (i / 3) % 2;
        double r = (tooth ? 10.0 : 7.6) * u;
        cairo_line_to(cr, X(12) + r * std::cos(a), Y(12) + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 1.5 * u);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      // CLEAR erases to transparency whatever is on the surface inside the hole, including paint
      // from before the icon, not just the gear.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      circle(cr, X(12), Y(12), 3.4 * u);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      break;
    }
    case Icon::trash:
      roundRect(cr, X(6), Y(8), 12 * u, 13 * u, 2 * u);
      cairo_fill(cr);
      roundRect(cr, X(3.5), Y(4.5), 17 * u, 3 * u, 1.5 * u);
      cairo_fill(cr);
      roundRect(cr, X(9), Y(2), 6 * u, 3 * u, 1.2 * u);
      cairo_fill(cr);
      // The three slots are cut through the can in the same way, so they show as transparent.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      for (double x : {9.5, 12.0, 14.5}) {
        line(cr, X(x), Y(11), X(x), Y(18));
        strokeRound(cr, 1.4 * u);
      }
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      break;
    case Icon::eye:
      // Two curves, over the top and back underneath, meet at the corners and form the lid
      // outline.
      cairo_move_to(cr, X(2), Y(12));
      cairo_curve_to(cr, X(6), Y(4.5), X(18), Y(4.5), X(22), Y(12));
      cairo_curve_to(cr, X(18), Y(19.5), X(6), Y(19.5), X(2), Y(12));
      cairo_close_path(cr);
      strokeRound(cr, w * 0.85);
      circle(cr, X(12), Y(12), 3.8 * u);
      cairo_fill(cr);
      break;
    case Icon::brush:
      cairo_move_to(cr, X(20.5), Y(3.5));
      cairo_line_to(cr, X(11), Y(13));
      strokeRound(cr, w * 1.1);
      cairo_move_to(cr, X(10.5), Y(12));
      cairo_curve_to(cr, X(6), Y(12), X(5), Y(15), X(5), Y(17));
      cairo_curve_to(cr, X(5), Y(19), X(4), Y(20), X(3), Y(20.5));
      cairo_curve_to(cr, X(8), Y(21.5), X(12.5), Y(19), X(12), Y(14));
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    // The arc runs clockwise from 27 degrees above the right side through the bottom to the upper
    // left, leaving the gap at the top. The arrowhead sits on its starting end and points up.
    case Icon::reset:
      cairo_arc(cr, X(12), Y(12.5), 7.5 * u, -pi * 0.15, pi * 1.25);
      strokeRound(cr, w);
      arrowHead(cr, X(17.2), Y(2.8), X(19.8), Y(9.2), X(13.2), Y(9.0), 1.6 * u);
      break;
    case Icon::lock:
      roundRect(cr, X(4.5), Y(10), 15 * u, 11.5 * u, 2.5 * u);
      cairo_fill(cr);
      // With y pointing down, pi to 2 pi is the upper half of the circle. The two legs carry it
      // down into the body so no gap opens.
      cairo_arc(cr, X(12), Y(9.5), 5 * u, pi, 2 * pi);
      line(cr, X(7), Y(9.5), X(7), Y(11));
      line(cr, X(17), Y(9.5), X(17), Y(11));
      strokeRound(cr, w);
      // The keyhole is a cleared disc with a cleared stroke below it.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      circle(cr, X(12), Y(15), 1.8 * u);
      cairo_fill(cr);
      line(cr, X(12), Y(15), X(12), Y(18.5));
      strokeRound(cr, 1.8 * u);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      break;
    case Icon::info:
      circle(cr, X(12), Y(6), 2.2 * u);
      cairo_fill(cr);
      line(cr, X(12), Y(10.5), X(12), Y(19.5));
      strokeRound(cr, w * 1.3);
      break;
    case Icon::chat:
      roundRect(cr, X(2.5), Y(3.5), 19 * u, 13.5 * u, 5 * u);
      cairo_fill(cr);
      cairo_move_to(cr, X(6.5), Y(15));
      cairo_line_to(cr, X(6), Y(21));
      cairo_line_to(cr, X(12), Y(16));
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      // The three dots go into one path and one fill; circle() starts new sub-paths, so no lines
      // join them.
      for (double x : {7.5, 12.0, 16.5}) circle(cr, X(x), Y(10.2), 1.6 * u);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      break;
    case Icon::star:
      cairo_new_path(cr);
      for (int i = 0; i < 10; ++i) {
        double a = -pi / 2 + i * pi / 5;
        double r = (i % 2 == 0 ? 10.5 : 4.6) * u;
        // The centre is lowered to 12.8 because a star reaches less far down than up: its points
        // then run from 2.3 to about 21.3 on the grid.
        cairo_line_to(cr, X(12) + r * std::cos(a), Y(12.8) + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 2 * u);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      break;
    case Icon::play:
      cairo_move_to(cr, X(7), Y(4.5));
      cairo_line_to(cr, X(19.5), Y(12));
      cairo_line_to(cr, X(7), Y(19.5));
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 3 * u);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      break;
    case Icon::palette: {
      cairo_move_to(cr, X(12), Y(2.5));
      cairo_curve_to(cr, X(22), Y(2.5), X(23), Y(12), X(20), Y(15));
      cairo_curve_to(cr, X(18), Y(17), X(15), Y(14.5), X(14), Y(17));
      cairo_curve_to(cr, X(13), Y(20), X(15), Y(21.5), X(12), Y(21.5));
      cairo_curve_to(cr, X(4), Y(21.5), X(1.5), Y(16), X(1.5), Y(12));
      cairo_curve_to(cr, X(1.5), Y(6), X(6), Y(2.5), X(12), Y(2.5));
      cairo_close_path(cr);
      cairo_fill(cr);
      // The paint dots keep these fixed colours whatever c is; the three arrays are matched by
      // index.
      const Rgb dots[] = {pal::coral, pal::sun, pal::mint, pal::sky};
      const double px[] = {6.5, 11, 16, 6};
      const double py[] = {9, 6, 8, 14.5};
      for (int i = 0; i < 4; ++i) {
        circle(cr, X(px[i]), Y(py[i]), 2.1 * u);
        setColor(cr, dots[i]);
        cairo_fill(cr);
      }
      break;
    }
    case Icon::picture:
      roundRect(cr, X(2.5), Y(4), 19 * u, 16 * u, 3 * u);
      strokeRound(cr, w * 0.85);
      circle(cr, X(8), Y(9), 2 * u);
      cairo_fill(cr);
      cairo_move_to(cr, X(4), Y(18.5));
      cairo_line_to(cr, X(10), Y(12));
      cairo_line_to(cr, X(14), Y(16));
      cairo_line_to(cr, X(16.5), Y(13.5));
      cairo_line_to(cr, X(20), Y(18.5));
      // Closing the path draws the ground line under the two peaks.
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_fill(cr);
      break;
    case Icon::hand:
      // a pointing finger with a round palm
      roundRect(cr, X(9.5), Y(1.5), 5 * u, 13 * u, 2.5 * u);
      cairo_fill(cr);
      roundRect(cr, X(5), Y(10), 15 * u, 12.5 * u, 5 * u);
      cairo_fill(cr);
      roundRect(cr, X(2.5), Y(11.5), 5 * u, 7 * u, 2.5 * u);
      cairo_fill(cr);
      break;
    case Icon::undo:
    case Icon::redo:
      // a hook that turns back over its top to an arrowhead on the left; redo is its mirror
      if (which == Icon::redo) {
        // Moving to the centre, flipping x and moving back maps x to 2 cx - x, so the arrow tip at
        // X(3) lands at X(21). The calls must keep this order, or the icon would leave its place.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -cx, -cy);
      }
      cairo_move_to(cr, X(19), Y(20));
      cairo_line_to(cr, X(19), Y(14));
      // Going anticlockwise takes the short quarter from (19, 14) to (13, 8); cairo_arc would
      // sweep the other 270 degrees.
      cairo_arc_negative(cr, X(13), Y(14), 6 * u, 0, -pi / 2);
      cairo_line_to(cr, X(8.5), Y(8));
      strokeRound(cr, w);
      arrowHead(cr, X(3), Y(8), X(9.5), Y(2.5), X(9.5), Y(13.5), 1.6 * u);
      break;
  }
  // Also undoes the mirroring used for redo, so it cannot affect later drawing.
  cairo_restore(cr);
}

}  // namespace uigen
