#pragma once
// The JSON index of an atlas sheet: {"image": sheet file, "frames": {name: {x, y, w, h}}}.
// Every number is range-checked against the sheet before any arithmetic, so no index, however
// made, overflows or names pixels outside its sheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasFrameRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// The sheet file an index names; nothing (and the reason in `why`) when the text is not an
// index.
std::optional<std::string> readAtlasImageName(std::string_view indexText, std::string* why);

// The frames of an index on a sheet of `sheetWidth` × `sheetHeight` pixels: each needs whole
// x, y ≥ 0 and w, h > 0 lying inside the sheet. Nothing (and the reason) when one does not.
std::optional<std::vector<AtlasFrameRect>> readAtlasFrames(std::string_view indexText,
                                                           int sheetWidth, int sheetHeight,
                                                           std::string* why);

}  // namespace engine
