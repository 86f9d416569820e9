/*
 * Sizes scenes and layers to the visible screen once, in their constructors, so nothing here
 * follows a later change of screen size. A filled layer keeps its colour in the node's own colour
 * and opacity, and draws with what the caller of draw passes in.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Without a director there is no screen: an empty size.
Size visibleSize() {
    Director* d = Director::getInstance();
    return d ? d->getVisibleSize() : Size();
}

}  // namespace

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}
Scene::Scene() {
    setContentSize(visibleSize());
}

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}
Layer::Layer() {
    setContentSize(visibleSize());
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    return std::make_shared<LayerColor>(color);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = std::make_shared<LayerColor>(color);
    // Replaces the screen size the constructor has just set.
    layer->setContentSize(Size(width, height));
    return layer;
}

LayerColor::LayerColor(Color4B color) {
    // Alpha goes to the opacity: (255, 0, 0, 128) becomes pure red at opacity 128.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    renderer.drawSolid(transform, getContentSize(), color);
}

}  // namespace engine
