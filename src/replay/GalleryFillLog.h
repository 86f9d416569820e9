#pragma once
// The fill log a gallery painting keeps, "storage_<runid>_file.txt": the fills it was painted
// with, in order, headed by what they belong to, so that a replay can refuse a log that is
// damaged or belongs to another picture instead of showing a wrong film. The header line is
//   tintmoor-fills 1 <picture name> <width> <height> <fill count> <digest>
// and the fill lines follow it in the fill log's own "x,y,r,g,b" form. The digest is the
// 64-bit FNV-1a of the fill lines' bytes, in 16 hex digits. docs/fill-log-format.md has it all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fill/FillLog.h"

class FillImage;

namespace replay {

struct GalleryFillLog {
    std::string picture;
    int width = 0;
    int height = 0;
    std::vector<fill::FillRecord> fills;
};

// The file's text for `log`. The picture name must be one word (no spaces or line breaks).
std::string formatGalleryFillLog(const GalleryFillLog& log);

// The log of `text`, or nothing with the reason in `why` when it is not one whole, intact
// gallery fill log (wrong header, a fill line that does not read, a count or digest that does
// not match the fill lines).
std::optional<GalleryFillLog> parseGalleryFillLog(std::string_view text,
                                                  std::string* why = nullptr);

// Whether `log` belongs to the picture whose line art `lineArt` holds (taken bare): the same
// size, and every fill taps a pixel of a colourable region. False with the reason in `why`.
bool belongsTo(const GalleryFillLog& log, const FillImage& lineArt, std::string* why = nullptr);

}  // namespace replay
