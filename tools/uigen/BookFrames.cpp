// Sheet "books": the page frames and bookmark tags of the book chooser, the grey frame of
// the coming-soon page and its picture.
#include <cmath>

#include "Widgets.h"

namespace uigen {

namespace {

// Shared by the coloured covers and the plain frame, so they have the same size.
constexpr int frameSide = 632;

// A cloth-bound cover: coloured board, stitched edge, corner guards; the middle is covered
// by the book's picture (599 × 599) and stays a calm tint.
Art bookFrame(const std::string& name, Rgb base) {
  // The colour is captured by value because the paint function runs later, from render(), when
  // this call's parameters are gone.
  return {name, frameSide, frameSide, [=](cairo_t* cr, double W, double H) {
            roundRect(cr, 2, 2, W - 4, H - 4, 30);
            fillVertical(cr, 0, H, lighter(base, 0.1), darker(base, 0.08));
            // The stitch line lies 7 further in than the board's edge, with a radius 6 smaller, so
            // the two curves run nearly parallel.
            roundRect(cr, 9, 9, W - 18, H - 18, 24);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_set_line_width(cr, 3);
            double dash[] = {9, 7};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            // The inset of 16 on both sides leaves a 600 x 600 panel, just larger than the picture
            // that covers it.
            roundRect(cr, 16, 16, W - 32, H - 32, 12);
            setColor(cr, lighter(base, 0.8));
            cairo_fill(cr);
            // corner guards
            for (int i = 0; i < 4; ++i) {
              // i % 2 picks right over left and i / 2 picks bottom over top. For i = 3 the corner
              // is (630, 630) and both legs run back 54 to 576. The guards are painted after the
              // panel because they overlap its corners.
              double cx = (i % 2) ? W - 2 : 2;
              double cy = (i / 2) ? H - 2 : 2;
              cairo_move_to(cr, cx, cy);
              cairo_line_to(cr, cx + ((i % 2) ? -54 : 54), cy);
              cairo_line_to(cr, cx, cy + ((i / 2) ? -54 : 54));
              cairo_close_path(cr);
              setColor(cr, darker(base, 0.25), 0.85);
              cairo_fill(cr);
            }
          }};
}

// A bookmark ribbon with a notched end and a star.
Art bookTag(const std::string& name, Rgb base) {
  return {name, 88, 150, [=](cairo_t* cr, double W, double H) {
            // The shadow goes first so the ribbon covers its middle and only the soft rim shows.
            softShadow(cr, 12, 4, W - 24, H - 16, 6, 5, 0.2);
            cairo_move_to(cr, 8, 0);
            cairo_line_to(cr, W - 8, 0);
            cairo_line_to(cr, W - 8, H - 6);
            // The middle point sits 30 above the two tips, at y = 114 against 144, which cuts the
            // notch.
            cairo_line_to(cr, W / 2, H - 36);
            cairo_line_to(cr, 8, H - 6);
            cairo_close_path(cr);
            fillVertical(cr, 0, H, darker(base, 0.1), lighter(base, 0.08));
            // Two separate seams in one path share a single dashed stroke. They stop at y = 124,
            // short of the notch edge, which is at about y = 137 where x is 16.
            cairo_move_to(cr, 16, 0);
            cairo_line_to(cr, 16, H - 26);
            cairo_move_to(cr, W - 16, 0);
            cairo_line_to(cr, W - 16, H - 26);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            cairo_set_line_width(cr, 2);
            double dash[] = {6, 5};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            // The dash pattern outlives the stroke. The star below strokes its own outline, which
            // would come out dashed if this were left on.
            cairo_set_dash(cr, nullptr, 0, 0);
            icon(cr, Icon::star, W / 2, 58, 40, {1, 1, 1});
          }};
}

// White so that the chooser's grey tint gives a quiet placeholder frame.
Art plainFrame() {
  // The board and stitches repeat the boxes, radii and dash lengths of bookFrame, so change both
  // together to keep the frames lined up.
  return {"bg.png", frameSide, frameSide, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 2, 2, W - 4, H - 4, 30);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
            roundRect(cr, 9, 9, W - 18, H - 18, 24);
            setColor(cr, rgb(200, 200, 200));
            cairo_set_line_width(cr, 3);
            double dash[] = {9, 7};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
          }};
}

// Painted from back to front: the card, the books, then the stars and the two text lines.
Art comingSoon() {
  return {"jingqingqidai.png", 560, 560, [](cairo_t* cr, double W, double H) {
            roundRect(cr, 0, 0, W, H, 24);
            setColor(cr, pal::paper);
            cairo_fill(cr);
            // a stack of three books
            const Rgb books[] = {pal::sky, pal::coral, pal::sun};
            for (int i = 0; i < 3; ++i) {
              // Books stack upwards from y = 300 to 242 and 184; each is 52 high, so a step of 58
              // leaves a gap of 6.
              double y = 300 - i * 58;
              // The left edges fall at 130, 148 and 120, which makes the pile look uneven.
              double x = W / 2 - 150 + (i == 1 ? 18 : 0) - (i == 2 ? 10 : 0);
              softShadow(cr, x + 4, y + 6, 292, 46, 10, 4, 0.15);
              roundRect(cr, x, y, 300, 52, 12);
              setColor(cr, books[i]);
              cairo_fill(cr);
              roundRect(cr, x + 230, y + 8, 60, 36, 6);
              setColor(cr, pal::paper);
              cairo_fill(cr);
              roundRect(cr, x + 20, y + 20, 120, 12, 6);
              cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
              cairo_fill(cr);
            }
            // sparkles
            icon(cr, Icon::star, 120, 120, 46, pal::sun);
            icon(cr, Icon::star, 430, 150, 34, pal::pink);
            icon(cr, Icon::star, 460, 90, 22, pal::mint);
            // An outline of 0 skips the outline pass in text(); the x given is the centre of the
            // line and the y its middle.
            text(cr, "敬请期待", 64, W / 2, 430, pal::ink, Align::center, 0);
            text(cr, "更多画册即将上架", 30, W / 2, 498, pal::inkSoft, Align::center, 0);
            (void)H;
          }};
}

}  // namespace

std::vector<Art> bookFrames() {
  std::vector<Art> f;
  // One row ties a frame to its tag and gives both the same base colour. The names serve as keys
  // of the sheet's index exactly as written, so changing one changes what a reader must look up.
  struct Kind {
    const char* frame;
    const char* tag;
    Rgb color;
  };
  const Kind kinds[] = {{"bluebg.png", "bluetag.png", pal::sky},
                        {"redbg.png", "redtag.png", pal::coral},
                        {"violetbg.png", "violetag.png", pal::lavender},
                        {"pinkbg.png", "pinktag.png", pal::pink},
                        {"greenbg.png", "greentag.png", pal::leaf},
                        {"orangebg.png", "orangetag.png", pal::orange}};
  for (const Kind& k : kinds) f.push_back(bookFrame(k.frame, k.color));
  // Tags start from a slightly darker base than their frame, so they stand out against it.
  for (const Kind& k : kinds) f.push_back(bookTag(k.tag, darker(k.color, 0.08)));
  f.push_back(plainFrame());
  f.push_back(comingSoon());
  return f;
}

}  // namespace uigen
