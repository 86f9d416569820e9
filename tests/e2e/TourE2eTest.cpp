// The README's tour (tests/e2e/scripts/tour.txt), played twice on the same files as a
// newcomer might: every screenshot is taken, the painting is saved by the back key, and the
// second run repeats the first without adding to the painting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/scenes/SessionFixture.h"
#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"

namespace {

class TourE2eTest : public SessionTest {
protected:
    // The tour with its folder build/tour/ moved to `out`.
    void playTour(const std::string& out) {
        std::ifstream in(std::string(TINTMOOR_SOURCE_DIR) + "tests/e2e/scripts/tour.txt");
        ASSERT_TRUE(in);
        std::stringstream text;
        for (std::string line; std::getline(in, line);) {
            for (size_t at = 0; (at = line.find("build/tour/", at)) != std::string::npos;)
                line.replace(at, 11, out + "/");
            text << line << "\n";
        }
        const auto error = driver->runScript(text, "tour.txt");
        EXPECT_FALSE(error) << *error;
    }
};

TEST_F(TourE2eTest, TheTourShootsEveryScreenAndCanBeRunAgain) {
    const std::string shots[] = {"1-title.png",   "2-menu.png",   "3-books.png", "4-pictures.png",
                                 "5-picture.png", "6-filled.png", "7-saved.png"};
    for (const char* run : {"first", "again"}) {
        SCOPED_TRACE(run);
        const std::string out = shotFolder(run);
        launch();
        playTour(out);
        for (const auto& shot : shots)
            EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + shot)) << shot;
        const auto fills = engine::readWholeFile(dir.file("basis_1_file.txt"));
        ASSERT_TRUE(fills);
        EXPECT_EQ(fill::parseFillLog(*fills).size(), 3u) << "wall, sky and ground, once";
        const auto filled = engine::Image::load(out + "/6-filled.png");
        ASSERT_TRUE(filled);
        EXPECT_EQ(filled->getPixel(277, 742), engine::Color4B(242, 135, 183, 255)) << "wall";
        EXPECT_EQ(filled->getPixel(264, 445), engine::Color4B(0, 186, 242, 255)) << "sky";
        EXPECT_EQ(filled->getPixel(527, 906), engine::Color4B(65, 183, 88, 255)) << "ground";
        // The chooser shows the painting in the first item: its sky, not a white card.
        const auto saved = engine::Image::load(out + "/7-saved.png");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->getPixel(125, 260), engine::Color4B(0, 186, 242, 255)) << "sky";
    }
}

}  // namespace
