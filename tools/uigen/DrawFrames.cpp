// Sheet "draw": the drawing screen's pencils, pencil box and tool buttons. The pencil
// images are white with grey shading so that a tint gives them their colour.
#include <cmath>
#include <string>
#include <tuple>

#include "Widgets.h"

namespace uigen {

namespace {

// A chunky crayon lying on the diagonal of a 96 × 96 square.
Art listPencil() {
  // The painter stored here works in a frame centred on the square and turned 45° clockwise, so
  // the crayon is laid out along the x axis and ends up pointing to the bottom right. With len 112
  // and tip 30 the body starts at x0 = -56, the cone at x1 = 26 and the point sits at 56, which
  // lands near (88, 88) of the square.
  return {"pencil.png", 96, 96, [](cairo_t* cr, double W, double H) {
            cairo_translate(cr, W / 2, H / 2);
            cairo_rotate(cr, M_PI / 4);
            const double len = 112, wid = 34, tip = 30;
            const double x0 = -len / 2, x1 = len / 2 - tip;
            // shadow
            roundRect(cr, x0 + 2, -wid / 2 + 4, len - tip, wid, 8);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
            cairo_fill(cr);
            // body
            roundRect(cr, x0, -wid / 2, len - tip + 6, wid, 8);
            // The body runs 6 past x1, so the cone's base overlaps it instead of meeting its
            // rounded corners with a gap.
            setColor(cr, rgb(246, 246, 246));
            cairo_fill(cr);
            cairo_rectangle(cr, x0 + 4, wid / 2 - 10, len - tip - 2, 8);
            setColor(cr, rgb(214, 214, 214));
            cairo_fill(cr);
            // cone and point
            cairo_move_to(cr, x1, -wid / 2 + 2);
            cairo_line_to(cr, x1 + tip, 0);
            cairo_line_to(cr, x1, wid / 2 - 2);
            cairo_close_path(cr);
            setColor(cr, rgb(232, 232, 232));
            cairo_fill(cr);
            // The lead starts at 55% of the cone's length, where the cone's half height is 15 ×
            // 0.45 = 6.75. The factor 0.2 of wid gives 6.8, so the corners of the lead sit on the
            // cone's edges. Changing the 0.55 means changing the 0.2 with it.
            cairo_move_to(cr, x1 + tip * 0.55, -wid * 0.2);
            cairo_line_to(cr, x1 + tip, 0);
            cairo_line_to(cr, x1 + tip * 0.55, wid * 0.2);
            cairo_close_path(cr);
            setColor(cr, rgb(190, 190, 190));
            cairo_fill(cr);
            // wrapper bands
            for (double bx : {x0 + 16, x0 + 56}) {
              cairo_rectangle(cr, bx, -wid / 2, 8, wid);
              setColor(cr, rgb(200, 200, 200));
              cairo_fill(cr);
            }
            // The gloss comes after the bands so that it runs across them as one streak.
            roundRect(cr, x0 + 8, -wid / 2 + 5, len - tip - 14, 6, 3);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
            // outline
            cairo_new_path(cr);
            roundRect(cr, x0, -wid / 2, len - tip + 2, wid, 8);
            setColor(cr, rgb(160, 160, 160));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            // This path stays open, so the cone's base gets no line of its own. The round join set
            // before the stroke keeps the point from growing a long mitre.
            cairo_move_to(cr, x1, -wid / 2 + 2);
            cairo_line_to(cr, x1 + tip, 0);
            cairo_line_to(cr, x1, wid / 2 - 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
          }};
}

Art listSelection() {
  return {"pencilframe.png", 110, 110, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 4, 4, W - 8, H - 8, 26);
            setColor(cr, lighter(pal::sun, 0.7));
            // Preserving the path lets the border below reuse it. The stroke is centred on the
            // path, so 5 wide at an inset of 4 leaves 1.5 free at the image edge.
            cairo_fill_preserve(cr);
            setColor(cr, pal::sun);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
          }};
}

// Leaves a closed hexagon as the current path for the caller to fill or stroke. The first corner
// is at 30° and the next at 90°, so it stands on a point and its flat sides face left and right, r
// × cos 30° from the centre. Clearing the path first makes the first line_to act as a move_to.
void hexagon(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    double a = M_PI / 6 + i * M_PI / 3;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// A pencil seen end-on: the wooden hexagon, tinted to wood by the screen.
Art pencilEnd() {
  return {"pen_end.png", 66, 66, [](cairo_t* cr, double W, double H) {
            // The shadow hexagon has radius 31 and is moved down by 2, so its lowest corner is at
            // 33 + 2 + 31 = 66, exactly the image edge. A larger radius or offset would be cut
            // off.
            hexagon(cr, W / 2, H / 2 + 2, W / 2 - 2);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
            cairo_fill(cr);
            hexagon(cr, W / 2, H / 2, W / 2 - 3);
            setColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            setColor(cr, rgb(200, 180, 160));
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            // The disc's radius is about 21.8, while the hexagon's flat sides are 26 from the
            // centre and its border takes 1.5 of that, so a thin white rim stays visible around
            // the disc.
            cairo_arc(cr, W / 2, H / 2, W * 0.33, 0, 2 * M_PI);
            setColor(cr, rgb(226, 214, 200));
            cairo_fill(cr);
          }};
}

// The image is square, so the height is ignored and W serves both axes. Radius 18 plus half the
// 2.5 line gives 19.25, inside the 20 available.
Art pencilLead() {
  return {"pen_lead.png", 40, 40, [](cairo_t* cr, double W, double) {
            cairo_arc(cr, W / 2, W / 2, W / 2 - 2, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            setColor(cr, rgb(170, 170, 170));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            cairo_arc(cr, W * 0.38, W * 0.36, W * 0.12, 0, 2 * M_PI);
            setColor(cr, rgb(255, 255, 255));
            cairo_fill(cr);
          }};
}

Art pencilRing() {
  return {"pen_ring.png", 80, 80, [](cairo_t* cr, double W, double) {
            cairo_arc(cr, W / 2, W / 2, W / 2 - 5, 0, 2 * M_PI);
            setColor(cr, pal::coral, 0.3);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            cairo_arc(cr, W / 2, W / 2, W / 2 - 5, 0, 2 * M_PI);
            setColor(cr, pal::coral);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
          }};
}

Art pencilTray() {
  return {"pen_tray.png", 356, 104, [](cairo_t* cr, double W, double H) {
            // The shadow goes first because the opaque tray is painted over its middle.
            softShadow(cr, 6, 8, W - 12, H - 16, 40, 5, 0.16);
            roundRect(cr, 3, 3, W - 6, H - 10, 44);
            setColor(cr, pal::paper);
            cairo_fill_preserve(cr);
            setColor(cr, lighter(pal::orange, 0.45));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
          }};
}

// The pencil case: pencils stand in it from behind; its right part may lie past the
// screen edge, so the detail sits on the left.
Art pencilCase() {
  return {"box_button.png", 420, 185, [](cairo_t* cr, double W, double H) {
            softShadow(cr, 14, 66, W, H - 76, 30, 7, 0.2);
            // The body is 40 wider than the image, so its right end is cut off by the canvas and
            // the rounded corners show on the left side alone. The shadow, lip and stitching run
            // past the right edge in the same way.
            roundRect(cr, 8, 58, W + 40, H - 66, 30);
            fillVertical(cr, 58, H - 8, lighter(pal::sky, 0.15), darker(pal::sky, 0.05));
            roundRect(cr, 8, 58, W + 40, 26, 13);
            setColor(cr, lighter(pal::sky, 0.4));
            cairo_fill(cr);
            roundRect(cr, 20, 92, W, H - 112, 22);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_set_line_width(cr, 3);
            double dash[] = {9, 7};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern is state of the context and outlives the stroke, so it is cleared
            // before the outlined text is stroked.
            cairo_set_dash(cr, nullptr, 0, 0);
            icon(cr, Icon::palette, 66, 128, 50, {1, 1, 1});
            text(cr, "画笔盒", 36, 168, 128, {1, 1, 1}, Align::center, 3, darker(pal::sky, 0.3));
          }};
}

// A pencil standing up, tip at the top; tinted per pencil in the layout.
Art standingPencil() {
  return {"pencil_up.png", 34, 150, [](cairo_t* cr, double W, double H) {
            const double tip = 34;
            // The body begins 4 above the cone's base at y = 34. The cone is painted later and
            // covers the body's rounded top, so no notch shows where they meet.
            roundRect(cr, 3, tip - 4, W - 6, H - tip + 2, 6);
            setColor(cr, rgb(246, 246, 246));
            cairo_fill_preserve(cr);
            setColor(cr, rgb(170, 170, 170));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_rectangle(cr, W - 11, tip, 6, H - tip - 6);
            setColor(cr, rgb(214, 214, 214));
            cairo_fill(cr);
            cairo_move_to(cr, 3, tip);
            cairo_line_to(cr, W / 2, 2);
            cairo_line_to(cr, W - 3, tip);
            cairo_close_path(cr);
            setColor(cr, rgb(255, 236, 206));
            cairo_fill(cr);
            cairo_move_to(cr, W / 2 - 6, 14);
            cairo_line_to(cr, W / 2, 2);
            cairo_line_to(cr, W / 2 + 6, 14);
            cairo_close_path(cr);
            setColor(cr, rgb(200, 200, 200));
            cairo_fill(cr);
          }};
}

// The frame is 40 wider than the image, which leaves it open on the right. Its middle stays
// transparent. listBackground fills the same rounded rectangle in an image of the same size, so
// the two match when stacked and their geometry has to change together.
Art listFrame() {
  return {"list_frame.png", 348, 1280, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 3, 3, W + 40, H - 6, 34);
            setColor(cr, lighter(pal::sky, 0.1));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            roundRect(cr, 3, 3, W + 40, 92, 34);
            setColor(cr, lighter(pal::sky, 0.1));
            cairo_fill(cr);
          }};
}

Art listBackground() {
  return {"list_bg.png", 348, 1280, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 3, 3, W + 40, H - 6, 34);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
          }};
}

