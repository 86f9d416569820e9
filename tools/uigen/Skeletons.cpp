// The three skeletal animations (docs/skeleton-format.md): the title's painter, the main
// menu's flowers and the picture chooser's opening book.
#include "Skeletons.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Atlas.h"
#include "Widgets.h"

namespace uigen {

namespace {

using Json = nlohmann::ordered_json;

// Builds one bone entry. An empty parent leaves that key out, as for the roots below, and a scale
// of 1 on both axes is left out too. Offsets count from the parent with y upward: the head, 110
// above a body at 70, sits 180 above the root.
Json bone(const std::string& name, const std::string& parent, double x, double y,
          double scaleX = 1, double scaleY = 1) {
  // The doubled braces matter: nlohmann turns a list of pairs that each start with a string into
  // an object.
  Json b = {{"name", name}};
  if (!parent.empty()) b["parent"] = parent;
  b["x"] = x;
  b["y"] = y;
  if (scaleX != 1 || scaleY != 1) {
    b["scaleX"] = scaleX;
    b["scaleY"] = scaleY;
  }
  return b;
}

// Hangs a picture on a bone. x and y place the picture's centre relative to the bone, whose origin
// is the pivot when it turns. The region must be the name of an Art in the same skeleton's region
// list; nothing here compares the two.
Json slot(const std::string& name, const std::string& bone, const std::string& region, double x,
          double y, double rotation = 0) {
  Json s = {{"name", name}, {"bone", bone}, {"region", region}, {"x", x}, {"y", y}};
  if (rotation != 0) s["rotation"] = rotation;
  return s;
}

Json key(double t, double v, const char* curve = "smooth") {
  return {{"time", t}, {"value", v}, {"curve", curve}};
}
// Two-value key for translate and scale. Translate counts from the bone's rest place, so 0, 0
// leaves it where bone() put it, while 1, 1 is the neutral scale.
Json key2(double t, double x, double y, const char* curve = "smooth") {
  return {{"time", t}, {"x", x}, {"y", y}, {"curve", curve}};
}

// Packs the regions into one image and writes the folder's three files. The Art names become the
// keys of the regions object, so they must be unique within a skeleton: a repeated name would
// overwrite the earlier rectangle.
void writeSkeleton(const std::string& dir, std::vector<Art> regions, const Json& skeleton) {
  Sheet sheet{"skeleton", std::move(regions), {}, 0, 0};
  // Packing has to come first, since it fills sheet.placed, which starts empty and is read below
  // for the rectangles.
  cairo_surface_t* png = packSheet(sheet, 256);
  writePng(png, dir + "/skeleton.png");
  cairo_surface_destroy(png);
  Json reg = Json::object();
  for (const PlacedFrame& p : sheet.placed)
    reg[p.name] = {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}};
  Json atlas = {{"image", "skeleton.png"}, {"regions", reg}};
  writeText(dir + "/skeleton.atlas", atlas.dump(1) + "\n");
  writeText(dir + "/skeleton.json", skeleton.dump(1) + "\n");
}

// Adds an ellipse to the path without painting it. The unit circle is traced under a scaled matrix
// that is restored before the caller strokes, so the outline keeps an even width on both axes.
// Neither radius may be 0, because cairo rejects such a scale.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without this, cairo would draw a line from the current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Paints the current path, then its ink outline, and uses the path up. The stroke is centred on
// the path, so half of it falls outside: a width of 5 adds 2.5 pixels all round, which a shape's
// margin has to allow for.
void outlineFill(cairo_t* cr, Rgb fill, double width = 4) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, pal::ink);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// ---- the painter -------------------------------------------------------------------------

