#pragma once
// LoadingBar: a widget showing the part of its image that its percent (0–100) covers,
// filling from the left (or from the right). The content size is the image's size.
// Anchored at its centre by default.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static std::shared_ptr<LoadingBar> create(const std::string& name = {},
                                              TextureResType type = TextureResType::Local,
                                              float percent = 0);
    LoadingBar();

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    // Clamped into 0–100; a value that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }

    const char* getTypeName() const override { return "LoadingBar"; }
    std::string getImageName() const override { return m_image.getName(); }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    WidgetImage m_image;
    float m_percent = 0;
    Direction m_direction = Direction::Left;
};

}  // namespace engine::ui
