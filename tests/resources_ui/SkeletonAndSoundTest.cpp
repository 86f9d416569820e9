// The skeletal animations parse and reference existing regions and bones; the sounds exist
// and are real MPEG audio of some length.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ResourceFiles.h"

using namespace resources_test;

namespace {

// Checks one timeline: a non-empty array of keys, each with a numeric time and the given numeric
// fields. A failed ASSERT returns from this function only, so the calling test goes on to its next
// timeline.
void checkKeys(const std::string& where, const Json& keys, std::initializer_list<const char*> fields) {
  ASSERT_TRUE(keys.is_array() && !keys.empty()) << where;
  double last = -1;
  for (const Json& k : keys) {
    ASSERT_TRUE(k.contains("time") && k["time"].is_number()) << where;
    // Equal times pass; only a step backwards fails. Starting from -1 lets a first key at time 0
    // through.
    EXPECT_GE(k["time"].get<double>(), last) << where << ": keys out of order";
    last = k["time"].get<double>();
    for (const char* f : fields) EXPECT_TRUE(k.contains(f) && k[f].is_number()) << where << ": " << f;
    if (k.contains("curve")) {
      std::string c = k["curve"];
      EXPECT_TRUE(c == "linear" || c == "stepped" || c == "smooth") << where << ": curve " << c;
    }
  }
}

}  // namespace

TEST(Skeletons, ParseAndReferenceExistingRegionsAndBones) {
  for (const char* name : {"torse", "flower", "book"}) {
    const std::string dir = std::string("act/") + name + "/";
    Json atlas = readJson(dir + "skeleton.atlas");
    Json skel = readJson(dir + "skeleton.json");
    ASSERT_TRUE(atlas.is_object()) << dir;
    ASSERT_TRUE(skel.is_object()) << dir;
    // The image name in the atlas is relative to the skeleton's own directory. Its real pixel size
    // bounds the region boxes below.
    auto size = pngSize(resDir() / (dir + atlas["image"].get<std::string>()));
    ASSERT_TRUE(size) << dir;
    std::set<std::string> regions, bones;
    for (auto& [r, box] : atlas["regions"].items()) {
      regions.insert(r);
      EXPECT_LE(box["x"].get<int>() + box["w"].get<int>(), size->first) << dir << r;
      EXPECT_LE(box["y"].get<int>() + box["h"].get<int>(), size->second) << dir << r;
    }
    for (const Json& b : skel["bones"]) {
      std::string bn = b["name"];
      if (b.contains("parent")) {
        // The set holds only the bones read so far, so a parent listed later fails just like one
        // that does not exist.
        EXPECT_TRUE(bones.count(b["parent"])) << dir << bn << ": parent must come first";
      }
      // insert reports false for a name already present, which catches duplicate bones.
      EXPECT_TRUE(bones.insert(bn).second) << dir << bn;
    }
    std::set<std::string> slots;
    for (const Json& s : skel["slots"]) {
      slots.insert(s["name"].get<std::string>());
      EXPECT_TRUE(bones.count(s["bone"])) << dir << s["name"];
      if (s.contains("region")) {
        EXPECT_TRUE(regions.count(s["region"])) << dir << s["name"];
      }
    }
    ASSERT_TRUE(skel["animations"].contains("animation")) << dir;
    const Json& anim = skel["animations"]["animation"];
    EXPECT_GT(anim["duration"].get<double>(), 0) << dir;
    // Only the three timeline kinds below are checked; other keys under a bone pass unnoticed.
    for (auto& [bn, timelines] : anim["bones"].items()) {
      EXPECT_TRUE(bones.count(bn)) << dir << ": animates unknown bone " << bn;
      if (timelines.contains("rotate")) checkKeys(dir + bn, timelines["rotate"], {"value"});
      if (timelines.contains("translate")) checkKeys(dir + bn, timelines["translate"], {"x", "y"});
      if (timelines.contains("scale")) checkKeys(dir + bn, timelines["scale"], {"x", "y"});
    }
    if (std::string(name) == "book") {
      EXPECT_TRUE(slots.count("fanye2")) << "the cover slot";
    }
  }
}

TEST(Sounds, ExistAndAreNonTrivialMpegAudio) {
  struct Sound {
    const char* file;
    // A lower bound on the file size. At 64 kbit/s, or 8000 bytes a second, 200000 bytes is 25 s,
    // which leaves a 30 s loop of 240000 bytes some room.
    std::uintmax_t minBytes;
  };
  // music loops of 30 s or more at 64 kbit/s; effects of a fraction of a second
  const Sound sounds[] = {{"music/main.mp3", 200000}, {"music/draw.mp3", 200000},
                          {"music/btn.mp3", 1000},    {"music/page.mp3", 2000}};
  for (const Sound& s : sounds) {
    auto path = resDir() / s.file;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << s.file;
    EXPECT_GE(std::filesystem::file_size(path), s.minBytes) << s.file;
    std::ifstream in(path, std::ios::binary);
    // Zeroed first, so a file too short to fill it matches neither test below.
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // An MPEG frame starts with eleven set bits: all of the first byte and the top three of the
    // second. For example 0xfb & 0xe0 is 0xe0, so 0xff 0xfb passes.
    bool frameSync = head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    EXPECT_TRUE(id3 || frameSync) << s.file << " is not MPEG audio";
  }
}
