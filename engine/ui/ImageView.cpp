/*
 * Draws one loaded image over the widget's content size, using the slice insets.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

std::shared_ptr<ImageView> ImageView::create() {
    return std::make_shared<ImageView>();
}

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = create();
    v->loadTexture(name, type);
    return v;
}

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    // Returning early leaves the content size alone; a successful load replaces any size set
    // before it.
    if (!m_image.load(name, type)) return false;
    setContentSize(m_image.getSize());
    return true;
}

void ImageView::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    m_image.drawNineSlice(renderer, transform, getContentSize(), color, m_insets);
}

}  // namespace engine::ui
