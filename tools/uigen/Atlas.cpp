/*
 * Arranges painted frames on shelves in one image per sheet, then writes the image, a JSON index
 * of the frame boxes and a list of the sheets. Placement comes first because it fixes the surface
 * size; painting and the index then both read the same placed boxes. The frames and placed vectors
 * run in parallel, joined by index.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace uigen {

namespace {
constexpr int maxWidth = 2048;
// Reserved to the right of and below each frame, so neighbours on the sheet do not touch.
constexpr int padding = 2;

// Shelf packing, tallest first: simple, stable and good enough for a few dozen frames.
void pack(Sheet& sheet, int minWidth) {
  std::vector<size_t> order(sheet.frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Only indices are sorted, so the frames keep their order; equal heights stay in input order,
  // which keeps the layout repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return sheet.frames[a].h > sheet.frames[b].h;
  });
  int widest = 0;
  for (const Art& a : sheet.frames) widest = std::max(widest, a.w + padding);
  // With minWidth 1024 and a widest frame of 632, widest is 634 and the sheet is 1024 wide. The
  // cap wins over both, so a frame must be at most 2046 wide to fit.
  int width = std::min(maxWidth, std::max(widest, minWidth));
  int x = 0, y = 0, shelf = 0;
  sheet.placed.assign(sheet.frames.size(), {});
  for (size_t i : order) {
    const Art& a = sheet.frames[i];
    // At width 1024 a second 632 frame would need 634 + 632 + 2 = 1268, so it opens a new shelf at
    // y = 634.
    if (x + a.w + padding > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    sheet.placed[i] = {a.name, x, y, a.w, a.h};
    x += a.w + padding;
    shelf = std::max(shelf, a.h + padding);
  }
  sheet.width = width;
  sheet.height = y + shelf;
}
}  // namespace

cairo_surface_t* packSheet(Sheet& sheet, int minWidth) {
  pack(sheet, minWidth);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
  cairo_t* cr = cairo_create(out);
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PlacedFrame& p = sheet.placed[i];
    cairo_surface_t* img = render(sheet.frames[i]);
    cairo_set_source_surface(cr, img, p.x, p.y);
    // The rectangle limits the copy to the frame's own box.
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    cairo_fill(cr);
    cairo_surface_destroy(img);
  }
  cairo_destroy(cr);
  return out;
}

void writeSheets(std::vector<Sheet>& sheets, const std::string& resDir) {
  std::set<std::string> seen;
  nlohmann::json list = nlohmann::json::array();
  for (Sheet& sheet : sheets) {
    cairo_surface_t* out = packSheet(sheet, 1024);
    nlohmann::json frames = nlohmann::json::object();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
      const Art& a = sheet.frames[i];
      // The set spans the sheets, so a name must be unique across them, not just within one.
      // Sheets before the clash are already on disk when the program exits.
      if (!seen.insert(a.name).second) {
        std::fprintf(stderr, "uigen: frame %s appears twice\n", a.name.c_str());
        std::exit(1);
      }
      const PlacedFrame& p = sheet.placed[i];
      frames[a.name] = {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}};
    }
    writePng(out, resDir + "/atlas/" + sheet.name + ".png");
    cairo_surface_destroy(out);
    nlohmann::json index = {{"image", "atlas/" + sheet.name + ".png"}, {"frames", frames}};
    writeText(resDir + "/atlas/" + sheet.name + ".json", index.dump(1) + "\n");
    list.push_back("atlas/" + sheet.name + ".json");
  }
  writeText(resDir + "/atlas/sheets.json", list.dump() + "\n");
}

}  // namespace uigen
