#pragma once
// One generated image: its name (an atlas frame name or a path under res/), its pixel size
// and the function that paints it. Images are painted on a transparent surface.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace uigen {

struct Art {
  std::string name;
  int w = 0, h = 0;
  std::function<void(cairo_t*, double w, double h)> paint;
};

// A surface holding the painted image; the caller destroys it.
cairo_surface_t* render(const Art& art);
// Writes a surface as PNG, creating folders; exits the program with a message on failure.
void writePng(cairo_surface_t* surface, const std::string& path);
void writeText(const std::string& path, const std::string& text);

// The art sets, each in drawing order.
std::vector<Art> uiFrames();      // sheet "ui": buttons, panels, icons, dots, lines
std::vector<Art> bookFrames();    // sheet "books": book frames and tags, coming soon
std::vector<Art> drawFrames();    // sheet "draw": the drawing screen's pencils and box
std::vector<Art> fileImages();    // image files under res/, named by their path

}  // namespace uigen
