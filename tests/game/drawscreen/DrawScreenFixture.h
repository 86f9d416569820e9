#pragma once
// The drawing screen opened over a bare window root, with the content tables built and a
// recording listener on every event the screen posts, standing in for the canvas.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/Alert.h"
#include "app/scenes/GameData.h"
#include "app/scenes/WindowFixture.h"
#include "app/scenes/win/GameScene.h"
#include "app/scenes/win/game/GameSceneConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Records the posts of the events the canvas listens to, in order.
class EventRecorder {
public:
    EventRecorder() {
        for (auto name :
             {Event::CHANGE_COLOR, Event::SCROLL_BACK, Event::PIC_RESET, Event::SHARE_PIC,
              Event::DRAW_QUIT, Event::DRAW_SALE, Event::SELL_CALL_BACK, Event::PIC_SAVE})
            addEvent(this, name, [this, name](const engine::Value& payload) {
                posts.emplace_back(std::string(name), payload);
            });
    }
    ~EventRecorder() { removeEventByTarget(this); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& post : posts) out.push_back(post.first);
        return out;
    }
    void clear() { posts.clear(); }

    std::vector<std::pair<std::string, engine::Value>> posts;
};

// The colour payload of colour-table row `id`.
inline engine::Value colorOf(long long id) {
    const engine::Value& row = GameData::getColorById(id);
    auto channel = [&row](const char* name) { return engine::toInteger(row.at(name)); };
    return {{"r", channel("r")}, {"g", channel("g")}, {"b", channel("b")}, {"a", 255}};
}

class DrawScreenTest : public WindowTest {
protected:
    explicit DrawScreenTest(int width = 720, int height = 1280) : WindowTest(width, height) {
        GameData::initTable();
    }

    // Opens the screen for a player who has seen the guide, and forgets what its entry
    // posted and played.
    void openScreen() {
        USER_DATA.setGuideValue(true);
        open_win(WIN_DRAW);
        events.clear();
        audio.clearLog();
    }
    GameScene& screen() { return static_cast<GameScene&>(*get_win(WIN_DRAW)); }
    std::shared_ptr<engine::Node> rootChild(const std::string& name) {
        return screen().getRoot()->getChildByName(name);
    }
    std::shared_ptr<engine::ui::Button> toolButton(const std::string& name) {
        return std::dynamic_pointer_cast<engine::ui::Button>(
            rootChild("ProjectNode_button")->getChildByName(name)->getChildByName("Button_1"));
    }
    // The recent row's ids, slot 1 first.
    std::vector<long long> recentIds() {
        std::vector<long long> ids;
        for (int slot = 1; slot <= RecentPencils::SLOTS; ++slot)
            ids.push_back(screen().getRecentPencils().idAt(slot));
        return ids;
    }
    // The centre of `node` in screen pixels, as a driver command takes it ("x y").
    std::string pixelsOf(const engine::Node& node) {
        const engine::Rect box = node.getWorldBoundingBox();
        const engine::Vec2 p = director.convertPointToPixel({box.getMidX(), box.getMidY()});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    // Opens the pencil box and waits until it has slid out and the list has scrolled up.
    void openBox() {
        screen().onTouchPencilShow();
        wait(0.6);
    }

    // --- alert dialogs on the screen ----------------------------------------------------
    std::vector<std::shared_ptr<engine::Node>> dialogs() {
        std::vector<std::shared_ptr<engine::Node>> found;
        for (const auto& child : screen().getChildren())
            if (child->getName() == "alert") found.push_back(child);
        return found;
    }
    std::shared_ptr<engine::ui::Button> dialogButton(const std::shared_ptr<engine::Node>& dialog,
                                                     const std::string& name) {
        for (const auto& child : dialog->getChildren())
            if (auto found = child->getChildByName(name))
                return std::dynamic_pointer_cast<engine::ui::Button>(found);
        return nullptr;
    }
    std::string dialogText(const std::shared_ptr<engine::Node>& dialog) {
        for (const auto& child : dialog->getChildren())
            for (const auto& node : child->getChildren())
                if (auto t = std::dynamic_pointer_cast<engine::ui::Text>(node))
                    return t->getString();
        return "?";
    }
    // The one dialog showing: its text; "" when none, "several" when more.
    std::string shownDialog() {
        const auto shown = dialogs();
        if (shown.empty()) return "";
        return shown.size() == 1 ? dialogText(shown.front()) : "several";
    }
    // Presses `name` on the one dialog showing.
    void answer(const std::string& name) {
        const auto shown = dialogs();
        ASSERT_EQ(shown.size(), 1u);
        auto button = dialogButton(shown.front(), name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        tap(*button);
    }

    EventRecorder events;
};
