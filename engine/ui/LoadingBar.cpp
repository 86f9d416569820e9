/*
 * Shows a horizontal slice of one image in proportion to a percent, with the content size taken
 * from the image when it loads.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, TextureResType type,
                                               float percent) {
    auto bar = std::make_shared<LoadingBar>();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    setAnchorPoint({0.5f, 0.5f});
}

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // A failed load leaves the content size as it was.
    if (!m_image.load(name, type)) return false;
    setContentSize(m_image.getSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

// At 25 percent f is 0.25: Left draws the slice 0 to 0.25, Right draws 0.75 to 1.
void LoadingBar::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    float f = m_percent / 100;
    if (m_direction == Direction::Left)
        m_image.drawSlice(renderer, transform, getContentSize(), color, 0, f);
    else
        m_image.drawSlice(renderer, transform, getContentSize(), color, 1 - f, 1);
}

}  // namespace engine::ui
