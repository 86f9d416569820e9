#pragma once
// Label: UTF-8 text drawn with the CJK font, in a fixed box (wrapping inside its width,
// aligned horizontally and vertically, cut at its edges: the box does not grow), or, with
// a 0 × 0 box, taking the size of its text. The text colour multiplies with the node's
// cascaded colour. The glyph texture is rebuilt when the text or its look changes,
// rendered at the screen's pixel density.
// The look is laid out at once on each change, so the content size is always current. Anchored at
// its centre by default.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static std::shared_ptr<Label> create(const std::string& text, float fontSize, Size box = {},
                                         TextHAlign h = TextHAlign::Center,
                                         TextVAlign v = TextVAlign::Center);
    Label();
    ~Label() override;

    const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size);
    // The box; 0 × 0 lets the label take the size of its text.
    const Size& getDimensions() const { return m_box; }
    void setDimensions(Size box);
    void setAlignment(TextHAlign h, TextVAlign v);
    TextHAlign getHorizontalAlignment() const { return m_hAlign; }
    TextVAlign getVerticalAlignment() const { return m_vAlign; }
    const Color3B& getTextColor() const { return m_textColor; }
    void setTextColor(const Color3B& c) { m_textColor = c; }

    const char* getTypeName() const override { return "Label"; }
    std::string getDisplayedText() const override { return m_text; }
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;

private:
    // Renders the glyphs again and sets the content size (the box, or the text's size).
    void relayout();

    std::string m_text;
    float m_fontSize = 24;
    Size m_box;
    TextHAlign m_hAlign = TextHAlign::Center;
    TextVAlign m_vAlign = TextVAlign::Center;
    Color3B m_textColor;

    std::shared_ptr<Texture> m_texture;
    Size m_textSize;  // the rendered text in points
    float m_pixelsPerPoint = 1;
};

}  // namespace engine
