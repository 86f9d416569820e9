/*
 * Draws labels through the real font and judges them by their pixels. Glyph checks draw a label
 * alone into a small render target and compare coverage masks; layout and tint checks put the
 * label in the fixture's scene and scan a frame of the screen. The last test reads the log
 * instead, since a character without a glyph is reported there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Label.h"
#include "support/TestSupport.h"

using namespace engine;
using engine::test::RenderFixture;

namespace {

struct LabelTest : RenderFixture {
    // The label drawn alone into a target of its size, as a black/white coverage mask.
    std::vector<bool> mask(const std::string& text, int size = 40) {
        auto label = Label::create(text, float(size), Size(float(size + 8), float(size + 8)));
        // A label is centred on its position, so half its size puts the box's lower left corner at
        // the target's origin. At size 40 that is a 48 × 48 target, and masks of one size can be
        // compared bit by bit.
        label->setPosition(label->getContentSize().width / 2, label->getContentSize().height / 2);
        auto rt = RenderTexture::create(size + 8, size + 8);
        rt->render(*label, {0, 0, 0, 0});
        Image img = rt->newImage();
        std::vector<bool> bits;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x) bits.push_back(img.getPixel(x, y).a > 128);
        return bits;
    }
    static size_t inked(const std::vector<bool>& m) {
        return size_t(std::count(m.begin(), m.end(), true));
    }
};

}  // namespace

TEST_F(LabelTest, ChineseRendersRealGlyphsNotMissingGlyphBoxes) {
    EXPECT_FALSE(director.getFontCache().getFontPath().empty());
    // A private-use character the font lacks shows its missing-glyph box.
    auto missing = mask("\xee\x80\x80");  // U+E000
    std::vector<std::vector<bool>> glyphs;
    for (const char* ch : {"确", "定", "画", "廊", "满"}) {
        glyphs.push_back(mask(ch));
        EXPECT_GT(inked(glyphs.back()), 40u) << ch << " draws ink";
        EXPECT_NE(glyphs.back(), missing) << ch << " is not the missing-glyph box";
    }
    // The missing-glyph check alone would pass if several characters shared some other wrong
    // shape, so the glyphs must also differ pair by pair.
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_NE(glyphs[i], glyphs[j]) << i << " vs " << j;
}

TEST_F(LabelTest, FixedBoxWrapsAndDoesNotGrow) {
    auto label =
        Label::create("出售后将获得金币画作将被保存到画廊中画册中将被清空", 40, Size(500, 300));
    EXPECT_EQ(label->getContentSize(), Size(500, 300));
    label->setPosition(360, 640);
    scene->addChild(label);
    Image img = frame();
    // The extremes start inverted so that the first bright pixel sets them. With no text drawn,
    // bottom - top stays at -1280 and the wrap check fails.
    int top = 1280, bottom = 0, left = 720, right = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixel(x, y).r > 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    // The 500 × 300 box centred on (360, 640) spans columns 110 to 610 and rows 490 to 790.
    EXPECT_GE(left, 110);
    EXPECT_LE(right, 610);
    EXPECT_GT(bottom - top, 80) << "the text wrapped onto several lines";
    EXPECT_GE(top, 490);
    EXPECT_LE(bottom, 790);
}

TEST_F(LabelTest, EmptyBoxTakesTheTextSizeAndColourTints) {
    auto label = Label::create("1000", 40);
    EXPECT_GT(label->getContentSize().width, 40);
    EXPECT_GT(label->getContentSize().height, 30);
    EXPECT_EQ(label->getDisplayedText(), "1000");
    label->setTextColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    scene->addChild(label);
    Image img = frame();
    bool anyRed = false, anyOther = false;
    // Rows count from the top of the image, so a label at the origin lies in its last rows.
    for (int y = 1280 - int(label->getContentSize().height); y < 1280; ++y)
        for (int x = 0; x < int(label->getContentSize().width); ++x) {
            Color4B c = img.getPixel(x, y);
            anyRed |= c.r > 200;
            anyOther |= c.g > 10 || c.b > 10;
        }
    EXPECT_TRUE(anyRed);
    EXPECT_FALSE(anyOther);
}

// A character the font cannot draw is named once in the log (the browser build packs a font
// cut down to the game's texts; its test watches for this line), and only that one.
TEST_F(LabelTest, ACharacterTheFontLacksIsNamedOnce) {
    testsupport::LogRecorder log;
    mask("a∘b");  // U+2218, which the CJK font lacks
    // The same character in a second text must add no line, so the logged text stays "a∘b".
    mask("∘");
    mask("确定 12");
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) {
                                return line.find("font: no glyph") != std::string::npos;
                            }),
              1)
        << "one line for the one missing character";
    EXPECT_TRUE(log.contains("font: no glyph for U+2218 in \"a∘b\""));
}
