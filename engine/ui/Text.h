#pragma once
// Text: a widget showing UTF-8 text (the engine's Label inside it) in a fixed box that
// wraps the text and does not grow, or, with a 0 × 0 box, taking the size of its text.
// Its content size is always that of the laid-out text box. The text shows in the
// node's colour (which cascades). Anchored at its centre by default.
#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static std::shared_ptr<Text> create(const std::string& text = {}, float fontSize = 24);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const { return m_label->getString(); }
    void setFontSize(float size);
    float getFontSize() const { return m_label->getFontSize(); }
    // The box; 0 × 0 lets the text take its own size.
    void setTextAreaSize(Size box);
    Size getTextAreaSize() const { return m_label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlign h);
    void setTextVerticalAlignment(TextVAlign v);

    const char* getTypeName() const override { return "Text"; }
    std::string getDisplayedText() const override { return getString(); }

private:
    // Takes the label's laid-out size and centres the label in it.
    void fitLabel();

    std::shared_ptr<Label> m_label;
};

}  // namespace engine::ui
