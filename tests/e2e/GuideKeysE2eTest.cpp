// The first-visit guide over the drawing screen takes the keys as it takes the touches: the
// history shortcuts, the zoom arrows and the pencil letters do nothing under it, and back
// closes it, leaving the drawing open.
#include <gtest/gtest.h>

#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "fill/FillLog.h"

namespace {

class GuideKeysE2eTest : public SessionTest {
protected:
    DrawLayer* canvas() { return dynamic_cast<DrawLayer*>(scene().getCanvas().get()); }
    size_t linesOnDisk() {
        return fill::parseFillLog(engine::FileUtils::instance()
                                      .getContents(dir.file("basis_1_file.txt"))
                                      .value_or(std::string()))
            .size();
    }
    float pictureWidth() {
        return canvas()->getChildByName("picture")->getWorldBoundingBox().size.width;
    }
    void TearDown() override {
        removeEventByTarget(this);
        SessionTest::TearDown();
    }
};

TEST_F(GuideKeysE2eTest, KeysUnderTheGuideDoNothingAndBackClosesIt) {
    // A painting kept from before, opened by a player who has not seen the guide.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(dir.file("basis_1_file.txt"),
                                                                  "788,1313,242,135,183\n"));
    launch();
    wait(2.5);
    ASSERT_FALSE(USER_DATA.getGuideValue());
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    wait(1);
    ASSERT_TRUE(canvas());
    ASSERT_TRUE(driver->findNode("guide")) << "the guide is up";
    const float width = pictureWidth();
    int pencilsChosen = 0;
    addEvent(this, Event::CHANGE_COLOR, [&pencilsChosen](const engine::Value&) { ++pencilsChosen; });

    run("key press ctrl+z");
    wait(DrawLayer::FILL_LOG_DELAY + 0.1);
    EXPECT_EQ(canvas()->painting()->image().fillLog().size(), 1u) << "nothing undone";
    EXPECT_EQ(linesOnDisk(), 1u);
    for (const char* line : {"key down up", "frames 30", "key up up", "key press w"}) run(line);
    EXPECT_FLOAT_EQ(pictureWidth(), width) << "the hidden picture did not zoom";
    EXPECT_EQ(pencilsChosen, 0) << "W chose no pencil";

    run("key press back");
    wait(0.5);
    EXPECT_FALSE(driver->findNode("guide")) << "back closed the guide";
    EXPECT_TRUE(check_win(WIN_DRAW)) << "and left the drawing open";
    run("key press ctrl+z");
    EXPECT_TRUE(canvas()->painting()->image().fillLog().empty()) << "the keys act again";
}

}  // namespace
