/*
 * Draws an optional solid rectangle over the widget's content size and draws nothing until a
 * background colour is set.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

std::shared_ptr<Panel> Panel::create() {
    return std::make_shared<Panel>();
}

void Panel::setBackgroundColor(const Color3B& color, uint8_t opacity) {
    m_hasBackground = true;
    m_background = color;
    m_backgroundOpacity = opacity;
}

void Panel::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    if (!m_hasBackground) return;
    // The colour passed to draw tints the backing, and its alpha scales the backing's own opacity.
    Color3B tint = multiply(m_background, Color3B(color.r, color.g, color.b));
    renderer.drawSolid(transform, getContentSize(),
                       Color4B(tint, multiplyChannel(m_backgroundOpacity, color.a)));
}

}  // namespace engine::ui
