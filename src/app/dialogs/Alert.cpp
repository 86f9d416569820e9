/*
 * Builds the dialog as a tree of veil, panel, buttons and text, and sends each way of closing it
 * through answer(). The buttons and the back key share one listener object and know the dialog
 * only weakly, so the node it was added to decides how long it lives. The template is read only
 * while the dialog is built.
 */
#include "app/dialogs/Alert.h"

#include "app/ScreenMetrics.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/MusicMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Button;
using engine::ui::TouchEventType;

// Presses one dialog answer: the effect, the dialog's removal, then the listener.
void answer(const std::weak_ptr<engine::Node>& dialog,
            const std::shared_ptr<AlertListener>& listener, int number) {
    play_effect();
    AlertListener call = *listener;  // the dialog, and the caller, may go with it
    // If the dialog has already gone, the removal is skipped but the listener still gets its
    // number. An empty listener, the default argument, makes this a dialog that only closes.
    if (auto shown = dialog.lock()) shown->removeFromParent(true);
    if (call) call(number);
}

// Wires one dialog button to its answer on release.
void wireAnswer(const std::shared_ptr<Button>& button, const std::weak_ptr<engine::Node>& dialog,
                const std::shared_ptr<AlertListener>& listener, int number) {
    button->addTouchEventListener(
        [dialog, listener, number](engine::ui::Widget*, TouchEventType t) {
            if (t == TouchEventType::Ended) answer(dialog, listener, number);
        });
}

// The answer the back key gives: the close button's, else Cancel's (Button_2), else that of
// the one remaining button.
int backAnswer(const AlertTemplate& alert) {
    // The order matters when several buttons exist: without a close button, a template with btn1
    // and btn2 answers 2, and one with btn3 alone answers 3.
    if (alert.close) return 0;
    if (alert.btn2) return 2;
    return alert.btn3 ? 3 : 1;
}

// Touch is switched off along with visibility, so an unused button cannot answer even if a hidden
// widget were still hit.
void hide(const std::shared_ptr<Button>& button) {
    button->setVisible(false);
    button->setTouchEnabled(false);
}

}  // namespace

std::shared_ptr<engine::Node> showAlert(engine::Node* root, const AlertTemplate* alertTemplate,
                                        AlertListener listener, std::optional<std::string> text) {
    if (!root || !alertTemplate) return nullptr;
    auto dialog = ModalLayer::create();
    dialog->setName("alert");
    root->addChild(dialog, ALERT_Z_ORDER);

    const engine::Vec2 centre{float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2)};
    auto veil = engine::ui::ImageView::create("point_solid.png");
    // Scaling by half the screen covers it exactly when the picture measures two points a side:
    // for a width of 640 the scale is 320, and 2 × 320 = 640.
    veil->setScale(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2));
    veil->setOpacity(100);
    veil->setPosition(centre);
    veil->setTouchEnabled(true);
    dialog->addChild(veil, 1);

    auto panel = engine::ui::LayoutLoader::load("ccs/Node_Reset.csb");
    // Without the layout an empty node stands in: no button is found below, but the text and the
    // back key still work.
    if (!panel) panel = engine::Node::create();
    panel->setPosition(centre);
    dialog->addChild(panel, 2);

    auto shared = std::make_shared<AlertListener>(std::move(listener));
    std::weak_ptr<engine::Node> weakDialog = dialog;
    // The dialog stores this action, so a strong pointer to the dialog here would form a cycle and
    // keep it alive. The number is worked out now, while the template is certain to exist.
    dialog->setBackAction([weakDialog, shared, number = backAnswer(*alertTemplate)] {
        answer(weakDialog, shared, number);
    });
    if (auto close = std::dynamic_pointer_cast<Button>(panel->getChildByName("Button_close"))) {
        if (alertTemplate->close)
            wireAnswer(close, weakDialog, shared, 0);
        else
            hide(close);
    }
    const std::optional<ButtonPicPair>* pairs[] = {&alertTemplate->btn1, &alertTemplate->btn2,
                                                   &alertTemplate->btn3};
    for (int n = 1; n <= 3; ++n) {
        auto button =
            std::dynamic_pointer_cast<Button>(panel->getChildByName("Button_" + std::to_string(n)));
        if (!button) continue;
        // Button_n takes entry n - 1. A button the template leaves empty is hidden rather than
        // left with the layout's own look.
        if (const auto& pair = *pairs[n - 1]) {
            const std::string normal(pair->normal), pressed(pair->pressed);
            button->loadTextures(normal, pressed, pressed);
            wireAnswer(button, weakDialog, shared, n);
        } else {
            hide(button);
        }
    }

    // A given text wins even when it is empty; only an absent one falls back to the template's.
    auto label = engine::ui::Text::create(text.value_or(std::string(alertTemplate->txtStr)), 40);
    label->setTextAreaSize({500, 300});
    label->setTextHorizontalAlignment(engine::TextHAlign::Center);
    label->setTextVerticalAlignment(engine::TextVAlign::Center);
    label->setColor({100, 100, 100});
    label->setPosition(0, 60);
    panel->addChild(label);
    return dialog;
}
