#pragma once
// ModalLayer: the container of a layer that a window shows over its content and that takes
// every touch until it goes: an alert dialog, an about or service panel. It carries what the
// back key does to it — the same as its close or cancel control — so that the back key
// closes what is open before it leaves the screen. The window owns the layer; the back action
// belongs to the layer and holds the layer itself weakly.
#include <functional>
#include <memory>

#include "engine/base/Color.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

class ModalLayer : public engine::ui::Widget {
public:
    static std::shared_ptr<ModalLayer> create();

    void setBackAction(std::function<void()> action) { m_back = std::move(action); }
    // Runs the back action; without one, removes the layer.
    void pressBack();

    const char* getTypeName() const override { return "ModalLayer"; }

private:
    std::function<void()> m_back;
};

// A square of `colour` at `opacity` over the whole screen that takes every touch: the veil a
// modal layer (or an overlay) puts between itself and the window under it.
std::shared_ptr<engine::ui::ImageView> makeScreenVeil(engine::Color3B colour, uint8_t opacity);

// The topmost visible modal layer among the children of `window`, or null.
std::shared_ptr<ModalLayer> topModalLayer(const engine::Node& window);
// Answers the topmost modal layer of `window` as the back key does; false when none is open.
bool closeTopModalLayer(const engine::Node& window);
