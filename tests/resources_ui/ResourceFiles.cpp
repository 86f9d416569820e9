/*
 * Opens files under the source tree's res directory and reports a missing one through the return
 * value. atlasFrames calls readJson twice over: for the sheet list, then for each sheet named
 * there.
 */
#include "ResourceFiles.h"

#include <fstream>

namespace resources_test {

std::filesystem::path resDir() { return std::filesystem::path(TINTMOOR_SOURCE_DIR) / "res"; }

Json readJson(const std::string& relative) {
  std::ifstream in(resDir() / relative, std::ios::binary);
  if (!in) return Json(Json::value_t::discarded);
  return Json::parse(in, nullptr, false);
}

std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  // Width sits at byte 16 and height at byte 20, so a file shorter than 24 bytes gives nothing.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, head)) return std::nullopt;
  // PNG stores the high byte first: 0, 0, 2, 208 read as 2 * 256 + 208 = 720.
  auto be = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
  };
  return std::pair{be(16), be(20)};
}

std::map<std::string, Frame> atlasFrames() {
  std::map<std::string, Frame> frames;
  Json sheets = readJson("atlas/sheets.json");
  if (!sheets.is_array()) return frames;
  for (const Json& s : sheets) {
    Json index = readJson(s.get<std::string>());
    // A sheet without a "frames" object is skipped and the others still load.
    if (!index.is_object() || !index["frames"].is_object()) continue;
    // When two sheets share a frame name, the later sheet's entry stays.
    for (auto& [name, r] : index["frames"].items())
      frames[name] = {s.get<std::string>(), r.value("x", -1), r.value("y", -1), r.value("w", 0),
                      r.value("h", 0)};
  }
  return frames;
}

bool fileFound(const std::string& name) {
  for (const char* dir : {"", "ccs/", "ccs/res/"})
    if (std::filesystem::is_regular_file(resDir() / (std::string(dir) + name))) return true;
  return false;
}

}  // namespace resources_test
