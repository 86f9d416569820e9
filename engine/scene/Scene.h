#pragma once
// Scene: the root of a running tree; the Director runs one at a time. Layer: a full-screen
// container; LayerColor: a layer filled with one colour (its opacity is the node opacity).
// Both take the visible screen size in points as their content size when made (an empty size
// when no director is current).
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* getTypeName() const override { return "Scene"; }
};

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* getTypeName() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    // Covers the visible screen, or (width × height) points when given.
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color);
    const char* getTypeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;
};

}  // namespace engine
