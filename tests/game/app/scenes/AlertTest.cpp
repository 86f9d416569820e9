/*
 * Opens the settings window, shows alert dialogs on it and presses their buttons through simulated
 * taps. Each dialog becomes a child of that window under the name "alert", so the fixture's
 * helpers find dialogs, buttons and texts by walking the node tree. A press has to remove the
 * dialog, play one click and hand the button's number to the listener, in an order that lets the
 * listener show another dialog.
 */
#include <gtest/gtest.h>

#include "app/dialogs/Alert.h"
#include "app/scenes/WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

class AlertTest : public WindowTest {
protected:
    AlertTest() {
        open_win(WIN_SET);
        window = get_win(WIN_SET);
    }
    // Looks one level down, in the children of the dialog's own children, and stops at the first
    // node of that name. The result is null if the name is absent or the node is not a button.
    std::shared_ptr<engine::ui::Button> button(const std::shared_ptr<engine::Node>& dialog,
                                               const std::string& name) {
        for (const auto& child : dialog->getChildren())
            if (auto found = child->getChildByName(name))
                return std::dynamic_pointer_cast<engine::ui::Button>(found);
        return nullptr;
    }
    // Takes the first text node among the dialog's grandchildren. The "?" makes a dialog without
    // text fail a comparison instead of crashing.
    std::string text(const std::shared_ptr<engine::Node>& dialog) {
        for (const auto& child : dialog->getChildren())
            for (const auto& node : child->getChildren())
                if (auto t = std::dynamic_pointer_cast<engine::ui::Text>(node))
                    return t->getString();
        return "?";
    }
    std::vector<std::string> shownButtons(const std::shared_ptr<engine::Node>& dialog) {
        std::vector<std::string> shown;
        // This list fixes the order of the answer, so expected lists must name the close button
        // first and then the numbers in rising order.
        for (const char* name : {"Button_close", "Button_1", "Button_2", "Button_3"}) {
            auto b = button(dialog, name);
            if (b && b->isVisible() && b->isTouchEnabled()) shown.emplace_back(name);
        }
        return shown;
    }
    size_t dialogs() const {
        size_t n = 0;
        // The comparison adds 1 or 0, and just the window's direct children are counted.
        for (const auto& child : window->getChildren()) n += child->getName() == "alert";
        return n;
    }

    std::shared_ptr<BaseWindow> window;
};

TEST_F(AlertTest, EveryTemplateShowsItsButtonsAndTheyAnswerTheirNumbers) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        const AlertTemplate& item;
        V shown;
        std::vector<int> answers;
    } table[] = {
        {"common", AlertItem::common, V{"Button_1", "Button_2"}, {1, 2}},
        {"reset", AlertItem::reset, V{"Button_1", "Button_2"}, {1, 2}},
        {"sell", AlertItem::sell, V{"Button_close", "Button_3"}, {0, 3}},
        {"sell_ok", AlertItem::sell_ok, V{"Button_3"}, {3}},
        {"sell_limit_storage", AlertItem::sell_limit_storage, V{"Button_3"}, {3}},
        {"sell_limit_white", AlertItem::sell_limit_white, V{"Button_3"}, {3}},
        {"sell_limit_color", AlertItem::sell_limit_color, V{"Button_3"}, {3}},
        {"error_unknown", AlertItem::error_unknown, V{"Button_3"}, {3}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // A press closes the dialog, so each button gets a dialog of its own: "sell" is shown
        // twice, answering 0 for Button_close and then 3 for Button_3.
        for (size_t i = 0; i < row.shown.size(); ++i) {
            std::vector<int> heard;
            auto dialog = showAlert(window.get(), &row.item, [&](int n) { heard.push_back(n); });
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->getLocalZOrder(), ALERT_Z_ORDER);
            EXPECT_EQ(shownButtons(dialog), row.shown);
            EXPECT_EQ(text(dialog), std::string(row.item.txtStr));
            audio.clearLog();
            pauseBetweenTaps();  // the last row's button stood where this one stands
            tap(*button(dialog, row.shown[i]));
            // Comparing the whole list checks the number and also that the listener ran exactly
            // once.
            EXPECT_EQ(heard, std::vector<int>{row.answers[i]});
            EXPECT_EQ(countAudio(effectBtn), 1);
            EXPECT_EQ(dialogs(), 0u);
        }
    }
}

