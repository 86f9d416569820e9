// uigen <res-dir> <build-dir>: regenerates the interface art, skeletons and sounds in
// <res-dir> and writes the contact sheet and previews into <build-dir>.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Atlas.h"
#include "Preview.h"
#include "Skeletons.h"

int main(int argc, char** argv) {
  // argc counts the program name too, so 3 means exactly two arguments. Wrong usage exits with 2,
  // a failed sound script with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: uigen <res-dir> <build-dir>\n");
    return 2;
  }
  const std::string res = argv[1];
  const std::string build = argv[2];
  using namespace uigen;

  // Kept in a variable because the contact sheet needs the same sheets again after they are
  // written.
  std::vector<Sheet> sheets = {{"ui", uiFrames(), {}, 0, 0},
                               {"books", bookFrames(), {}, 0, 0},
                               {"draw", drawFrames(), {}, 0, 0}};
  writeSheets(sheets, res);
  std::vector<Art> files = fileImages();
  for (const Art& a : files) {
    cairo_surface_t* s = render(a);
    writePng(s, res + "/" + a.name);
    // Each rendered surface belongs to this loop and is released once its PNG is written.
    cairo_surface_destroy(s);
  }
  writeSkeletons(res);

  const std::string sounds = std::string("bash '") + UIGEN_SOUND_SCRIPT + "' '" + res + "/music'";
  // Any nonzero result stops the run before the previews, though the sheets, images and skeletons
  // have been processed by then.
  if (std::system(sounds.c_str()) != 0) {
    std::fprintf(stderr, "uigen: the sound script failed\n");
    return 1;
  }

  writeContactSheet(sheets, files, build + "/contact-ui.png");
  writeLayoutPreviews(res, build + "/layout-preview");
  writeSkeletonPreviews(res, build + "/skeleton-preview");
  std::printf("uigen: %zu sheets, %zu files; previews in %s\n", sheets.size(), files.size(),
              build.c_str());
  return 0;
}
