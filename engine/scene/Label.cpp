/*
 * Turns a string into a white glyph texture and draws it tinted inside the label's box. create()
 * and the setters that change the layout end in relayout(), which renders the text at screen
 * density and records the texture, its size in points and the density used. draw() only places and
 * cuts that result. Rendering needs a current director with a renderer; without one the label has
 * a size but no texture.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

int ttfAlign(TextHAlign h) {
    switch (h) {
        case TextHAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextHAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < text.size();) {
        // The top bits of the lead byte give the length, and the mask keeps its payload. For E4 B8
        // AD the length is 3 and the payload 4; adding six bits from each following byte gives
        // 0x138, then 0x4E2D.
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80       ? 1
                              : lead >> 5 == 6  ? 2
                              : lead >> 4 == 14 ? 3
                              : lead >> 3 == 30 ? 4
                                                : 1;
        Uint32 point = length == 1 ? lead : lead & (0x7F >> length);
        size_t used = 1;
        while (used < length && i + used < text.size() &&
               (static_cast<unsigned char>(text[i + used]) & 0xC0) == 0x80)
            point = (point << 6) | (static_cast<unsigned char>(text[i + used++]) & 0x3F);
        // A sequence cut short yields its lead byte alone, and the continuation bytes already read
        // are skipped with it. Since used is at least 1, the loop moves on at each pass.
        points.push_back(used == length ? point : lead);
        i += used;
    }
    return points;
}

// Says once for each character the font cannot draw (it shows as a box): a font cut down to
// the game's texts, as the browser build packs, must still hold every character shown.
// Labels are made on the engine's thread only.
void reportMissingGlyphs(TTF_Font* font, const std::string& text) {
    static std::set<Uint32> reported;
    for (const Uint32 point : codePoints(text)) {
        // Control characters such as line breaks need no glyph. The insert comes last, so only
        // missing characters enter the set; it is shared by all fonts, so a character reported for
        // one is not reported for another.
        if (point < 0x20 || TTF_GlyphIsProvided32(font, point) || !reported.insert(point).second)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", unsigned(point));
        log(std::string("font: no glyph for ") + name + " in \"" + text + "\"");
    }
}

// The rendered glyphs as an image (white, alpha = coverage), or an empty image.
Image renderText(TTF_Font* font, const std::string& text, int wrapPixels, TextHAlign h) {
    if (!font || text.empty()) return {};
    reportMissingGlyphs(font, text);
    // The alignment is stored in the font object, not passed to the render call, so it is set
    // again before each render.
    TTF_SetFontWrappedAlign(font, ttfAlign(h));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(std::max(0, wrapPixels)));
    Image img = imageFromSurface(s);
    if (s) SDL_FreeSurface(s);
    return img;
}

}  // namespace

std::shared_ptr<Label> Label::create(const std::string& text, float fontSize, Size box,
                                     TextHAlign h, TextVAlign v) {
    // The fields are set directly so that the text is rendered once, not once for each setter.
    auto label = std::make_shared<Label>();
    label->m_text = text;
    label->m_fontSize = fontSize;
    label->m_box = box;
    label->m_hAlign = h;
    label->m_vAlign = v;
    label->relayout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(Size box) {
    m_box = box;
    relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    m_hAlign = h;
    m_vAlign = v;
    relayout();
}

void Label::relayout() {
    // Cleared first, so that empty text or a failed render leaves nothing to draw and a text size
    // of 0 × 0.
    m_texture.reset();
    m_textSize = {};
    Director* d = Director::getInstance();
    if (d && d->getRenderer()) {
        // Glyphs at the screen's density: a point is 1 / pointsPerPixel pixels.
        m_pixelsPerPoint = 1.0f / d->getPointsPerPixel();
        // On a screen 1080 pixels wide there are 1.5 pixels to a point: size 24 asks for a
        // 36-pixel font, and a box 200 points wide wraps at 300 pixels. A wrap of 0 breaks only at
        // line breaks in the text.
        TTF_Font* font = d->getFontCache().getFont(int(std::lround(m_fontSize * m_pixelsPerPoint)));
        int wrap = m_box.width > 0 ? int(std::floor(m_box.width * m_pixelsPerPoint)) : 0;
        Image glyphs = renderText(font, m_text, wrap, m_hAlign);
        if (!glyphs.isEmpty()) {
            m_texture = Texture::createFromImage(d->getRenderer()->getSdlRenderer(), glyphs);
            m_textSize =
                Size(glyphs.getWidth() / m_pixelsPerPoint, glyphs.getHeight() / m_pixelsPerPoint);
        }
    }
    bool fixedBox = m_box.width > 0 || m_box.height > 0;
    Node::setContentSize(fixedBox ? m_box : m_textSize);
}

void Label::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    if (!m_texture) return;
    Size box = getContentSize();
    // Where the text's top-left corner sits in the box (node space, y up).
    float x = 0, top = box.height;
    // Centred text of 120 × 40 in a box of 200 × 60 gets x = 40 and top = 50, so it covers y from
    // 10 to 50.
    if (m_hAlign == TextHAlign::Center) x = (box.width - m_textSize.width) / 2;
    if (m_hAlign == TextHAlign::Right) x = box.width - m_textSize.width;
    if (m_vAlign == TextVAlign::Center) top = (box.height + m_textSize.height) / 2;
    if (m_vAlign == TextVAlign::Bottom) top = m_textSize.height;
    // Cut to the box.
    Rect text(x, top - m_textSize.height, m_textSize.width, m_textSize.height);
    Rect shown = text.intersection(Rect({0, 0}, box));
    if (shown.isEmpty()) return;
    float s = m_pixelsPerPoint;
    // The source is in texture pixels counted down from the top. Centred text 100 points high in a
    // box of 60 spans -20 to 80; at 1.5 pixels a point, the cut skips (80 - 60) · 1.5 = 30 pixel
    // rows and shows 90.
    Rect src((shown.getMinX() - text.getMinX()) * s, (text.getMaxY() - shown.getMaxY()) * s,
             shown.size.width * s, shown.size.height * s);
    Color4B c(multiply(m_textColor, Color3B(color.r, color.g, color.b)), color.a);
    renderer.drawTexture(*m_texture, src,
                         transform * Affine::translation(shown.getMinX(), shown.getMinY()),
                         shown.size, c);
}

}  // namespace engine
