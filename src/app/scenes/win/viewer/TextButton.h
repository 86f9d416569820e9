#pragma once
// A button drawn from the atlas's plain white rounded bar ("bar_bg.png", nine slices) with its
// text as the title in `colour`: for buttons whose words no atlas image carries.
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Button.h"

std::shared_ptr<engine::ui::Button> makeTextButton(const std::string& name,
                                                   const std::string& title, engine::Size size,
                                                   engine::Color3B colour);
