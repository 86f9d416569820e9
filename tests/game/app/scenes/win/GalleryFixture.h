#pragma once
// Window tests of the gallery screens: paintings put into the gallery store as a sale puts
// them (an entry in the record and a small PNG named after its run id), and the two windows
// looked up by id.
#include <memory>
#include <string>

#include "app/scenes/UserData.h"
#include "app/scenes/WindowFixture.h"
#include "app/scenes/win/StorageScene.h"
#include "app/scenes/win/StorageViewScene.h"
#include "app/scenes/win/storage/StorageSlot.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GalleryTest : public WindowTest {
protected:
    using WindowTest::WindowTest;

    // Stores a painting of `width` × `height` pixels in one colour; answers its run id.
    long long addPainting(long long worth = 10, int width = 40, int height = 40,
                          engine::Color4B color = {200, 40, 40, 255}) {
        const long long runId =
            USER_DATA.storage({{"score", 80}, {"price", 50}, {"storageWorth", worth}});
        EXPECT_GT(runId, 0);
        EXPECT_TRUE(engine::Image(width, height, color).savePng(storageImagePath(runId)));
        return runId;
    }
    void addPaintings(int count) {
        for (int i = 0; i < count; ++i) addPainting();
    }
    std::shared_ptr<StorageScene> gallery() {
        return std::dynamic_pointer_cast<StorageScene>(get_win(WIN_STORAGE));
    }
    std::shared_ptr<StorageViewScene> viewer() {
        return std::dynamic_pointer_cast<StorageViewScene>(get_win(WIN_PICVIEW));
    }
    // Opens the gallery and runs until its first page is complete.
    std::shared_ptr<StorageScene> openGallery(const engine::Value& preselect = engine::Value()) {
        open_win(WIN_STORAGE, preselect);
        frames(12);
        return gallery();
    }
    std::shared_ptr<engine::ui::Button> rootButton(const std::shared_ptr<BaseWindow>& window,
                                                   const std::string& name) {
        return std::dynamic_pointer_cast<engine::ui::Button>(
            window->getRoot()->getChildByName(name));
    }
    static bool usable(const std::shared_ptr<engine::ui::Button>& b) {
        return b && b->isVisible() && b->isEnabled();
    }
    // The topmost alert dialog on `window`, or null.
    static std::shared_ptr<engine::Node> alertOn(const std::shared_ptr<BaseWindow>& window) {
        std::shared_ptr<engine::Node> found;
        for (const auto& child : window->getChildren())
            if (child->getName() == "alert") found = child;
        return found;
    }
    // Presses button `name` ("Button_1" …) of the topmost dialog on `window`.
    void answerAlert(const std::shared_ptr<BaseWindow>& window, const std::string& name) {
        auto dialog = alertOn(window);
        ASSERT_TRUE(dialog);
        for (const auto& child : dialog->getChildren())
            if (auto button = child->getChildByName(name)) return tap(*button);
        ADD_FAILURE() << "no " << name << " in the dialog";
    }
    // The text of the topmost dialog on `window`, or "?".
    static std::string alertText(const std::shared_ptr<BaseWindow>& window) {
        auto dialog = alertOn(window);
        if (!dialog) return "?";
        for (const auto& child : dialog->getChildren())
            for (const auto& node : child->getChildren())
                if (auto text = std::dynamic_pointer_cast<engine::ui::Text>(node))
                    return text->getString();
        return "?";
    }
};
