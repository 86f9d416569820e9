// The canvas's line art straight from the decoded picture is, pixel for pixel, what drawing
// the picture into a render target and reading it back gives: on every packaged picture, and
// on a small art with clear and partly clear pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "app/painting/LineArt.h"
#include "app/scenes/GameData.h"
#include "app/scenes/WindowFixture.h"

namespace {

class LineArtTest : public WindowTest {
protected:
    // The sizes are compared first because memcmp takes its length from a alone. It covers whole
    // rows by pitch, so both images must also share the same row layout.
    static void expectSamePixels(const engine::Image& a, const engine::Image& b) {
        ASSERT_EQ(a.getWidth(), b.getWidth());
        ASSERT_EQ(a.getHeight(), b.getHeight());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), size_t(a.getPitch()) * size_t(a.getHeight())), 0);
    }
};

TEST_F(LineArtTest, EveryPictureDecodesToTheRenderedPixels) {
    GameData::initTable();
    // Without books the loops below would run zero times and the test would pass having compared
    // nothing.
    ASSERT_FALSE(GameData::getBooks().empty());
    for (const auto& [bookId, book] : GameData::getBooks())
        for (const auto& [id, row] : GameData::getPicsByBookId(bookId)) {
            const std::string file =
                row["path"].get<std::string>() + row["pic"].get<std::string>() + ".png";
            SCOPED_TRACE(file);
            const auto decoded = loadLineArt(file);
            ASSERT_TRUE(decoded);
            // loadLineArt takes the bare name, while Image::load is given the full path resolved
            // through the search paths; both must end at the same file.
            const auto picture =
                engine::Image::load(engine::FileUtils::instance().fullPathForFilename(file));
            ASSERT_TRUE(picture);
            const auto rendered = renderLineArt(*picture);
            ASSERT_TRUE(rendered);
            expectSamePixels(*decoded, *rendered);
        }
}

TEST_F(LineArtTest, ClearAndPartlyClearPixelsComeOutAsTheBlendLeavesThem) {
    struct Case {
        const char* name;
        engine::Color4B patch;
    };
    // Alpha 255, 0 and 128 cover a pixel that replaces what is below, one that leaves it alone and
    // one that mixes with it.
    for (const Case& c : {Case{"opaque", {10, 200, 30, 255}}, Case{"clear", {255, 255, 255, 0}},
                          Case{"partly clear", {200, 100, 50, 128}}}) {
        SCOPED_TRACE(c.name);
        engine::Image art(64, 48, {255, 255, 255, 255});
        // The patch covers x 5 to 24 and y 10 to 19, off centre both ways, so a flipped or shifted
        // result would not match.
        for (int y = 10; y < 20; ++y)
            for (int x = 5; x < 25; ++x) art.setPixel(x, y, c.patch);
        // The alpha value gives each case a file of its own, such as art_128.png, so no case can
        // be served the picture of another.
        const std::string file = std::string("art_") + std::to_string(c.patch.a) + ".png";
        ASSERT_TRUE(art.savePng(dir.file(file)));
        const auto decoded = loadLineArt(file);
        const auto rendered = renderLineArt(art);
        ASSERT_TRUE(decoded && rendered);
        expectSamePixels(*decoded, *rendered);
    }
    // A missing picture yields an empty result, which callers have to check before use.
    EXPECT_FALSE(loadLineArt("no_such_picture.png"));
}

}  // namespace
