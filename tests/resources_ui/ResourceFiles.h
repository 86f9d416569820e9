#pragma once
// Reading the shipped resources under res/ for the resource tests: JSON files, PNG sizes,
// the atlas frames of every sheet and the file search order the game uses.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace resources_test {

using Json = nlohmann::json;

std::filesystem::path resDir();
// Parses a file under res/; a missing file or bad JSON gives a discarded value.
Json readJson(const std::string& relative);
// The pixel size of a PNG (from its header), or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& path);

struct Frame {
  std::string sheet;
  int x, y, w, h;
};
// Every frame of every sheet listed in atlas/sheets.json.
std::map<std::string, Frame> atlasFrames();
// Whether an image file name resolves through the package's part of the search order.
bool fileFound(const std::string& name);

}  // namespace resources_test
