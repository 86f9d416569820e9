// The atlas sheets and image files: every image the game names exists where the game looks
// for it, and every frame lies inside its sheet.
#include <gtest/gtest.h>

#include <set>

#include "ResourceFiles.h"

using namespace resources_test;

namespace {

// Frames the screens and the alert dialog name in code.
const char* const requiredFrames[] = {
    "ok_on.png", "ok_down.png", "button_canelon.png", "button_caneldown.png", "button_share.png",
    "button_share_down.png", "button_sell_save.png", "button_sell_save_down.png",
    "button_downloadon.png", "button_downloadon (2).png", "point_on.png", "point_off.png", "line.png",
    "pencil.png", "pencilframe.png", "bg.png", "jingqingqidai.png", "bluebg.png", "bluetag.png",
    "redbg.png", "redtag.png", "violetbg.png", "violetag.png", "pinkbg.png", "pinktag.png",
    "greenbg.png", "greentag.png", "orangebg.png", "orangetag.png", "button_music_on.png",
    "button_music_on_down.png", "button_music_off.png", "button_music_off_down.png",
    "button_sound_on.png", "button_sound_on_down.png", "button_sound_off.png",
    "button_sound_off_down.png", "gallery_delete.png", "gallery_delete_down.png",
    // the loading mask's images may be looked up either way
    "loading.png", "loading_bar.png"};

// Files loaded by name through the search order.
const char* const requiredFiles[] = {
    "point_solid.png", "companylogo.png", "code_2.png", "yindao.png", "loading.png", "loading_bar.png",
    "bookname/basics.png", "bookname/flower1.png", "bookname/animal1.png", "bookname/art1.png",
    "bookname/totems1.png", "bookname/scenery1.png", "bookname/exotic1.png", "bookname/flower2.png",
    "bookname/art2.png", "bookname/mine.png"};

}  // namespace

TEST(AtlasAndFiles, EveryNamedFrameAndFileExists) {
  auto frames = atlasFrames();
  for (const char* f : requiredFrames) EXPECT_TRUE(frames.count(f)) << "no atlas frame " << f;
  for (const char* f : requiredFiles) {
    EXPECT_TRUE(fileFound(f)) << "no image file " << f;
    EXPECT_TRUE(pngSize(resDir() / f).has_value()) << f << " is not a PNG";
  }
}

TEST(AtlasAndFiles, ImageFilesHaveTheSizesTheScreensRelyOn) {
  EXPECT_EQ(pngSize(resDir() / "point_solid.png"), (std::pair{2, 2}));
  EXPECT_EQ(pngSize(resDir() / "yindao.png"), (std::pair{720, 1280}));
  auto frames = atlasFrames();
  // book frames share one size, the frame size of the book chooser; the coming-soon picture
  // fits on its 600 × 600 backing
  for (const char* f : {"bluebg.png", "redbg.png", "violetbg.png", "pinkbg.png", "greenbg.png", "orangebg.png", "bg.png"}) {
    EXPECT_EQ(frames[f].w, 632) << f;
    EXPECT_EQ(frames[f].h, 632) << f;
  }
  EXPECT_LE(frames["jingqingqidai.png"].w, 600);
  EXPECT_LE(frames["jingqingqidai.png"].h, 600);
}

TEST(AtlasAndFiles, SheetsListValidSheetsWhoseFramesLieInside) {
  Json sheets = readJson("atlas/sheets.json");
  ASSERT_TRUE(sheets.is_array());
  ASSERT_FALSE(sheets.empty());
  std::set<std::string> names;
  for (const Json& s : sheets) {
    ASSERT_TRUE(s.is_string());
    Json index = readJson(s.get<std::string>());
    ASSERT_TRUE(index.is_object()) << s;
    ASSERT_TRUE(index["image"].is_string()) << s;
    auto size = pngSize(resDir() / index["image"].get<std::string>());
    ASSERT_TRUE(size) << index["image"];
    ASSERT_TRUE(index["frames"].is_object()) << s;
    for (auto& [name, r] : index["frames"].items()) {
      EXPECT_TRUE(names.insert(name).second) << name << " appears in two sheets";
      int x = r.value("x", -1), y = r.value("y", -1), w = r.value("w", 0), h = r.value("h", 0);
      EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= size->first && y + h <= size->second)
          << s << ": " << name << " lies outside its sheet";
    }
  }
}

TEST(AtlasAndFiles, InterfacePartOfResStaysSmall) {
  std::uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(resDir())) {
    if (e.is_regular_file() && e.path().string().find("/res/picture/") == std::string::npos)
      bytes += e.file_size();
  }
  EXPECT_LT(bytes, 8u * 1024 * 1024);
}
