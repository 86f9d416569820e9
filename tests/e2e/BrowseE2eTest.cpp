// The browsing and gallery screens as a player meets them on screens of other heights than
// the design's: what stands where once the layouts are fitted to the screen.
#include <gtest/gtest.h>

#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "engine/render/Image.h"

namespace {

class BrowseE2eTest : public SessionTest {
protected:
    // The rectangle of `node` on the screen, in points.
    static engine::Rect screenRect(const std::shared_ptr<engine::Node>& node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 low = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        const engine::Vec2 high = parent
                                      ? parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()})
                                      : engine::Vec2{box.getMaxX(), box.getMaxY()};
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() &&
               a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
    }
    std::shared_ptr<engine::Node> node(const std::string& path) {
        auto found = driver->findNode(path);
        EXPECT_TRUE(found) << path;
        return found;
    }
};

// The worth row, its label and note stand clear of the painting and of the share and return
// buttons on a short, the design and a tall screen, also for a four-digit worth.
TEST_F(BrowseE2eTest, TheViewersWorthRowStandsClearOfThePaintingAndTheButtons) {
    for (int height : {960, 1280, 1560}) {
        SCOPED_TRACE(height);
        launch(nullptr, 720, height);
        const long long runId =
            USER_DATA.storage({{"score", 90}, {"price", 120}, {"storageWorth", 1234}});
        ASSERT_TRUE(engine::Image(600, 600, {200, 40, 40, 255}).savePng(storageImagePath(runId)));
        wait(2.5);
        open_win(WIN_PICVIEW, {{"id", runId}, {"withShare", 0}});
        wait(0.1);
        awaitImages();
        const auto painting = node("painting");
        const auto share = node("button_share/Button_1");
        const auto back = node("button_return/Button_1");
        ASSERT_TRUE(painting && share && back);
        for (const char* name : {"word_price", "Text_1", "tip_gallery"}) {
            const auto part = node(name);
            ASSERT_TRUE(part);
            const engine::Rect rect = screenRect(part);
            EXPECT_FALSE(overlap(rect, screenRect(painting))) << name;
            EXPECT_FALSE(overlap(rect, screenRect(share))) << name;
            EXPECT_FALSE(overlap(rect, screenRect(back))) << name;
        }
    }
}

}  // namespace
