#pragma once
// Panel: a plain container widget (pages of a page view, backings of a layout) that can
// draw a solid backing rectangle over its content size.
#include "engine/ui/Widget.h"

namespace engine::ui {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create();

    // Draws a backing of `color` at `opacity` (0–255, times the node's opacity).
    void setBackgroundColor(const Color3B& color, uint8_t opacity = 255);
    void removeBackgroundColor() { m_hasBackground = false; }
    bool hasBackgroundColor() const { return m_hasBackground; }

    const char* getTypeName() const override { return "Panel"; }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    bool m_hasBackground = false;
    Color3B m_background;
    uint8_t m_backgroundOpacity = 255;
};

}  // namespace engine::ui
