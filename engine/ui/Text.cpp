/*
 * Keeps a Label child and the node's content size in step: setters that can change the text's
 * extent forward to the label, then call fitLabel().
 */
#include "engine/ui/Text.h"

namespace engine::ui {

std::shared_ptr<Text> Text::create(const std::string& text, float fontSize) {
    auto t = std::make_shared<Text>();
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() : m_label(Label::create("", 24)) {
    setAnchorPoint({0.5f, 0.5f});
    addChild(m_label);
    fitLabel();
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitLabel();
}

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    fitLabel();
}

void Text::setTextAreaSize(Size box) {
    m_label->setDimensions(box);
    fitLabel();
}

// The label takes both alignments at once, so the other axis is read back and passed unchanged.
void Text::setTextHorizontalAlignment(TextHAlign h) {
    m_label->setAlignment(h, m_label->getVerticalAlignment());
}

void Text::setTextVerticalAlignment(TextVAlign v) {
    m_label->setAlignment(m_label->getHorizontalAlignment(), v);
}

void Text::fitLabel() {
    Size s = m_label->getContentSize();
    setContentSize(s);
    // A 100 × 40 label goes to (50, 20).
    m_label->setPosition(s.width / 2, s.height / 2);
}

}  // namespace engine::ui
