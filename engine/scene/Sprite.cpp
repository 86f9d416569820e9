/*
 * Shows a whole texture or one frame of an atlas. Every change of image ends in setTextureRect,
 * which sets the shown part and the content size together, so a size set by hand earlier is lost.
 * The string overloads look the image up through the Director and leave the sprite as it was when
 * that fails, and the create functions built on them then return null.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    return s->setTexture(file) ? s : nullptr;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    return s->setSpriteFrame(frameName) ? s : nullptr;
}

// Unlike the lookup by name, a null frame still gives a sprite, one without an image.
std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(std::move(frame));
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    m_frame.reset();
    m_imageName = m_texture ? m_texture->getPath() : "";
    setTextureRect(m_texture ? Rect({0, 0}, m_texture->getContentSize()) : Rect());
}

bool Sprite::setTexture(const std::string& file) {
    Director* d = Director::getInstance();
    auto tex = d ? d->getTextureCache().addImage(file) : nullptr;
    if (!tex) {
        log("Sprite: cannot show " + file);
        return false;
    }
    setTexture(tex);
    // Must follow setTexture, which has just stored the texture's own path as the name.
    m_imageName = file;
    return true;
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (!frame) return;
    m_texture = frame->texture;
    m_imageName = frame->name;
    m_frame = std::move(frame);
    // Read through m_frame, since `frame` has been moved from and is null by now.
    setTextureRect(m_frame->rect);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    Director* d = Director::getInstance();
    auto frame = d ? d->getSpriteFrameCache().getSpriteFrameByName(frameName) : nullptr;
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    // The content size is passed apart from the rect, so resizing the node keeps the same part of
    // the texture.
    if (m_texture) renderer.drawTexture(*m_texture, m_rect, transform, getContentSize(), color);
}

}  // namespace engine
