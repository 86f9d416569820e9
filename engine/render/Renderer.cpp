/*
 * Turns node-space rectangles into SDL geometry for whichever target is current. m_view holds that
 * target's scale and size; toPixels applies them to quads and pushClip to clip rectangles, and
 * both flip y, because the scene's y grows upwards and SDL's downwards. beginTarget saves the view
 * and the clip stack and endTarget brings them back, so targets can nest and the two calls must be
 * paired. Without an SDL renderer nothing is drawn, but views and clips are still tracked.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl, int pixelWidth, int pixelHeight, float designWidth)
    : m_sdl(sdl),
      m_pixelWidth(std::max(1, pixelWidth)),
      m_pixelHeight(std::max(1, pixelHeight)),
      m_designWidth(designWidth),
      m_view{float(m_pixelWidth) / designWidth, m_pixelHeight, m_pixelWidth, nullptr} {
    if (m_sdl) SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

Size Renderer::getVisibleSize() const {
    // At 1080 × 2341 pixels and a design width of 720 the scale is 1.5, and 2341 / 1.5 = 1560.67
    // rounds up to 1561, so the points reach past the last pixel row instead of stopping short of
    // it.
    return Size(m_designWidth,
                float(std::ceil(double(m_pixelHeight) / (double(m_pixelWidth) / m_designWidth))));
}

void Renderer::clear(Color4B c) {
    // The quad count restarts with the screen only; clearing an off-screen target in the middle of
    // a frame keeps it.
    if (!m_view.target) m_quads = 0;
    if (!m_sdl) return;
    // The whole target takes the exact colour, alpha included: clip and blending are off for the
    // clear and put back after it.
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_sdl);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    applyClip();
}

// Writes the corners as x, y pairs in the order top-left, top-right, bottom-right, bottom-left;
// the node's top is at y = size.height. At 1.5 pixels a point on a target 1920 pixels high, the
// point (100, 200) becomes (150, 1620).
void Renderer::toPixels(const Affine& t, Size size, float out[8]) const {
    const Vec2 corners[4] = {{0, size.height}, {size.width, size.height}, {size.width, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = t.apply(corners[i]);
        out[2 * i] = p.x * m_view.pixelsPerPoint;
        out[2 * i + 1] = float(m_view.pixelHeight) - p.y * m_view.pixelsPerPoint;
    }
}

void Renderer::drawTexture(const Texture& texture, const Rect& texRect, const Affine& transform,
                           Size size, Color4B c) {
    if (!m_sdl || !texture.getSdlTexture() || c.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    float p[8];
    toPixels(transform, size, p);
    float tw = float(texture.getWidth()), th = float(texture.getHeight());
    // Texture coordinates run from 0 to 1: pixels 256 to 512 of a 1024-pixel width give 0.25 to
    // 0.5. Rows count from the top, so the rectangle's smallest y goes with the quad's top
    // corners.
    float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    float v0 = texRect.getMinY() / th, v1 = texRect.getMaxY() / th;
    SDL_Color col{c.r, c.g, c.b, c.a};
    // Corners: top-left, top-right, bottom-right, bottom-left.
    SDL_Vertex v[4] = {{{p[0], p[1]}, col, {u0, v0}},
                       {{p[2], p[3]}, col, {u1, v0}},
                       {{p[4], p[5]}, col, {u1, v1}},
                       {{p[6], p[7]}, col, {u0, v1}}};
    // Two triangles that share the diagonal from top-left to bottom-right.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_sdl, texture.getSdlTexture(), v, 4, indices, 6);
    ++m_quads;
}

void Renderer::drawSolid(const Affine& transform, Size size, Color4B c) {
    if (!m_sdl || c.a == 0 || size.width <= 0 || size.height <= 0) return;
    float p[8];
    toPixels(transform, size, p);
    SDL_Color col{c.r, c.g, c.b, c.a};
    SDL_Vertex v[4] = {{{p[0], p[1]}, col, {0, 0}},
                       {{p[2], p[3]}, col, {0, 0}},
                       {{p[4], p[5]}, col, {0, 0}},
                       {{p[6], p[7]}, col, {0, 0}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_sdl, nullptr, v, 4, indices, 6);
    ++m_quads;
}

void Renderer::pushClip(const Rect& r) {
    float s = m_view.pixelsPerPoint;
    // Edges round outwards, so a pixel the rectangle covers in part stays visible: at 1.5 pixels a
    // point, x from 1 to 3 is 1.5 to 4.5 and becomes 1 to 5. The flip of y makes the rectangle's
    // upper edge y0.
    PixelRect px{int(std::floor(r.getMinX() * s)),
                 int(std::floor(float(m_view.pixelHeight) - r.getMaxY() * s)),
                 int(std::ceil(r.getMaxX() * s)),
                 int(std::ceil(float(m_view.pixelHeight) - r.getMinY() * s))};
    if (!m_clips.empty()) {
        const PixelRect& o = m_clips.back();
        px = {std::max(px.x0, o.x0), std::max(px.y0, o.y0), std::min(px.x1, o.x1),
              std::min(px.y1, o.y1)};
    }
    // Clips that do not overlap would come out inverted: 0 to 10 within 20 to 30 gives x0 = 20 and
    // x1 = 10. Raising x1 to 20 makes the clip empty, which applyClip turns into drawing nothing.
    px.x1 = std::max(px.x1, px.x0);
    px.y1 = std::max(px.y1, px.y0);
    m_clips.push_back(px);
    applyClip();
}

void Renderer::popClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (!m_sdl) return;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    const PixelRect& c = m_clips.back();
    if (c.x1 <= c.x0 || c.y1 <= c.y0) {
        // SDL takes an empty rectangle as "no clip": clip to one pixel off the target.
        SDL_Rect off{-2, -2, 1, 1};
        SDL_RenderSetClipRect(m_sdl, &off);
        return;
    }
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(m_sdl, &r);
}

void Renderer::beginTarget(Texture& target) {
    m_viewStack.push_back(m_view);
    // The outer clips are in another target's pixels, so they are set aside and the new target
    // starts unclipped.
    m_clipStacks.push_back(std::move(m_clips));
    m_clips.clear();
    m_view = View{1.0f, target.getHeight(), target.getWidth(), &target};
    if (m_sdl) SDL_SetRenderTarget(m_sdl, target.getSdlTexture());
    applyClip();
}

void Renderer::endTarget() {
    // A call without a matching beginTarget does nothing. The view and clip stacks are pushed and
    // popped together, so testing one covers both.
    if (m_viewStack.empty()) return;
    m_view = m_viewStack.back();
    m_viewStack.pop_back();
    m_clips = std::move(m_clipStacks.back());
    m_clipStacks.pop_back();
    // A null target in the restored view means the screen, which SDL also selects with null.
    if (m_sdl) SDL_SetRenderTarget(m_sdl, m_view.target ? m_view.target->getSdlTexture() : nullptr);
    applyClip();
}

Image Renderer::readPixels() {
    Image img(m_view.pixelWidth, m_view.pixelHeight);
    if (!m_sdl) return img;
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.getPitch());
    applyClip();
    return img;
}

}  // namespace engine