std::vector<Art> painterRegions() {
  // Sizes are pixels and reach each drawing function as W and H. Here y runs downward, unlike in
  // the skeleton's offsets.
  std::vector<Art> r;
  r.push_back({"shadow", 300, 40, [](cairo_t* cr, double W, double H) {
                 ellipse(cr, W / 2, H / 2, W / 2 - 4, H / 2 - 4);
                 cairo_set_source_rgba(cr, 0.4, 0.25, 0.2, 0.18);
                 cairo_fill(cr);
               }});
  r.push_back({"easel", 260, 380, [](cairo_t* cr, double W, double H) {
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 for (auto [x0, x1] : {std::pair{60.0, 30.0}, std::pair{200.0, 230.0}}) {
                   // Each leg is stroked twice, wide in ink and then narrower in wood, which
                   // leaves (16 - 9) / 2 = 3.5 pixels of ink on either side. The line is traced
                   // again because cairo_stroke clears the path.
                   cairo_move_to(cr, x0, 60);
                   cairo_line_to(cr, x1, H - 8);
                   setColor(cr, pal::ink);
                   cairo_set_line_width(cr, 16);
                   cairo_stroke(cr);
                   cairo_move_to(cr, x0, 60);
                   cairo_line_to(cr, x1, H - 8);
                   setColor(cr, rgb(214, 160, 110));
                   cairo_set_line_width(cr, 9);
                   cairo_stroke(cr);
                 }
                 // The board comes after the legs and hides their upper ends, which start at y 60.
                 roundRect(cr, 20, 20, W - 40, 220, 14);
                 outlineFill(cr, {1, 1, 1}, 5);
                 // the painting on it: a sun, a hill and a rainbow
                 const Rgb bands[] = {pal::coral, pal::sun, pal::leaf, pal::sky};
                 for (int i = 0; i < 4; ++i) {
                   // Angles from pi to 2 pi give the upper half, as y points down. The radii run
                   // 92, 76, 60, 44, and a stroke of 15 against a step of 16 leaves 1 pixel
                   // between bands.
                   cairo_arc(cr, W / 2, 200, 92 - i * 16, M_PI, 2 * M_PI);
                   setColor(cr, bands[i]);
                   cairo_set_line_width(cr, 15);
                   cairo_stroke(cr);
                 }
                 cairo_arc(cr, 70, 70, 22, 0, 2 * M_PI);
                 setColor(cr, pal::sun);
                 cairo_fill(cr);
                 roundRect(cr, 10, 232, W - 20, 22, 10);
                 outlineFill(cr, rgb(214, 160, 110), 4);
               }});
  r.push_back({"legs", 120, 80, [](cairo_t* cr, double, double) {
                 for (double x : {30.0, 90.0}) {
                   roundRect(cr, x - 16, 4, 32, 52, 12);
                   outlineFill(cr, pal::sky);
                   ellipse(cr, x + (x < 60 ? -6 : 6), 62, 26, 14);
                   outlineFill(cr, pal::ink, 2);
                 }
               }});
  r.push_back({"body", 200, 200, [](cairo_t* cr, double W, double H) {
                 ellipse(cr, W / 2, H / 2 + 6, W / 2 - 8, H / 2 - 12);
                 outlineFill(cr, pal::coral, 5);
                 // apron with paint spots
                 cairo_move_to(cr, W / 2 - 50, 70);
                 cairo_line_to(cr, W / 2 + 50, 70);
                 cairo_curve_to(cr, W / 2 + 62, 150, W / 2 + 40, 182, W / 2, 184);
                 cairo_curve_to(cr, W / 2 - 40, 182, W / 2 - 62, 150, W / 2 - 50, 70);
                 cairo_close_path(cr);
                 outlineFill(cr, pal::paper, 4);
                 const Rgb spots[] = {pal::sky, pal::sun, pal::mint};
                 const double sx[] = {-22, 20, -4};
                 const double sy[] = {108, 124, 152};
                 // sx is an offset from the middle but sy is a plain y, so the first spot lands at
                 // 78, 108.
                 for (int i = 0; i < 3; ++i) {
                   cairo_arc(cr, W / 2 + sx[i], sy[i], 9, 0, 2 * M_PI);
                   setColor(cr, spots[i]);
                   cairo_fill(cr);
                 }
                 // Drawn after the spots, so the pocket hides part of the one at 120, 124.
                 roundRect(cr, W / 2 - 24, 118, 48, 26, 8);
                 setColor(cr, lighter(pal::coral, 0.5));
                 cairo_fill(cr);
               }});
  r.push_back({"head", 180, 170, [](cairo_t* cr, double W, double H) {
                 ellipse(cr, W / 2, H / 2 + 6, W / 2 - 8, H / 2 - 12);
                 outlineFill(cr, rgb(255, 224, 196), 5);
                 for (int s = -1; s <= 1; s += 2) {
                   ellipse(cr, W / 2 + s * 48, 112, 15, 10);
                   setColor(cr, pal::pink, 0.6);
                   cairo_fill(cr);
                 }
                 // With y downward, the sweep from 27 to 153 degrees passes through the bottom of
                 // the circle, which makes a smile.
                 cairo_arc(cr, W / 2, 112, 22, 0.15 * M_PI, 0.85 * M_PI);
                 setColor(cr, pal::ink);
                 cairo_set_line_width(cr, 5);
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 cairo_stroke(cr);
                 (void)H;
               }});
  // Kept apart from the head so the blink can squash the eyes without touching the face.
  r.push_back({"eyes", 100, 34, [](cairo_t* cr, double W, double H) {
                 for (int s = -1; s <= 1; s += 2) {
                   ellipse(cr, W / 2 + s * 28, H / 2, 9, 13);
                   setColor(cr, pal::ink);
                   cairo_fill(cr);
                   // The +3 is not multiplied by s, so both gleams sit on the same side of their
                   // eye, as if lit from one place.
                   cairo_arc(cr, W / 2 + s * 28 + 3, H / 2 - 5, 3.5, 0, 2 * M_PI);
                   setColor(cr, {1, 1, 1});
                   cairo_fill(cr);
                 }
               }});
  r.push_back({"beret", 170, 80, [](cairo_t* cr, double W, double H) {
                 ellipse(cr, W / 2, H / 2 + 8, W / 2 - 8, H / 2 - 16);
                 outlineFill(cr, pal::lavender, 5);
                 cairo_move_to(cr, W / 2 + 6, 20);
                 cairo_line_to(cr, W / 2 + 10, 6);
                 setColor(cr, pal::ink);
                 cairo_set_line_width(cr, 6);
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 cairo_stroke(cr);
                 (void)H;
               }});
  r.push_back({"arm_back", 50, 110, [](cairo_t* cr, double W, double H) {
                 roundRect(cr, 8, 4, W - 16, H - 30, 16);
                 outlineFill(cr, pal::coral);
                 cairo_arc(cr, W / 2, H - 20, 16, 0, 2 * M_PI);
                 outlineFill(cr, rgb(255, 224, 196));
               }});
  // the painting arm: shoulder at the bottom, hand and brush at the top
  r.push_back({"arm_brush", 80, 240, [](cairo_t* cr, double W, double H) {
                 // The order makes the grip: sleeve, brush handle over it, bristles over the
                 // handle, and last the hand at y 124, covering the place where handle and sleeve
                 // meet.
                 roundRect(cr, W / 2 - 17, 120, 34, H - 128, 16);
                 outlineFill(cr, pal::coral);
                 roundRect(cr, W / 2 - 6, 20, 12, 110, 6);
                 outlineFill(cr, rgb(214, 160, 110), 3);
                 cairo_move_to(cr, W / 2 - 10, 30);
                 cairo_curve_to(cr, W / 2 - 14, 10, W / 2, 0, W / 2 + 2, 2);
                 cairo_curve_to(cr, W / 2 + 14, 10, W / 2 + 12, 24, W / 2 + 10, 30);
                 cairo_close_path(cr);
                 outlineFill(cr, pal::mint, 3);
                 cairo_arc(cr, W / 2, 124, 18, 0, 2 * M_PI);
                 outlineFill(cr, rgb(255, 224, 196));
               }});
  return r;
}

