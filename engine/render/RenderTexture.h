#pragma once
// RenderTexture: an off-screen target of w × h pixels (one point a pixel, origin at its
// bottom-left). Draw a node into it with its own transform (as if the target were its
// parent), read the pixels back as an Image, or save them as a PNG in the writable
// directory. Uses the current Director's renderer.
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace engine {

class Node;
class Renderer;
class Texture;

class RenderTexture {
public:
    // Null (one log line) without a renderer or for a size the renderer refuses.
    static std::unique_ptr<RenderTexture> create(int width, int height);
    ~RenderTexture();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::shared_ptr<Texture>& getTexture() const { return m_texture; }

    // Clears the target to `clear` and draws `node` (and its children) into it.
    void render(Node& node, Color4B clear);
    // Begin/visit/end, for several nodes in one target.
    void beginWithClear(Color4B clear);
    void visit(Node& node);
    void end();

    Image newImage();
    // Saves as a PNG named `fileName` in the writable directory, written whole before this
    // returns and put in place in one rename (Image::savePng); false with one log line on
    // failure, the previous file kept.
    bool saveToFile(const std::string& fileName);

private:
    RenderTexture(Renderer& renderer, std::shared_ptr<Texture> texture, int w, int h);

    Renderer& m_renderer;
    std::shared_ptr<Texture> m_texture;
    int m_width;
    int m_height;
    bool m_active = false;
};

}  // namespace engine