Art lockPanel() {
  return {"lock_panel.png", 348, 214, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 8, 6, W - 16, H - 12, 26);
            cairo_set_source_rgba(cr, 0.98, 0.95, 0.92, 0.9);
            cairo_fill_preserve(cr);
            setColor(cr, pal::sun);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_arc(cr, 70, H / 2, 44, 0, 2 * M_PI);
            setColor(cr, pal::sun);
            cairo_fill(cr);
            icon(cr, Icon::lock, 70, H / 2 - 2, 50, {1, 1, 1});
            text(cr, "点击解锁", 34, 214, 62, pal::ink);
            // Radius 31 is half the height of 62, which gives round ends. The pill's middle is at
            // 108 + 31 = 139, the coin's centre line, and the space to the right of the coin is
            // left empty.
            roundRect(cr, 130, 108, 176, 62, 31);
            setColor(cr, lighter(pal::sun, 0.6));
            cairo_fill(cr);
            coin(cr, 158, 139, 42);
          }};
}

}  // namespace

// Collects the sheet's 23 images: 11 single pieces, 6 wide tool buttons in normal and pressed
// looks, and 6 history buttons from the loops.
std::vector<Art> drawFrames() {
  std::vector<Art> f;
  f.push_back(listPencil());
  f.push_back(listSelection());
  f.push_back(pencilEnd());
  f.push_back(pencilLead());
  f.push_back(pencilRing());
  f.push_back(pencilTray());
  f.push_back(standingPencil());
  f.push_back(pencilCase());
  f.push_back(listFrame());
  f.push_back(listBackground());
  f.push_back(lockPanel());
  f.push_back(toolButton("tool_reset.png", 104, 112, pal::sun, Icon::reset, "重置", false));
  f.push_back(toolButton("tool_reset_down.png", 104, 112, pal::sun, Icon::reset, "重置", true));
  f.push_back(toolButton("tool_share.png", 104, 112, pal::sky, Icon::share, "分享", false));
  f.push_back(toolButton("tool_share_down.png", 104, 112, pal::sky, Icon::share, "分享", true));
  f.push_back(toolButton("tool_sell.png", 104, 112, pal::mint, Icon::coin, "出售", false));
  f.push_back(toolButton("tool_sell_down.png", 104, 112, pal::mint, Icon::coin, "出售", true));
  // Undo and redo, narrower so that the bottom bar holds six buttons, with the icon size of
  // the wide ones; the grey "off" look shows while there is nothing to take back.
  const int historyWidth = 80;
  // This gives 43.68, where the same share of the narrow button's 80 would give 33.6.
  const double historyIcon = 104 * 0.42;
  // Building tuples this way turns the string literals into const char*, so names of different
  // lengths still have one tuple type, which a braced list in a range-for needs.
  for (const auto& [stem, ic, label] : {std::tuple{"tool_undo", Icon::undo, "撤销"},
                                        std::tuple{"tool_redo", Icon::redo, "重做"}}) {
    // A std::string is needed here because two char pointers cannot be joined with +. The inner
    // loop then yields names such as tool_undo.png, tool_undo_down.png and tool_undo_off.png.
    const std::string name = stem;
    for (const auto& [suffix, base, pressed] :
         {std::tuple{"", pal::lavender, false}, std::tuple{"_down", pal::lavender, true},
          std::tuple{"_off", pal::grey, false}})
      f.push_back(toolButton(name + suffix + ".png", historyWidth, 112, base, ic, label, pressed,
                             historyIcon));
  }
  return f;
}

}  // namespace uigen
