#pragma once
// Button: a touch-enabled widget with a normal, a pressed and a disabled image (atlas
// frames unless told otherwise) and an optional title. It shows the pressed image while
// a finger holds it, the disabled image while it is disabled or not bright; a missing
// pressed or disabled image falls back to the normal one. The content size is the
// normal image's size; setTouchAreaSize gives a larger touch area. A button stretched
// beyond its images draws them in nine slices when given slice insets. Anchored at its
// centre by default.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static std::shared_ptr<Button> create();
    static std::shared_ptr<Button> create(const std::string& normal,
                                          const std::string& pressed = {},
                                          const std::string& disabled = {},
                                          TextureResType type = TextureResType::Plist);
    Button();
    ~Button() override;

    // Empty names keep no image for that state. False when an image named cannot be loaded
    // (the others are still set).
    bool loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Plist);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Plist);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Plist);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Plist);

    // The look it shows now.
    State getState() const;

    // The insets by which every state's image is drawn in nine slices (all zero: whole).
    void setSliceInsets(const SliceInsets& insets) { m_insets = insets; }
    const SliceInsets& getSliceInsets() const { return m_insets; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);

    void setContentSize(const Size& size) override;
    const char* getTypeName() const override { return "Button"; }
    std::string getImageName() const override;
    std::string getDisplayedText() const override { return getTitleText(); }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    const WidgetImage& shownImage() const;
    Label& title();

    WidgetImage m_normal, m_pressed, m_disabled;
    SliceInsets m_insets;
    std::shared_ptr<Label> m_title;
};

}  // namespace engine::ui
