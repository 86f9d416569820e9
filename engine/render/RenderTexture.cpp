/*
 * Draws off screen by making a texture the renderer's current target for a while. beginWithClear
 * pushes the texture, visit draws nodes into it, and end pops back to the target that was in force
 * before. m_active records that push, so a repeated begin or an unmatched end does nothing and the
 * renderer's own begin and end stay paired. newImage makes a push and pop of its own, so it works
 * inside or outside such a pair.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    Director* d = Director::getInstance();
    Renderer* r = d ? d->getRenderer() : nullptr;
    if (!r) {
        log("RenderTexture: no renderer");
        return nullptr;
    }
    auto tex = Texture::createTarget(r->getSdlRenderer(), width, height);
    if (!tex) return nullptr;
    return std::unique_ptr<RenderTexture>(new RenderTexture(*r, std::move(tex), width, height));
}

RenderTexture::RenderTexture(Renderer& renderer, std::shared_ptr<Texture> texture, int w, int h)
    : m_renderer(renderer), m_texture(std::move(texture)), m_width(w), m_height(h) {}

RenderTexture::~RenderTexture() {
    // A target still open here is closed first, or the renderer would go on drawing into a texture
    // that may be about to be freed.
    if (m_active) end();
}

void RenderTexture::beginWithClear(Color4B clear) {
    if (m_active) return;
    m_renderer.beginTarget(*m_texture);
    m_renderer.clear(clear);
    m_active = true;
}

void RenderTexture::visit(Node& node) {
    // The identity transform and opaque white stand in for a parent: the node gets no outer
    // offset, tint or opacity.
    if (m_active) node.visit(m_renderer, Affine::identity(), Color4B(255, 255, 255, 255));
}

void RenderTexture::end() {
    if (!m_active) return;
    // Runs SDL's queued draws while this texture is still the target.
    SDL_RenderFlush(m_renderer.getSdlRenderer());
    m_renderer.endTarget();
    m_active = false;
}

void RenderTexture::render(Node& node, Color4B clear) {
    beginWithClear(clear);
    visit(node);
    end();
}

Image RenderTexture::newImage() {
    m_renderer.beginTarget(*m_texture);
    Image img = m_renderer.readPixels();
    m_renderer.endTarget();
    return img;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    if (newImage().savePng(FileUtils::instance().getWritablePath() + fileName)) return true;
    log("RenderTexture: cannot save " + fileName);
    return false;
}

}  // namespace engine
