#include "app/dialogs/ModalLayer.h"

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
        if (!(*child)->isVisible()) continue;
        if (auto layer = std::dynamic_pointer_cast<ModalLayer>(*child)) return layer;
    }
    return nullptr;
}

bool closeTopModalLayer(const engine::Node& window) {
    auto layer = topModalLayer(window);
    if (!layer) return false;
    layer->pressBack();
    return true;
}