Json painterSkeleton() {
  Json s;
  // Parents come before their children. A joint sits where its part should pivot: the head's
  // picture is 70 above the head bone, so turning the bone tilts the head from the neck instead of
  // spinning it about its middle.
  s["bones"] = Json::array({bone("root", "", -60, 0), bone("body", "root", 0, 70),
                            bone("head", "body", 0, 110), bone("eyes", "head", 0, 92),
                            bone("armL", "body", -78, 52), bone("armR", "body", 80, 58)});
  // Runs from back to front. The far arm precedes the body, which hides its shoulder, and the
  // brush arm comes last so that it passes over body and easel.
  s["slots"] = Json::array({slot("shadow", "root", "shadow", 40, 10),
                            slot("easel", "root", "easel", 170, 196),
                            slot("arm_back", "armL", "arm_back", -6, -40, -20),
                            slot("legs", "root", "legs", 0, 36),
                            slot("body", "body", "body", 0, 26),
                            slot("head", "head", "head", 0, 70),
                            slot("eyes", "eyes", "eyes", 0, 0),
                            slot("beret", "head", "beret", -10, 146, 8),
                            slot("arm_brush", "armR", "arm_brush", 14, 84, -18)});
  // Starts as null and becomes an object at the first subscript. Bones without keys, such as the
  // root, are simply absent.
  Json bones;
  // Two bobs in one clip. Here and in the tracks below the first and last values match, so the
  // clip can start over without a jump.
  bones["body"]["translate"] = Json::array({key2(0, 0, 0), key2(0.5, 0, 6), key2(1, 0, 0),
                                            key2(1.5, 0, 6), key2(2, 0, 0)});
  bones["head"]["rotate"] =
      Json::array({key(0, 0), key(0.5, 5), key(1, 0), key(1.5, -5), key(2, 0)});
  // The strokes peak at 0.5 and 1.5, together with the body's rise.
  bones["armR"]["rotate"] =
      Json::array({key(0, 0), key(0.5, -28), key(1, 0), key(1.5, -28), key(2, 0)});
  bones["armL"]["rotate"] = Json::array({key(0, 0), key(1, 10), key(2, 0)});
  // A blink. Stepped keys hold their value until the next one, so the eyes stay open up to 1.7,
  // are squashed to 15 % of their height for 0.12, and reopen at 1.82.
  bones["eyes"]["scale"] =
      Json::array({key2(0, 1, 1, "stepped"), key2(1.7, 1, 0.15, "stepped"), key2(1.82, 1, 1)});
  s["animations"]["animation"] = {{"duration", 2.0}, {"bones", bones}};
  return s;
}

