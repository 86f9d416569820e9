// A whole drawing through the headless driver: the test starts it as the picture chooser
// does (DRAW_START with the picture id), the script paints and zooms, the test leaves as the
// back button does (DRAW_QUIT), and a second start shows the painting replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShotFolder.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace {

class CanvasE2eTest : public SessionTest {
protected:
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
};

TEST_F(CanvasE2eTest, PaintZoomLeaveAndReopenTheFirstPicture) {
    for (auto [w, h] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::filesystem::remove(dir.file("basis_1_file.txt"));
        launch(nullptr, w, h);
        const std::string out = shotFolder(std::to_string(w) + "x" + std::to_string(h));
        wait(2.5);
        // The drawing screen's first-time guide would take the first tap.
        USER_DATA.setGuideValue(true);
        testsupport::LogRecorder log;
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        if (h != 1280) {
            // The picture sits elsewhere on other screens: paint only on the design screen.
            wait(0.5);
            run("shot " + out + "/canvas_open.png");
            continue;
        }
        playScript("canvas.txt", out);
        ASSERT_TRUE(canvas());
        const float fit = std::min(float(w), float(h) - 370) / 2048;
        EXPECT_GT(canvas()->getChildByName("picture")->getScale(), fit) << "zoomed in";
        EXPECT_EQ(canvas()->painting()->image().fillLog().size(), 3u);
        EXPECT_TRUE(log.contains("宽 = 2048  高 = 2048"));

        dispatcherEvent(Event::DRAW_QUIT);
        wait(0.1);
        ArtworkSaves::waitAll();  // the PNG is written on a worker; leaving waits for it
        wait(0.4);
        EXPECT_FALSE(scene().getCanvas());
        EXPECT_TRUE(check_win(WIN_PIC));
        const auto artwork = engine::Image::load(dir.file("basis_1_new.png"));
        ASSERT_TRUE(artwork);
        EXPECT_EQ(artwork->getPixel(788, 1313), engine::Color4B(242, 135, 183, 255)) << "wall";
        EXPECT_EQ(artwork->getPixel(750, 469), engine::Color4B(0, 186, 242, 255)) << "sky";
        EXPECT_EQ(artwork->getPixel(1500, 1781), engine::Color4B(65, 183, 88, 255)) << "ground";

        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        wait(0.5);
        ASSERT_TRUE(canvas());
        EXPECT_EQ(canvas()->painting()->image().fillLog().size(), 3u) << "the fill log is replayed";
        run("shot " + out + "/canvas_reopened.png");
    }
}

}  // namespace
