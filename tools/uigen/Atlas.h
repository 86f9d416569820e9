#pragma once
// Packs painted frames into atlas sheets and writes res/atlas/<sheet>.png, its JSON index
// and res/atlas/sheets.json, in the format of docs/layout-format.md.
#include <string>
#include <vector>

#include "Art.h"

namespace uigen {

struct PlacedFrame {
  std::string name;
  int x, y, w, h;
};

struct Sheet {
  std::string name;             // "ui" gives atlas/ui.png and atlas/ui.json
  std::vector<Art> frames;
  std::vector<PlacedFrame> placed;  // filled by writeSheets
  int width = 0, height = 0;
};

// Packs and writes every sheet under resDir; fills each sheet's placement.
void writeSheets(std::vector<Sheet>& sheets, const std::string& resDir);

// Shelf-packs frames (tallest first) into one image at most 2048 wide; fills the sheet's
// placement and size, then paints the frames into a new surface the caller destroys.
cairo_surface_t* packSheet(Sheet& sheet, int minWidth);

}  // namespace uigen
