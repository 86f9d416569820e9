// Image files under res/ that the game loads by file name rather than from the atlas.
#include <cmath>

#include "Widgets.h"

namespace uigen {

namespace {

// Building an Art draws nothing; the lambda only runs once its paint member is called with a cairo
// context. The rectangle covers the full width and height, so no pixel keeps the transparent
// background and all four are opaque white.
Art solid() {
  return {"point_solid.png", 2, 2, [](cairo_t* cr, double W, double H) {
            cairo_rectangle(cr, 0, 0, W, H);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
          }};
}

// The height parameter is left unnamed because the vertical positions are fixed: the icon spans 15
// to 125 (centre 70, side 110) and the two text lines sit below it. Changing the image height does
// not move them.
Art companyLogo() {
  return {"companylogo.png", 320, 200, [](cairo_t* cr, double W, double) {
            icon(cr, Icon::palette, W / 2, 70, 110, pal::sun);
            text(cr, "Tintmoor Studio", 34, W / 2, 150, pal::ink);
            text(cr, "彩墨工作室", 24, W / 2, 184, pal::inkSoft);
          }};
}

// The badge stamped on shared paintings, bottom-right.
Art shareBadge() {
  return {"code_2.png", 260, 96, [](cairo_t* cr, double W, double H) {
            // The inset leaves room for the outline: a 3 wide stroke centred on this path reaches
            // 1.5 outwards, so it ends 4.5 pixels inside the image edge.
            roundRect(cr, 6, 6, W - 12, H - 12, 24);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.88);
            cairo_fill_preserve(cr);
            setColor(cr, pal::coral);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            icon(cr, Icon::palette, 52, H / 2, 52, pal::coral);
            text(cr, "Tintmoor", 30, 162, 36, pal::coral);
            text(cr, "快乐涂色", 22, 162, 66, pal::inkSoft);
          }};
}

Art background() {
  return {"ui/bg_paper.png", 360, 800, [](cairo_t* cr, double W, double H) {
            cairo_rectangle(cr, 0, 0, W, H);
            fillVertical(cr, 0, H, rgb(255, 243, 228), rgb(255, 250, 242));
            // scattered soft confetti
            const Rgb dots[] = {pal::coral, pal::sun, pal::mint, pal::sky, pal::lavender, pal::pink};
            // The fixed start value makes the confetti land in the same places on each run.
            // Unsigned arithmetic wraps on overflow by definition, and the shift drops the low
            // bits, which repeat quickly in this kind of generator. The first step gives
            // 3429651764, shifted to 13397077, so x is 37. Each dot takes three steps, for x, y
            // and radius in that order, so an extra step moves all later dots.
            unsigned seed = 7;
            for (int i = 0; i < 46; ++i) {
              seed = seed * 1103515245u + 12345u;
              double x = (seed >> 8) % 360;
              seed = seed * 1103515245u + 12345u;
              double y = (seed >> 8) % 800;
              seed = seed * 1103515245u + 12345u;
              // Radii run from 2 to 6.
              double r = 2 + (seed >> 8) % 5;
              cairo_arc(cr, x, y, r, 0, 2 * M_PI);
              setColor(cr, dots[i % 6], 0.22);
              cairo_fill(cr);
            }
          }};
}

Art loadingTrack() {
  return {"loading.png", 440, 40, [](cairo_t* cr, double W, double H) {
            // With an inset of 1 the 2 wide border just touches the image edge without being cut
            // off. A radius of half the inner height, here 19, makes the ends full half circles.
            roundRect(cr, 1, 1, W - 2, H - 2, (H - 2) / 2);
            setColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
          }};
}

// Has the same 440 by 40 size as the track, so the two line up when laid over each other at one
// position. The inset of 6 leaves a 4 pixel rim of white between the track's border and the bar.
Art loadingFill() {
  return {"loading_bar.png", 440, 40, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 6, 6, W - 12, H - 12, (H - 12) / 2);
            fillVertical(cr, 6, H - 6, lighter(pal::coral, 0.25), pal::coral);
            roundRect(cr, 16, 10, W - 32, 7, 3.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            cairo_fill(cr);
          }};
}

Art bookName(const std::string& file, const std::string& name, Rgb c) {
  // Capturing by value copies the strings and the colour. The lambda outlives this call, so
  // captured references to the parameters could dangle by the time it paints.
  return {"bookname/" + file + ".png", 360, 96, [=](cairo_t* cr, double W, double H) {
            softShadow(cr, 16, 14, W - 32, H - 26, 30, 6, 0.2);
            roundRect(cr, 10, 8, W - 20, H - 20, 34);
            setColor(cr, {1, 1, 1}, 0.95);
            cairo_fill_preserve(cr);
            setColor(cr, c);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            text(cr, name, 48, W / 2, H / 2 - 6, darker(c, 0.3));
          }};
}