TEST_F(AlertTest, AGivenTextReplacesTheTemplatesAndTheVeilTakesEveryTouch) {
    int settingsPresses = 0;
    // This Button_3 belongs to the settings window's own layout and merely shares its name with a
    // dialog button.
    auto music = std::dynamic_pointer_cast<engine::ui::Button>(
        window->getRoot()->getChildByName("Button_3"));
    ASSERT_TRUE(music);
    music->addTouchEventListener([&](auto*, auto) { ++settingsPresses; });
    auto dialog = showAlert(window.get(), &AlertItem::common, {}, "卖掉这幅画吗？");
    EXPECT_EQ(text(dialog), "卖掉这幅画吗？");
    run("tap 360 1200");  // on the veil only
    tap(*music);          // under the dialog: the veil is on top
    EXPECT_EQ(settingsPresses, 0);
    EXPECT_EQ(dialogs(), 1u) << "a dialog stays until one of its buttons is pressed";
    // The dialog was shown with an empty listener, and its button must still close it.
    tap(*button(dialog, "Button_2"));
    EXPECT_EQ(dialogs(), 0u);
}

TEST_F(AlertTest, AListenerMayShowTheNextDialogAtOnce) {
    std::shared_ptr<engine::Node> second;
    int firstDialogsLeft = -1;
    auto first = showAlert(window.get(), &AlertItem::sell, [&](int n) {
        // Counted before the second dialog is shown, otherwise that one would be included. The
        // initial -1 tells a listener that did not run from a count of zero.
        firstDialogsLeft = int(dialogs());
        if (n == 3) second = showAlert(window.get(), &AlertItem::sell_ok);
    });
    tap(*button(first, "Button_3"));
    EXPECT_EQ(firstDialogsLeft, 0) << "the first dialog is gone before its listener runs";
    ASSERT_TRUE(second);
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_EQ(second->getParent(), window.get());
}

TEST_F(AlertTest, StackedDialogsAnswerTopFirst) {
    std::vector<int> heard;
    showAlert(window.get(), &AlertItem::common, [&](int n) { heard.push_back(10 + n); });
    showAlert(window.get(), &AlertItem::reset, [&](int n) { heard.push_back(20 + n); });
    // Both dialogs have a Button_1 and a Button_2. The first tap must reach the upper one (20 + 1
    // = 21) and close it, so that the second reaches the lower one (10 + 2 = 12).
    run("tapnode Button_1");
    run("tapnode Button_2");
    EXPECT_EQ(heard, (std::vector<int>{21, 12}));
}

TEST_F(AlertTest, StorageLimitShowsTheGalleryFullTextWithOneOkButton) {
    window->showStorageLimit();
    ASSERT_EQ(dialogs(), 1u);
    std::shared_ptr<engine::Node> dialog;
    for (const auto& child : window->getChildren())
        if (child->getName() == "alert") dialog = child;
    EXPECT_EQ(text(dialog), "画廊已满！\n\n请清理画廊后重试");
    EXPECT_EQ(shownButtons(dialog), std::vector<std::string>{"Button_3"});
    EXPECT_EQ(button(dialog, "Button_3")->getImageName(), "ok_on.png");
}

TEST_F(AlertTest, NoNodeOrNoTemplateShowsNothing) {
    EXPECT_FALSE(showAlert(nullptr, &AlertItem::common));
    EXPECT_FALSE(showAlert(window.get(), nullptr));
    EXPECT_EQ(dialogs(), 0u);
}

}  // namespace