// ---- the flowers -------------------------------------------------------------------------

struct Flower {
  // height serves twice: it sets the length of the stem picture and places the head bone at its
  // top, so stem and bloom stay joined.
  double x, height;
  Rgb color;
  int kind;  // 0 daisy, 1 tulip, 2 round bloom
};
// x is measured from the root, and the stretch between -140 and 150 has no stems. flowerRegions()
// and flowerSkeleton() both loop to a fixed 6, so adding or removing a flower means changing those
// loops too.
const Flower flowers[] = {{-300, 250, pal::pink, 0},   {-220, 170, pal::sun, 2},
                          {-140, 120, pal::lavender, 1}, {150, 130, pal::coral, 1},
                          {230, 200, pal::sky, 0},     {305, 150, pal::orange, 2}};

std::vector<Art> flowerRegions() {
  std::vector<Art> r;
  for (int i = 0; i < 6; ++i) {
    // The drawing functions capture this copy by value, because they run after the loop has ended.
    const Flower f = flowers[i];
    // 10 pixels longer than the stem: for a height of 250 the picture is 260 tall and centred at
    // 125, so it spans -5 to 255 and its top tucks in behind the bloom.
    r.push_back({"stem" + std::to_string(i + 1), 90, int(f.height) + 10,
                 [f](cairo_t* cr, double W, double H) {
                   cairo_move_to(cr, W / 2, H);
                   cairo_curve_to(cr, W / 2 - 8, H * 0.6, W / 2 + 8, H * 0.3, W / 2, 0);
                   setColor(cr, darker(pal::leaf, 0.15));
                   cairo_set_line_width(cr, 9);
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   cairo_stroke(cr);
                   for (int s = -1; s <= 1; s += 2) {
                     // The left leaf sits lower than the right one; for H = 260 they join the stem
                     // at about y 161 and 117.
                     double y = H * (s < 0 ? 0.62 : 0.45);
                     cairo_save(cr);
                     cairo_translate(cr, W / 2, y);
                     // Turns about the joint on the stem. With the sign mirrored, both leaves
                     // droop outward, their middles 22 * sin(0.6), about 12 pixels, below the
                     // joint.
                     cairo_rotate(cr, s * 0.6);
                     ellipse(cr, s * 22, 0, 24, 10);
                     setColor(cr, pal::leaf);
                     cairo_fill(cr);
                     cairo_restore(cr);
                   }
                 }});
    r.push_back({"bloom" + std::to_string(i + 1), 110, 110, [f](cairo_t* cr, double W, double) {
                   const double c = W / 2;
                   if (f.kind == 0) {
                     // Petals point up and are turned about the centre in steps of 45 degrees.
                     // They reach 28 + 24 = 52 pixels out, inside the picture's half size of 55.
                     for (int p = 0; p < 8; ++p) {
                       cairo_save(cr);
                       cairo_translate(cr, c, c);
                       cairo_rotate(cr, p * M_PI / 4);
                       ellipse(cr, 0, -28, 14, 24);
                       setColor(cr, f.color);
                       cairo_fill(cr);
                       cairo_restore(cr);
                     }
                     cairo_arc(cr, c, c, 17, 0, 2 * M_PI);
                     setColor(cr, pal::sun);
                     cairo_fill(cr);
                   } else if (f.kind == 1) {
                     // A zigzag rim from left to right, then two curves that meet at the base, y
                     // 96, and return to the first point.
                     cairo_move_to(cr, c - 34, 30);
                     cairo_line_to(cr, c - 17, 46);
                     cairo_line_to(cr, c, 24);
                     cairo_line_to(cr, c + 17, 46);
                     cairo_line_to(cr, c + 34, 30);
                     cairo_curve_to(cr, c + 40, 80, c + 20, 96, c, 96);
                     cairo_curve_to(cr, c - 20, 96, c - 40, 80, c - 34, 30);
                     cairo_close_path(cr);
                     fillVertical(cr, 24, 96, lighter(f.color, 0.2), f.color);
                   } else {
                     // Six overlapping discs reach 26 + 22 = 48 pixels out; the paler disc drawn
                     // after them covers the middle where they meet.
                     for (int p = 0; p < 6; ++p) {
                       double a = p * M_PI / 3;
                       cairo_arc(cr, c + 26 * std::cos(a), c + 26 * std::sin(a), 22, 0, 2 * M_PI);
                       setColor(cr, f.color);
                       cairo_fill(cr);
                     }
                     cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
                     setColor(cr, lighter(f.color, 0.55));
                     cairo_fill(cr);
                   }
                   cairo_arc(cr, c - 8, c - 10, 5, 0, 2 * M_PI);
                   cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
                   cairo_fill(cr);
                 }});
  }
  r.push_back({"grass", 240, 60, [](cairo_t* cr, double, double H) {
                 // Blades are 26 apart and 22 wide at the foot, so the last ends at 14 + 8 * 26 +
                 // 12 = 234, inside the width of 240. Odd blades lean right, even ones left.
                 for (int i = 0; i < 9; ++i) {
                   double x = 14 + i * 26;
                   cairo_move_to(cr, x - 10, H);
                   double tx = x + (i % 2 ? 4 : -2);
                   cairo_curve_to(cr, x + (i % 2 ? 10 : -6), H * 0.3, tx, 10, tx, 4);
                   cairo_curve_to(cr, x + 4, H * 0.5, x + 8, H * 0.8, x + 12, H);
                   cairo_close_path(cr);
                   setColor(cr, i % 2 ? pal::leaf : darker(pal::leaf, 0.1));
                   cairo_fill(cr);
                 }
               }});
  return r;
}

