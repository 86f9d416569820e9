#pragma once
// Wiring of layout buttons. A touch that begins on the button and ends on it plays the button
// effect (AllEffect.btn through play_effect, so it follows the player's effect switch) and
// then calls the listener with the button and the touch phase. The effect is skipped when
// `sound` is given and 0 or less. A given `tag` becomes the button's tag (to-number-or-0).
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/ui/Button.h"

using ButtonListener =
    std::function<void(engine::ui::Button* button, engine::ui::TouchEventType phase)>;

// The button called `name` directly under `root`, wired; null (nothing wired) when missing.
std::shared_ptr<engine::ui::Button> registerButton(const std::shared_ptr<engine::Node>& root,
                                                   const std::string& name, ButtonListener listener,
                                                   const engine::Value& sound = engine::Value(),
                                                   const engine::Value& tag = engine::Value());

// The same for the "Button_1" inside the child node `name` of `root`.
std::shared_ptr<engine::ui::Button> registerNodeButton(const std::shared_ptr<engine::Node>& root,
                                                       const std::string& name,
                                                       ButtonListener listener,
                                                       const engine::Value& sound = engine::Value(),
                                                       const engine::Value& tag = engine::Value());

// The button "Button_1" inside the child `name` of `root`, or null.
std::shared_ptr<engine::ui::Button> findNodeButton(const std::shared_ptr<engine::Node>& root,
                                                   const std::string& name);

// Shows or hides a button and lets it take touches or not, in one step.
void setButtonShown(const std::shared_ptr<engine::ui::Button>& button, bool shown);
