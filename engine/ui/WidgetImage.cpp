#include "engine/ui/WidgetImage.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine::ui {

bool WidgetImage::load(const std::string& name, TextureResType type) {
    if (name.empty()) {
        clear();
        return true;
    }
    Director* d = Director::getInstance();
    if (!d) return false;
    if (type == TextureResType::Plist) {
        auto frame = d->getSpriteFrameCache().getSpriteFrameByName(name);
        if (!frame) return false;
        m_texture = frame->texture;
        m_rect = frame->rect;
        m_frame = std::move(frame);
    } else {
        auto texture = d->getTextureCache().addImage(name);
        if (!texture) return false;
        m_rect = Rect({0, 0}, texture->getContentSize());
        m_texture = std::move(texture);
        m_frame.reset();
    }
    m_name = name;
    m_type = type;
    return true;
}

void WidgetImage::clear() {
    m_name.clear();
    m_texture.reset();
    m_frame.reset();
    m_rect = {};
}

void WidgetImage::draw(Renderer& renderer, const Affine& transform, Size size,
                       Color4B color) const {
    if (m_texture) renderer.drawTexture(*m_texture, m_rect, transform, size, color);
}

void WidgetImage::drawSlice(Renderer& renderer, const Affine& transform, Size size, Color4B color,
                            float from, float to) const {
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, from, 1.0f);
    if (!m_texture || to <= from) return;
    Rect part(m_rect.origin.x + m_rect.size.width * from, m_rect.origin.y,
              m_rect.size.width * (to - from), m_rect.size.height);
    Affine at = transform * Affine::translation(size.width * from, 0);
    renderer.drawTexture(*m_texture, part, at, {size.width * (to - from), size.height}, color);
}

}  // namespace engine::ui
