/*
 * Paints an Art onto a fresh transparent surface and writes surfaces and texts to disk, making
 * their folders first. Failures that these functions detect print a message and exit with code 1,
 * so callers have no error value to check.
 */
#include "Art.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace uigen {

cairo_surface_t* render(const Art& art) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.w, art.h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  art.paint(cr, art.w, art.h);
  // Cairo keeps the first error in the context and ignores later drawing, so one check after
  // painting covers the whole paint function.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "uigen: painting %s failed: %s\n", art.name.c_str(),
                 cairo_status_to_string(cairo_status(cr)));
    std::exit(1);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void writePng(cairo_surface_t* surface, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "uigen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "uigen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace uigen
