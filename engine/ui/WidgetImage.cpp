/*
 * Holds one image as a texture plus the rectangle of it to show, so files and atlas frames are
 * drawn by the same code. load() fills both through the Director's caches; the draw methods cut
 * the rectangle into parts and map each onto a part of the node. Source parts are measured down
 * from the image's top, drawn parts up from the node's bottom.
 */
#include "engine/ui/WidgetImage.h"

#include <algorithm>
#include <array>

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
    // Members are written only after a lookup succeeds, so a failed load keeps the old image, name
    // and type together.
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

namespace {

// Where the three bands of one axis start and end: {0, first border, far border, whole}.
// Borders that do not fit into `whole` shrink in proportion.
std::array<float, 4> bands(float whole, float near, float far) {
    near = std::max(near, 0.0f);
    far = std::max(far, 0.0f);
    // Example: whole 10 with borders 8 and 12 gives k = 0.5 and {0, 4, 4, 10}, which leaves the
    // middle band empty.
    if (near + far > whole && near + far > 0) {
        const float k = whole / (near + far);
        near *= k;
        far *= k;
    }
    return {0, near, whole - far, whole};
}

}  // namespace

void WidgetImage::drawNineSlice(Renderer& renderer, const Affine& transform, Size size,
                                Color4B color, const SliceInsets& insets) const {
    if (insets.isZero()) {
        draw(renderer, transform, size, color);
        return;
    }
    if (!m_texture) return;
    const Size image = m_rect.size;
    // Source bands run from the image's left and top (texture rows go down); drawn bands
    // from the node's left and bottom.
    const auto srcX = bands(image.width, insets.left, insets.right);
    const auto srcY = bands(image.height, insets.top, insets.bottom);
    const auto dstX = bands(size.width, insets.left, insets.right);
    // Bottom comes first here but top first in srcY. With the same order in both, unequal top and
    // bottom borders would be stretched to each other's height.
    const auto dstY = bands(size.height, insets.bottom, insets.top);
    for (int row = 0; row < 3; ++row) {  // top to bottom in the image
        const int band = 2 - row;        // bottom to top in the node
        for (int col = 0; col < 3; ++col) {
            const Rect part(m_rect.origin.x + srcX[col], m_rect.origin.y + srcY[row],
                            srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            const Size piece(dstX[col + 1] - dstX[col], dstY[band + 1] - dstY[band]);
            // Zero borders, or borders that meet, leave bands without area; these are skipped.
            if (part.size.width <= 0 || part.size.height <= 0 || piece.width <= 0 ||
                piece.height <= 0)
                continue;
            renderer.drawTexture(*m_texture, part,
                                 transform * Affine::translation(dstX[col], dstY[band]), piece,
                                 color);
        }
    }
}

void WidgetImage::drawSlice(Renderer& renderer, const Affine& transform, Size size, Color4B color,
                            float from, float to) const {
    from = std::clamp(from, 0.0f, 1.0f);
    // The lower bound is the already clamped `from`, so a reversed range becomes empty and draws
    // nothing.
    to = std::clamp(to, from, 1.0f);
    if (!m_texture || to <= from) return;
    // Example: 0.25 to 0.75 of a 200 wide image drawn at width 400 takes 100 from offset 50 and
    // puts it 200 wide at offset 100.
    Rect part(m_rect.origin.x + m_rect.size.width * from, m_rect.origin.y,
              m_rect.size.width * (to - from), m_rect.size.height);
    Affine at = transform * Affine::translation(size.width * from, 0);
    renderer.drawTexture(*m_texture, part, at, {size.width * (to - from), size.height}, color);
}

}  // namespace engine::ui