Json flowerSkeleton() {
  Json s;
  // Json::array is spelled out because braces around a single Json value may be read as a copy of
  // it instead of a one-element array.
  Json bones = Json::array({bone("root", "", 0, 0)});
  Json slots = Json::array();
  Json anim;
  for (int i = 0; i < 6; ++i) {
    const Flower f = flowers[i];
    // Must be the same numbering from 1 as in flowerRegions(), since the slots name their regions
    // with it.
    std::string n = std::to_string(i + 1);
    bones.push_back(bone("stem" + n, "root", f.x, 0));
    // A child of the stem bone, so the bloom rides on the tip while the stem sways about its foot.
    bones.push_back(bone("head" + n, "stem" + n, 0, f.height));
    slots.push_back(slot("stem" + n, "stem" + n, "stem" + n, 0, f.height / 2));
    slots.push_back(slot("bloom" + n, "head" + n, "bloom" + n, 0, 0));
    // Sways of 3, 4 and 5 degrees repeat, and the sign flips from one flower to the next, so
    // neighbours lean opposite ways. The first stem goes -3, 3, -3 while its bloom goes 4, -6, 6,
    // 4.
    double a = 3 + (i % 3);
    double sign = (i % 2) ? 1 : -1;
    anim["stem" + n]["rotate"] = Json::array({key(0, sign * a), key(1.5, -sign * a), key(3, sign * a)});
    anim["head" + n]["rotate"] =
        Json::array({key(0, -sign * 4), key(0.75, sign * 6), key(2.25, -sign * 6), key(3, -sign * 4)});
  }
  // Both tufts share one region. Being added last, they stand in front of the stems.
  for (int side = -1; side <= 1; side += 2)
    slots.push_back(slot(side < 0 ? "grass_left" : "grass_right", "root", "grass", side * 230, 24));
  s["bones"] = bones;
  s["slots"] = slots;
  s["animations"]["animation"] = {{"duration", 3.0}, {"bones", anim}};
  return s;
}