// One step of the first-time guide: a round badge with an illustration and two lines.
void guideStep(cairo_t* cr, double cy, Rgb c, const std::string& title, const std::string& line,
               int kind) {
  // The card reaches 110 above and below cy and leaves 70 on each side of a 720 wide page. Callers
  // must space steps by more than 220 to keep cards apart; the guide uses 260, which leaves gaps
  // of 40.
  roundRect(cr, 70, cy - 110, 580, 220, 40);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
  cairo_fill(cr);
  cairo_arc(cr, 170, cy, 72, 0, 2 * M_PI);
  setColor(cr, lighter(c, 0.6));
  cairo_fill(cr);
  if (kind == 0) {  // tap: a finger over a ripple
    // Two rings of radius 16 and 30, the outer one fainter at 0.5 against 0.8.
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, 160, cy - 30, 16 + i * 14, 0, 2 * M_PI);
      setColor(cr, c, 0.8 - i * 0.3);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    icon(cr, Icon::hand, 172, cy + 16, 80, c);
  } else if (kind == 1) {  // pinch: two fingers moving apart
    icon(cr, Icon::hand, 140, cy + 18, 64, c);
    icon(cr, Icon::hand, 202, cy - 14, 64, c);
    // The sign s mirrors the strokes left and right and also tilts them: the left one runs from
    // (150, cy - 34) to (122, cy - 40), the right one from (190, cy - 46) to (218, cy - 76).
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, 170 + s * 20, cy - 40 - s * 6);
      cairo_line_to(cr, 170 + s * 48, cy - 58 - s * 18);
      setColor(cr, c);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  } else {  // hold: the reset button under a finger and a clock ring
    roundRect(cr, 130, cy - 48, 80, 86, 22);
    setColor(cr, pal::sun);
    cairo_fill(cr);
    icon(cr, Icon::reset, 170, cy - 8, 46, {1, 1, 1});
    // Since y points down, this runs clockwise from the top to the left side, three quarters of a
    // turn.
    cairo_arc(cr, 170, cy - 6, 62, -M_PI / 2, M_PI);
    setColor(cr, c);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  text(cr, title, 44, 270, cy - 34, darker(c, 0.3), Align::left);
  text(cr, line, 28, 270, cy + 30, pal::inkSoft, Align::left);
}

// The first-time guide over the drawing screen; the hold step points at the reset button.
Art guide() {
  return {"yindao.png", 720, 1280, [](cairo_t* cr, double W, double H) {
            cairo_rectangle(cr, 0, 0, W, H);
            cairo_set_source_rgba(cr, 0.16, 0.11, 0.10, 0.72);
            cairo_fill(cr);
            text(cr, "涂色小教程", 60, W / 2, 150, {1, 1, 1}, Align::center, 4, pal::coral);
            guideStep(cr, 340, pal::coral, "点一下就填色", "选好画笔，点击线稿里的区域", 0);
            guideStep(cr, 600, pal::sky, "双指缩放图片", "两指张开放大，单指拖动画面", 1);
            guideStep(cr, 860, pal::sun, "长按重置画作", "按住下方的重置按钮一秒钟", 2);
            // arrow to the reset button of the bottom bar (402, 76 from the bottom)
            cairo_move_to(cr, 440, 978);
            // The curve ends at y 1140, inside the arrowhead that spans 1128 to 1160, so the head
            // covers the end of the dashed line.
            cairo_curve_to(cr, 440, 1060, 404, 1080, 402, 1140);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            double dash[] = {14, 12};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern stays in the context after a stroke, so it is cleared to keep later
            // strokes solid.
            cairo_set_dash(cr, nullptr, 0, 0);
            // The head is filled with the translucent white set for the curve, which is still the
            // current source.
            cairo_move_to(cr, 382, 1128);
            cairo_line_to(cr, 402, 1160);
            cairo_line_to(cr, 422, 1128);
            cairo_close_path(cr);
            cairo_fill(cr);
            // The label below is centred on this pill at (205, 1078) by fixed numbers, so both
            // must move together.
            roundRect(cr, 60, 1040, 290, 76, 38);
            setColor(cr, pal::coral);
            cairo_fill(cr);
            text(cr, "点击任意处开始", 32, 205, 1078, {1, 1, 1});
          }};
}

}  // namespace

std::vector<Art> fileImages() {
  std::vector<Art> f;
  f.push_back(solid());
  f.push_back(companyLogo());
  f.push_back(shareBadge());
  f.push_back(background());
  f.push_back(loadingTrack());
  f.push_back(loadingFill());
  f.push_back(guide());
  struct Name {
    const char* file;
    const char* text;
    Rgb color;
  };
  const Name names[] = {{"basics", "基础", pal::sky},         {"flower1", "花卉1", pal::coral},
                        {"animal1", "动物", pal::lavender},   {"art1", "艺术1", pal::pink},
                        {"totems1", "宗教图腾", pal::lavender}, {"scenery1", "风景", pal::leaf},
                        {"exotic1", "异国风情", pal::orange}, {"flower2", "花卉2", pal::coral},
                        {"art2", "艺术2", pal::pink},           {"mine", "我的图画", pal::leaf}};
  // The file key becomes the image path, so "flower1" yields bookname/flower1.png, while the text
  // is only painted.
  for (const Name& n : names) f.push_back(bookName(n.file, n.text, n.color));
  return f;
}

}  // namespace uigen
