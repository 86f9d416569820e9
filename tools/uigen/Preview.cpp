/*
 * Renders PNG previews of the generated art in three forms: a contact sheet, the layouts, and the
 * skeleton animations. The contact sheet paints the art descriptions directly, while the other two
 * read finished files from the resource directory, which must be written first. For layouts,
 * ImageStore loads and owns the images, and LayoutPainter walks the node tree and borrows regions
 * from it. Layouts and skeletons use a y-up space, so their painters flip the canvas once and flip
 * images and text back locally.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "Draw.h"

namespace uigen {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Cells are 10 wide and the last row and column are trimmed to the box: a width of 188 ends with a
// column of 8.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 10 < h; ++j)
    for (int i = 0; i * 10 < w; ++i) {
      double v = ((i + j) % 2) ? 0.86 : 0.94;
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
      cairo_set_source_rgb(cr, v, v, v);
      cairo_fill(cr);
    }
}

// Draws `img` (or a sub-rectangle of it) scaled into the box, keeping its aspect.
void fitImage(cairo_t* cr, cairo_surface_t* img, double sx, double sy, double sw, double sh,
              double bx, double by, double bw, double bh) {
  // The cap of 1 means images are shrunk but not enlarged. A 348 × 1280 image in a 188 × 160 box
  // gets k = 0.125 and is drawn 43.5 × 160, centred.
  double k = std::min({bw / sw, bh / sh, 1.0});
  double dx = bx + (bw - sw * k) / 2, dy = by + (bh - sh * k) / 2;
  cairo_save(cr);
  // The clip keeps pixels outside the chosen sub-rectangle from showing around it.
  cairo_rectangle(cr, dx, dy, sw * k, sh * k);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, img, -sx, -sy);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A missing file gives null and broken JSON gives a discarded value, since exceptions are turned
// off. Both fail is_object(), which is how callers can detect them.
Json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) return nullptr;
  return Json::parse(in, nullptr, false);
}

// Frames and files of res/, loaded once for the previews.
class ImageStore {
 public:
  // Reads the list of sheet indexes, then indexes the frames by name. When two sheets hold the
  // same name the later one wins. A listed index has to exist and carry an image and frames.
  explicit ImageStore(const std::string& res) : m_res(res) {
    Json list = readJson(fs::path(res) / "atlas/sheets.json");
    for (const auto& entry : list) {
      Json index = readJson(fs::path(res) / entry.get<std::string>());
      cairo_surface_t* sheet = load(index["image"].get<std::string>());
      for (auto& [name, r] : index["frames"].items())
        m_frames[name] = {sheet, r["x"].get<int>(), r["y"].get<int>(), r["w"].get<int>(), r["h"].get<int>()};
    }
  }
  // Regions point at these surfaces without owning them, so they must not be used after the store
  // is gone.
  ~ImageStore() {
    for (auto& [_, s] : m_files) cairo_surface_destroy(s);
  }
  // A rectangle on a borrowed surface. A null surface stands for "no image" and makes the painter
  // skip the drawing.
  struct Region {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
  };
  Region frame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? Region{} : it->second;
  }
  // Tries the resource root, then ccs/, then ccs/res/, and the first existing file wins. The
  // region covers the whole image, or is empty if none is found.
  Region file(const std::string& name) {
    for (const char* dir : {"", "ccs/", "ccs/res/"}) {
      std::string p = std::string(dir) + name;
      if (fs::exists(fs::path(m_res) / p)) {
        cairo_surface_t* s = load(p);
        return {s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
      }
    }
    return {};
  }

 private:
  // Caches by relative path, so several frames of one sheet share a surface and the destructor
  // frees it once.
  cairo_surface_t* load(const std::string& rel) {
    auto it = m_files.find(rel);
    if (it != m_files.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create_from_png((fs::path(m_res) / rel).c_str());
    m_files[rel] = s;
    return s;
  }
  std::string m_res;
  std::map<std::string, Region> m_frames;
  std::map<std::string, cairo_surface_t*> m_files;
};

// Accepts a two-element array or a single number for both axes, so a scale of 2 becomes {2, 2}.
// The key is checked first because operator[] on a const Json requires it to exist.
std::array<double, 2> pair(const Json& n, const char* key, double a, double b) {
  if (!n.contains(key)) return {a, b};
  const Json& v = n[key];
  if (v.is_number()) return {v.get<double>(), v.get<double>()};
  return {v[0].get<double>(), v[1].get<double>()};
}

class LayoutPainter {
 public:
  LayoutPainter(const std::string& res, ImageStore& images) : m_res(res), m_images(images) {}

  // Draws node `n` in its parent's y-up space; `alpha` carries the parents' opacity.
  void node(cairo_t* cr, const Json& n, double alpha, int depth = 0) {
    // The depth limit ends the recursion when project files include each other in a loop.
    if (depth > 12 || !n.is_object()) return;
    std::string type = n.value("type", "Node");
    Json self = n;
    if (type == "Project") {
      Json inner = readJson(fs::path(m_res) / n.value("file", ""));
      if (!inner.is_object()) return;
      // The inner file supplies size, children and looks, while placement keys set on the
      // embedding node override those of the inner root.
      for (const char* k : {"name", "pos", "scale", "rotation", "visible", "z", "opacity"})
        if (n.contains(k)) inner[k] = n[k];
      self = inner;
      type = self.value("type", "Node");
    }
    ImageStore::Region img = image(self, type);
    // Container types default to their bottom-left corner as anchor and the others to their
    // centre.
    bool zeroAnchor = type == "Node" || type == "Panel" || type == "ScrollView" ||
                      type == "PageView" || type == "Project";
    auto anchor = pair(self, "anchor", zeroAnchor ? 0 : 0.5, zeroAnchor ? 0 : 0.5);
    auto size = pair(self, "size", img.w, img.h);
    // A text without a width is measured so that anchoring works. At font size 24 its height
    // becomes 31.2.
    if (type == "Text" && size[0] == 0) size = {textWidth(cr, self.value("text", ""), self.value("fontSize", 24.0)), self.value("fontSize", 24.0) * 1.3};
    auto pos = pair(self, "pos", 0, 0);
    auto scale = pair(self, "scale", 1, 1);
    // Opacity is 0 to 255 and multiplies down the tree. Hidden nodes are drawn faintly at 0.45
    // instead of being skipped, and their children inherit that.
    double a = alpha * self.value("opacity", 255) / 255.0 * (self.value("visible", true) ? 1 : 0.45);
    cairo_save(cr);
    cairo_translate(cr, pos[0], pos[1]);
    // In the flipped y-up space a positive cairo angle turns counter-clockwise, so the minus makes
    // positive layout rotations clockwise.
    cairo_rotate(cr, -self.value("rotation", 0.0) * M_PI / 180);
    cairo_scale(cr, scale[0], scale[1]);
    // Coming last, this shift makes rotation and scale pivot on the anchor. Afterwards the origin
    // is the node's bottom-left corner, from which children are placed too.
    cairo_translate(cr, -anchor[0] * size[0], -anchor[1] * size[1]);
    if (self.contains("bgColor")) {
      auto c = self["bgColor"];
      cairo_rectangle(cr, 0, 0, size[0], size[1]);
      cairo_set_source_rgba(cr, c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255,
                            a * self.value("bgOpacity", 255) / 255.0);
      cairo_fill(cr);
    }
    if (type == "PageView" || type == "ScrollView") {
      cairo_rectangle(cr, 0, 0, size[0], size[1]);
      cairo_set_source_rgba(cr, 0.2, 0.5, 1, 0.6);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    if (img.surface) {
      cairo_save(cr);
      // Moves to the top-left corner and flips y back so the image stands upright, stretching the
      // region to the node's size.
      cairo_translate(cr, 0, size[1]);
      cairo_scale(cr, size[0] / img.w, -size[1] / img.h);
      cairo_rectangle(cr, 0, 0, img.w, img.h);
      cairo_clip(cr);
      cairo_set_source_surface(cr, img.surface, -img.x, -img.y);
      cairo_paint_with_alpha(cr, a);
      cairo_restore(cr);
    }
    std::string label = type == "Text" ? self.value("text", "") : self.value("title", "");
    if (!label.empty()) {
      Rgb c = {0.3, 0.3, 0.3};
      if (self.contains(type == "Text" ? "color" : "titleColor")) {
        auto v = self[type == "Text" ? "color" : "titleColor"];
        c = rgb(v[0], v[1], v[2]);
      }
      cairo_save(cr);
      cairo_translate(cr, 0, size[1]);
      cairo_scale(cr, 1, -1);
      std::string al = self.value("align", "center");
      Align align = al == "left" ? Align::left : al == "right" ? Align::right : Align::center;
      double x = align == Align::left ? 0 : align == Align::right ? size[0] : size[0] / 2;
      text(cr, label, self.value("fontSize", 24.0), x, size[1] / 2, c, align, 0, {}, a);
      cairo_restore(cr);
    }
    std::vector<const Json*> kids;
    if (self.contains("children"))
      for (const Json& c : self["children"]) kids.push_back(&c);
    // The sort is stable, so siblings with equal z keep their file order. z matters among siblings
    // only: children are painted after their parent even when it is negative.
    std::stable_sort(kids.begin(), kids.end(), [](const Json* x, const Json* y) {
      return x->value("z", 0) < y->value("z", 0);
    });
    for (const Json* c : kids) node(cr, *c, a, depth + 1);
    cairo_restore(cr);
  }

 private:
  ImageStore::Region image(const Json& n, const std::string& type) {
    std::string frame = type == "Button" ? n.value("normal", "") : n.value("frame", "");
    if (!frame.empty()) return m_images.frame(frame);
    if (n.contains("file") && type != "Project") return m_images.file(n["file"].get<std::string>());
    return {};
  }
  std::string m_res;
  ImageStore& m_images;
};

// Paints one layout into a 720 wide column of height h starting at x0. The clip keeps overhanging
// nodes out of the neighbouring column.
void paintLayout(cairo_t* cr, LayoutPainter& painter, const Json& root, double x0, double h,
                 bool scene) {
  cairo_save(cr);
  cairo_rectangle(cr, x0, 0, 720, h);
  cairo_clip(cr);
  cairo_rectangle(cr, x0, 0, 720, h);
  cairo_set_source_rgb(cr, scene ? 0.55 : 0.45, scene ? 0.62 : 0.45, scene ? 0.58 : 0.45);
  cairo_fill(cr);
  cairo_translate(cr, x0, h);
  cairo_scale(cr, 1, -1);
  // A copy is changed because the caller paints the same root at two heights.
  Json placed = root;
  if (scene) {
    for (Json& c : placed["children"])
      if (c.contains("pos")) c["pos"][1] = c["pos"][1].get<double>() * h / 1280.0;
  } else {
    // Layouts that are not scenes hang from the middle of the screen.
    cairo_translate(cr, 360, h / 2);
  }
  painter.node(cr, placed, 1.0);
  cairo_restore(cr);
}

}  // namespace

void writeContactSheet(const std::vector<Sheet>& sheets, const std::vector<Art>& files,
                       const std::string& path) {
  struct Item {
    std::string name;
    const Art* art;
  };
  // Items point into the caller's vectors, which stay unchanged while the sheet is drawn.
  std::vector<Item> items;
  for (const Sheet& s : sheets)
    for (const Art& a : s.frames) items.push_back({s.name + ": " + a.name, &a});
  for (const Art& a : files) items.push_back({"file: " + a.name, &a});
  const int cols = 9, cw = 200, ch = 214;
  // Rounds up, so 40 items take 5 rows of 9.
  int rows = int(items.size() + cols - 1) / cols;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cw, rows * ch);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (size_t i = 0; i < items.size(); ++i) {
    double x = (i % cols) * cw, y = (i / cols) * ch;
    checker(cr, x + 6, y + 6, cw - 12, 160);
    cairo_surface_t* img = render(*items[i].art);
    fitImage(cr, img, 0, 0, items[i].art->w, items[i].art->h, x + 6, y + 6, cw - 12, 160);
    // Freed inside the loop, so one rendered image is held at a time.
    cairo_surface_destroy(img);
    text(cr, items[i].name, 12, x + cw / 2.0, y + 176, pal::ink);
    text(cr, std::to_string(items[i].art->w) + " × " + std::to_string(items[i].art->h), 11,
         x + cw / 2.0, y + 194, pal::inkSoft);
  }
  cairo_destroy(cr);
  writePng(out, path);
  cairo_surface_destroy(out);
}

void writeLayoutPreviews(const std::string& resDir, const std::string& outDir) {
  ImageStore images(resDir);
  LayoutPainter painter(resDir, images);
  std::vector<fs::path> layouts;
  for (const auto& e : fs::directory_iterator(fs::path(resDir) / "ccs"))
    if (e.path().extension() == ".csb") layouts.push_back(e.path());
  // Directory iteration has no defined order, so sorting keeps the sequence stable.
  std::sort(layouts.begin(), layouts.end());
  for (const fs::path& p : layouts) {
    Json root = readJson(p);
    if (!root.is_object()) {
      std::fprintf(stderr, "uigen: preview: %s is not a layout\n", p.c_str());
      continue;
    }
    bool scene = p.filename().string().rfind("Scene_", 0) == 0;
    // Two columns of 720 with a gap of 20, showing the layout at heights 1280 and 1560. The
    // shorter one leaves white below it.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 720 * 2 + 20, 1560);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    paintLayout(cr, painter, root, 0, 1280, scene);
    paintLayout(cr, painter, root, 740, 1560, scene);
    cairo_destroy(cr);
    writePng(out, outDir + "/" + p.stem().string() + ".png");
    cairo_surface_destroy(out);
  }
}

namespace {

struct Pose {
  double x, y, rot, sx, sy;
};

// Samples one field of a track at time t. Keys must be sorted by time; before the first and after
// the last key the end values hold. A track without keys gives NaN.
double keyValue(const Json& keys, double t, const char* field) {
  if (!keys.is_array() || keys.empty()) return std::nan("");
  if (t <= keys.front()["time"].get<double>()) return keys.front()[field].get<double>();
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    double t0 = keys[i]["time"], t1 = keys[i + 1]["time"];
    // The half-open test skips two keys with equal times, so the division below cannot be by zero.
    // The curve is taken from the key that starts the segment.
    if (t >= t0 && t < t1) {
      double v0 = keys[i][field], v1 = keys[i + 1][field];
      std::string curve = keys[i].value("curve", "linear");
      double u = (t - t0) / (t1 - t0);
      if (curve == "stepped") u = 0;
      // Eases in and out: a quarter of the way gives 0.0625 × 2.5 = 0.156.
      if (curve == "smooth") u = u * u * (3 - 2 * u);
      return v0 + (v1 - v0) * u;
    }
  }
  return keys.back()[field].get<double>();
}

void paintSkeleton(cairo_t* cr, const std::string& dir, double t) {
  Json skel = readJson(fs::path(dir) / "skeleton.json");
  Json atlas = readJson(fs::path(dir) / "skeleton.atlas");
  cairo_surface_t* png = cairo_image_surface_create_from_png((fs::path(dir) / "skeleton.png").c_str());
  const Json& anim = skel["animations"]["animation"]["bones"];
  std::map<std::string, cairo_matrix_t> world;
  for (const Json& b : skel["bones"]) {
    std::string name = b["name"];
    Pose p{b.value("x", 0.0), b.value("y", 0.0), b.value("rotation", 0.0), b.value("scaleX", 1.0),
           b.value("scaleY", 1.0)};
    if (anim.contains(name)) {
      const Json& k = anim[name];
      // Keys are relative to the rest pose: rotation and translation are added, scale is
      // multiplied. A rest angle of 30 with a key of 15 gives 45.
      if (k.contains("rotate")) p.rot += keyValue(k["rotate"], t, "value");
      if (k.contains("translate")) {
        p.x += keyValue(k["translate"], t, "x");
        p.y += keyValue(k["translate"], t, "y");
      }
      if (k.contains("scale")) {
        p.sx *= keyValue(k["scale"], t, "x");
        p.sy *= keyValue(k["scale"], t, "y");
      }
    }
    cairo_matrix_t local;
    // Built in this order, the matrix scales a point first, then rotates it, then translates it.
    cairo_matrix_init_translate(&local, p.x, p.y);
    cairo_matrix_rotate(&local, p.rot * M_PI / 180);
    cairo_matrix_scale(&local, p.sx, p.sy);
    cairo_matrix_t m = local;
    // Applies the local matrix first and the parent's second. The parent must come earlier in the
    // bone list, or its matrix is not there yet.
    if (b.contains("parent")) cairo_matrix_multiply(&m, &local, &world[b["parent"].get<std::string>()]);
    world[name] = m;
  }
  for (const Json& s : skel["slots"]) {
    if (!s.contains("region")) continue;
    const Json& r = atlas["regions"][s["region"].get<std::string>()];
    double w = r["w"], h = r["h"];
    const cairo_matrix_t& m = world[s["bone"].get<std::string>()];
    // A matrix without an inverse would put the context into an error state, after which cairo
    // ignores further drawing.
    if (std::abs(m.xx * m.yy - m.xy * m.yx) < 1e-9) continue;  // scaled to nothing: hidden
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_translate(cr, s.value("x", 0.0), s.value("y", 0.0));
    cairo_rotate(cr, s.value("rotation", 0.0) * M_PI / 180);
    cairo_scale(cr, 1, -1);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_clip(cr);
    // Centres the atlas region on the origin. A region at x = 100 with width 40 is shifted by
    // -120, so its left edge lands at -20.
    cairo_set_source_surface(cr, png, -w / 2 - r["x"].get<double>(), -h / 2 - r["y"].get<double>());
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(png);
}

}  // namespace

// Writes a strip of six half-size panels per skeleton. originY is the distance of the skeleton's
// origin from the panel's bottom.
void writeSkeletonPreviews(const std::string& resDir, const std::string& outDir) {
  struct Case {
    const char* name;
    double scale, originY, height;
  };
  const Case cases[] = {{"torse", 1.0, 370, 760}, {"flower", 1.0, 0, 420}, {"book", 632.0 / 700, 405, 1280}};
  for (const Case& c : cases) {
    std::string dir = resDir + "/act/" + c.name;
    Json skel = readJson(fs::path(dir) / "skeleton.json");
    double duration = skel["animations"]["animation"]["duration"];
    const int frames = 6;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 720 * frames / 2, int(c.height / 2));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 0.97, 0.92);
    cairo_paint(cr);
    for (int i = 0; i < frames; ++i) {
      cairo_save(cr);
      cairo_scale(cr, 0.5, 0.5);
      cairo_rectangle(cr, i * 720, 0, 720, c.height);
      cairo_clip(cr);
      cairo_translate(cr, i * 720 + 360, c.height - c.originY);
      cairo_scale(cr, c.scale, -c.scale);
      // Dividing by frames - 1 includes both ends: a 2 second animation is sampled at 0, 0.4 and
      // so on up to 2.
      paintSkeleton(cr, dir, duration * i / (frames - 1));
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    writePng(out, outDir + "/" + c.name + ".png");
    cairo_surface_destroy(out);
  }
}

}  // namespace uigen
