/*
 * Builds a button for any title by stretching one plain bar image, whose insets keep its edges
 * unstretched.
 */
#include "app/scenes/win/viewer/TextButton.h"

std::shared_ptr<engine::ui::Button> makeTextButton(const std::string& name,
                                                   const std::string& title, engine::Size size,
                                                   engine::Color3B colour) {
    auto button = engine::ui::Button::create("bar_bg.png");
    button->setName(name);
    button->setSliceInsets({12, 11, 12, 11});
    button->setContentSize(size);
    button->setTitleText(title);
    // The title follows the height: a 72-point button gets size 36.
    button->setTitleFontSize(size.height * 0.5f);
    button->setTitleColor(colour);
    return button;
}
