/*
 * Builds a modal layer from a layout file, hangs it on a window, and can afterwards change texts
 * inside it. The layer comes back already attached, so a caller may pass it straight to
 * setPanelText. The close control and the back key both remove this one layer, which takes the
 * veil and the panel with it.
 */
#include "app/scenes/win/InfoPanel.h"

#include "app/ScreenMetrics.h"
#include "app/dialogs/ModalLayer.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

std::shared_ptr<engine::Node> showInfoPanel(engine::Node& window, const std::string& layoutFile) {
    auto layer = ModalLayer::create();
    layer->setName("info_panel");
    const engine::Vec2 centre{float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2)};
    layer->addChild(makeScreenVeil({255, 255, 255}, 100));
    if (auto panel = engine::ui::LayoutLoader::load(layoutFile)) {
        panel->setPosition(centre);
        layer->addChild(panel);
        // The panel and the layer keep these callbacks, so a strong pointer in them would form a
        // cycle that holds the layer in memory after its removal.
        std::weak_ptr<engine::Node> weakLayer = layer;
        registerNodeButton(panel, "ProjectNode_1", [weakLayer](auto*, auto) {
            if (auto shown = weakLayer.lock()) shown->removeFromParent(true);
        });
        // The back key closes the panel as its close control does, with the button effect.
        layer->setBackAction([weakLayer] {
            play_effect();
            if (auto shown = weakLayer.lock()) shown->removeFromParent(true);
        });
    }
    window.addChild(layer, INFO_PANEL_Z_ORDER);
    return layer;
}

void setPanelText(engine::Node& layer, const std::string& name, const std::string& text) {
    // The veil is a child as well as the panel, so the name is looked up under each child; the
    // cast passes over a match that is not a Text.
    for (const auto& child : layer.getChildren())
        if (auto shown = std::dynamic_pointer_cast<engine::ui::Text>(child->getChildByName(name)))
            shown->setString(text);
}
