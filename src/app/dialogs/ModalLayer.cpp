/*
 * Lets the back key find the topmost visible modal layer of a window and answer it. The search
 * goes through the window's direct children only, and pressBack either runs the layer's own action
 * or removes the layer.
 */
#include "app/dialogs/ModalLayer.h"

#include "app/ScreenMetrics.h"

std::shared_ptr<ModalLayer> ModalLayer::create() {
    return std::make_shared<ModalLayer>();
}

void ModalLayer::pressBack() {
    if (!m_back) {
        removeFromParent(true);
        return;
    }
    auto action = m_back;  // the action removes the layer, and itself with it
    action();
}

std::shared_ptr<ModalLayer> topModalLayer(const engine::Node& window) {
    // Children are kept in drawing order: the last visible layer is the one on top.
    const auto& children = window.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Hidden layers and children of other types are passed over, so a plain node drawn on top
        // does not block the search.
        if (!(*child)->isVisible()) continue;
        if (auto layer = std::dynamic_pointer_cast<ModalLayer>(*child)) return layer;
    }
    return nullptr;
}

bool closeTopModalLayer(const engine::Node& window) {
    auto layer = topModalLayer(window);
    if (!layer) return false;
    layer->pressBack();
    // True means that a layer took the key, whether or not its action closed it.
    return true;
}

std::shared_ptr<engine::ui::ImageView> makeScreenVeil(engine::Color3B colour, uint8_t opacity) {
    const float W = float(MY_SCREEN_WIDTH), H = float(MY_SCREEN_HEIGHT);
    auto veil = engine::ui::ImageView::create("point_solid.png");
    // Half the screen as scale matches a picture two points wide and high, centred on the screen.
    veil->setScale(W / 2, H / 2);
    veil->setPosition(W / 2, H / 2);
    veil->setColor(colour);
    veil->setOpacity(opacity);
    veil->setTouchEnabled(true);
    return veil;
}
