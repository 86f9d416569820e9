#pragma once
// WidgetImage: the image one widget state shows — an image file through the texture
// cache, or a frame of the image atlas — held as its texture and the rectangle of it.
// A widget owns its WidgetImages; the caches own nothing the widget still shows.
#include <memory>
#include <string>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {
class Renderer;
class Texture;
struct SpriteFrame;
}  // namespace engine

namespace engine::ui {

// Where a widget image comes from: an image file, or a frame of the image atlas.
enum class TextureResType { Local, Plist };

// The borders of an image (points) that keep their size when it is drawn in nine slices:
// the corners stay as they are, the edges stretch along one axis and the middle along both.
// All zero: the image is stretched whole.
struct SliceInsets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool isZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const SliceInsets&) const = default;
};

class WidgetImage {
public:
    // Loads `name`; false (the image left as it was; the cache logs one line) when there
    // is no such file or frame. An empty name clears the image.
    bool load(const std::string& name, TextureResType type);
    void clear();

    bool isEmpty() const { return !m_texture; }
    const std::string& getName() const { return m_name; }
    TextureResType getType() const { return m_type; }
    // The image's own size in points (0 × 0 when empty).
    Size getSize() const { return m_rect.size; }

    // Draws the image stretched over (0, 0)–(size) of node space.
    void draw(Renderer& renderer, const Affine& transform, Size size, Color4B color) const;
    // Draws it over (0, 0)–(size) in nine slices; borders wider than `size` shrink in
    // proportion so that they meet. Zero insets draw it as draw() does.
    void drawNineSlice(Renderer& renderer, const Affine& transform, Size size, Color4B color,
                       const SliceInsets& insets) const;
    // Draws the fraction [from, to] (0–1) of the image's width, stretched like draw().
    void drawSlice(Renderer& renderer, const Affine& transform, Size size, Color4B color,
                   float from, float to) const;

private:
    std::string m_name;
    TextureResType m_type = TextureResType::Local;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<SpriteFrame> m_frame;  // keeps an atlas frame in use while shown
    Rect m_rect;
};

}  // namespace engine::ui
