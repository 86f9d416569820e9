#pragma once
// The common modal alert dialog, built from a template of AlertItem: a veil that takes every
// touch, the panel "ccs/Node_Reset.csb" with the template's buttons, and the text. A press
// plays the button effect, removes the dialog, and then hands the listener the button's
// number: 0 for the close button, 1 to 3 for Button_1 to Button_3. Because the dialog is gone
// before the listener runs, a listener may show the next dialog at once. Dialogs stack on
// their node, the last one on top; `root` owns the dialog. The dialog is a ModalLayer: the back
// key answers it as its close button would, or Cancel (Button_2), or its one other button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scenes/GameConfig.h"

namespace engine {
class Node;
}

using AlertListener = std::function<void(int button)>;

// The z at which a dialog is added to its node.
inline constexpr int ALERT_Z_ORDER = 10000;

// Shows the dialog on `root`; nothing when `root` or `alertTemplate` is null. `text` replaces
// the template's txtStr. Answers the dialog's container (null when nothing was shown).
std::shared_ptr<engine::Node> showAlert(engine::Node* root, const AlertTemplate* alertTemplate,
                                        AlertListener listener = {},
                                        std::optional<std::string> text = std::nullopt);