// ---- the opening book --------------------------------------------------------------------

constexpr int coverSide = 700;

// A square page whose side comes from coverSide. bookSkeleton() writes half of that side as a
// plain 350, so the two must change together.
Art flatPage(const std::string& name, Rgb fill, bool ruled) {
  return {name, coverSide, coverSide, [=](cairo_t* cr, double W, double H) {
            roundRect(cr, 0, 0, W, H, 20);
            setColor(cr, fill);
            cairo_fill(cr);
            if (ruled) {
              for (int i = 1; i < 9; ++i) {
                cairo_move_to(cr, 60, i * 76.0);
                cairo_line_to(cr, W - 60, i * 76.0);
              }
              setColor(cr, lighter(pal::sky, 0.6));
              cairo_set_line_width(cr, 3);
              cairo_stroke(cr);
            }
          }};
}

std::vector<Art> bookRegions() {
  return {flatPage("back", darker(pal::sky, 0.12), false),
          flatPage("pages", rgb(250, 246, 238), false),
          flatPage("page", pal::paper, true),
          flatPage("inner", lighter(pal::sky, 0.55), false),
          flatPage("cover", pal::sky, false)};
}

Json bookSkeleton() {
  Json s;
  // The spine lies on the book's left edge, 350 from its centre. cover and page pictures sit 350
  // to the right of it, so narrowing a bone's x scale folds them onto the spine.
  s["bones"] = Json::array({bone("root", "", 0, 0), bone("book", "root", 0, 327),
                            bone("spine", "book", -350, 0), bone("cover", "spine", 0, 0),
                            bone("page", "spine", 0, 0), bone("inner", "spine", 0, 0)});
  // back and pages are shifted right and down by 10 and 5, so their edges peep out from behind the
  // cover. inner hangs at -350, on the other side of the spine, where the opened cover belongs.
  s["slots"] = Json::array({slot("back", "book", "back", 10, -10), slot("pages", "book", "pages", 5, -5),
                            slot("inner", "inner", "inner", -350, 0),
                            slot("fanye1", "page", "page", 350, 0),
                            slot("fanye2", "cover", "cover", 350, 0)});
  Json bones;
  // the cover turns open about the spine, the first page follows it, then the open book
  // settles centred and shrinks away as the pictures fade in behind it. The book moves by
  // half of what its scale takes off its width, so its right edge stays put and the open
  // book (twice the cover's width, at half scale) is never wider than the closed one
  bones["cover"]["scale"] = Json::array({key2(0, 1, 1), key2(0.25, 1, 1), key2(0.8, 0, 1)});
  bones["inner"]["scale"] = Json::array({key2(0, 0, 1), key2(0.8, 0, 1), key2(1.25, 1, 1)});
  // Ends at 1.45, before the book begins to shrink away at 1.55.
  bones["page"]["scale"] = Json::array({key2(0, 1, 1), key2(0.9, 1, 1), key2(1.45, 0, 1)});
  // At half scale the right edge is 175 + 350 / 2 = 350, as when closed; the spine is at 0 and the
  // inner side reaches -350. Move and scale share the key times 0.25 and 1.25, which keeps the
  // edge still in between.
  bones["book"]["translate"] = Json::array({key2(0, 0, 0), key2(0.25, 0, 0), key2(1.25, 175, 0)});
  bones["book"]["scale"] = Json::array({key2(0, 1, 1), key2(0.25, 1, 1), key2(1.25, 0.5, 0.5),
                                        key2(1.55, 0.5, 0.5), key2(2.0, 0, 0)});
  s["animations"]["animation"] = {{"duration", 2.0}, {"bones", bones}};
  return s;
}

}  // namespace

// Regions and skeleton must be passed as a matching pair, because the slots find their pictures by
// region name.
void writeSkeletons(const std::string& resDir) {
  writeSkeleton(resDir + "/act/torse", painterRegions(), painterSkeleton());
  writeSkeleton(resDir + "/act/flower", flowerRegions(), flowerSkeleton());
  writeSkeleton(resDir + "/act/book", bookRegions(), bookSkeleton());
}

}  // namespace uigen
