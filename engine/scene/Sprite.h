#pragma once
// Sprite: a node showing a texture, a file (through the texture cache) or an atlas frame,
// at one point per texture pixel; its content size is the image's size. Tint is the node
// colour. Anchored at its centre by default.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;
struct SpriteFrame;

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    // Null (one log line) when the file cannot be loaded.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // Null (one log line) when no sheet has the frame.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    Sprite();

    // Shows the whole texture; the content size becomes its size.
    void setTexture(std::shared_ptr<Texture> texture);
    // Shows the file; false (the image unchanged) when it cannot be loaded.
    bool setTexture(const std::string& file);
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // Shows the atlas frame; false (the image unchanged) when there is none.
    bool setSpriteFrame(const std::string& frameName);

    const std::shared_ptr<Texture>& getTexture() const { return m_texture; }
    // The shown part of the texture, in pixels from its top-left corner.
    const Rect& getTextureRect() const { return m_rect; }
    void setTextureRect(const Rect& rect);

    const char* getTypeName() const override { return "Sprite"; }
    std::string getImageName() const override { return m_imageName; }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<SpriteFrame> m_frame;  // keeps an atlas frame in use while shown
    Rect m_rect;
    std::string m_imageName;
};

}  // namespace engine
