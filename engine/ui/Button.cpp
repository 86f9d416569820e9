/*
 * Picks one of three images by the widget's current state and draws it over the content size.
 * Loading fills the images, and shownImage serves both draw and getImageName, so the reported name
 * matches the image drawn. The title label is created by the first title setter that is called,
 * and setContentSize keeps it centred.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"

namespace engine::ui {

std::shared_ptr<Button> Button::create() {
    return std::make_shared<Button>();
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

Button::~Button() = default;

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    bool ok = loadTextureNormal(normal, type);
    // The load stands before "&& ok" so that it runs even after an earlier failure.
    ok = loadTexturePressed(pressed, type) && ok;
    return loadTextureDisabled(disabled, type) && ok;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (!m_normal.load(name, type)) return false;
    // Only the normal image sets the content size; a failed load leaves the size as it was.
    setContentSize(m_normal.getSize());
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return m_pressed.load(name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return m_disabled.load(name, type);
}

Button::State Button::getState() const {
    // Tested before the highlight, so a disabled button held by a finger still counts as Disabled.
    if (!isEnabled() || !isBright()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

const WidgetImage& Button::shownImage() const {
    switch (getState()) {
        case State::Disabled:
            if (!m_disabled.isEmpty()) return m_disabled;
            break;
        case State::Pressed:
            if (!m_pressed.isEmpty()) return m_pressed;
            break;
        case State::Normal:
            break;
    }
    return m_normal;
}

// Creates the label on first use; getTitleText does not come through here, so merely reading the
// title adds no child.
Label& Button::title() {
    if (!m_title) {
        m_title = Label::create("", 24);
        addChild(m_title);
        // Sets the same size again only to run the positioning in setContentSize, which needs
        // m_title to be set already.
        setContentSize(getContentSize());  // centres the new title
    }
    return *m_title;
}

void Button::setTitleText(const std::string& text) {
    title().setString(text);
}
std::string Button::getTitleText() const {
    return m_title ? m_title->getString() : "";
}
void Button::setTitleFontSize(float size) {
    title().setFontSize(size);
}
void Button::setTitleColor(const Color3B& color) {
    title().setTextColor(color);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Half the size is the middle: a 200 by 80 button puts its title at (100, 40).
    if (m_title) m_title->setPosition(size.width / 2, size.height / 2);
}

std::string Button::getImageName() const {
    return shownImage().getName();
}

void Button::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    shownImage().drawNineSlice(renderer, transform, getContentSize(), color, m_insets);
}

}  // namespace engine::ui
