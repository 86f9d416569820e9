/*
 * Looks up layout buttons by name and gives them a touch handler that plays the effect and then
 * calls the listener. The two register functions differ just in where they search; both pass the
 * result to wire, which lets a missing button through as null, so callers may register without
 * checking first.
 */
#include "app/scenes/win/ButtonHelpers.h"

#include "app/scenes/MusicMgr.h"

namespace {

std::shared_ptr<engine::ui::Button> wire(std::shared_ptr<engine::ui::Button> button,
                                         ButtonListener listener, const engine::Value& sound,
                                         const engine::Value& tag) {
    if (!button) return nullptr;
    // Without a given tag the button keeps the one it already has.
    if (!tag.is_null()) button->setTag(int(engine::toInteger(tag)));
    // No value or 1 plays the effect; 0 or -1 silences it.
    const bool withSound = sound.is_null() || engine::toNumber(sound) > 0;
    button->addTouchEventListener(
        [listener = std::move(listener), withSound](engine::ui::Widget* sender,
                                                    engine::ui::TouchEventType phase) {
            if (phase != engine::ui::TouchEventType::Ended) return;
            // Played before the listener runs, since a listener may close the window the button
            // belongs to. An empty listener still gets the sound.
            if (withSound) play_effect();
            if (listener) listener(static_cast<engine::ui::Button*>(sender), phase);
        });
    return button;
}

}  // namespace

std::shared_ptr<engine::ui::Button> registerButton(const std::shared_ptr<engine::Node>& root,
                                                   const std::string& name, ButtonListener listener,
                                                   const engine::Value& sound,
                                                   const engine::Value& tag) {
    if (!root) return nullptr;
    // A node of that name that is not a button also ends up as null.
    auto button = std::dynamic_pointer_cast<engine::ui::Button>(root->getChildByName(name));
    return wire(std::move(button), std::move(listener), sound, tag);
}

std::shared_ptr<engine::ui::Button> findNodeButton(const std::shared_ptr<engine::Node>& root,
                                                   const std::string& name) {
    auto holder = root ? root->getChildByName(name) : nullptr;
    if (!holder) return nullptr;
    // Two lookups, because the named child is a holder and the real button sits inside it.
    return std::dynamic_pointer_cast<engine::ui::Button>(holder->getChildByName("Button_1"));
}

std::shared_ptr<engine::ui::Button> registerNodeButton(const std::shared_ptr<engine::Node>& root,
                                                       const std::string& name,
                                                       ButtonListener listener,
                                                       const engine::Value& sound,
                                                       const engine::Value& tag) {
    return wire(findNodeButton(root, name), std::move(listener), sound, tag);
}

void setButtonShown(const std::shared_ptr<engine::ui::Button>& button, bool shown) {
    if (!button) return;
    button->setVisible(shown);
    // Showing also enables, so a button that should be visible but not yet take touches must be
    // disabled after this call.
    button->setEnabled(shown);
}
