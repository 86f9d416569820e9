#pragma once
// The about and service panels of the title and the main menu: one full-screen layer added
// to the window above everything else (drawing order 200) that takes all touches, with a veil
// and the panel's layout centred on the screen. The panel's close control, "Button_1" inside
// "ProjectNode_1", plays the button effect and removes the whole layer; the back key does the
// same (the layer is a ModalLayer). The window owns it.
#include <memory>
#include <string>

namespace engine {
class Node;
}

inline constexpr int INFO_PANEL_Z_ORDER = 200;

// Adds the panel built from `layoutFile` to `window` and answers its layer.
std::shared_ptr<engine::Node> showInfoPanel(engine::Node& window, const std::string& layoutFile);
// Sets the text `name` of the panel shown in `layer` (nothing when it has none).
void setPanelText(engine::Node& layer, const std::string& name, const std::string& text);

// The service panel's second line in a browser, where there is no app store.
inline constexpr const char* webServiceText = "欢迎在提供本游戏的网站上留言告诉我们";
