#pragma once
// A canvas on a running root: the window fixture with the content tables, and a small line
// art of known regions saved as the picture of id 1 in the writable directory, where the
// search order finds it before the packaged one. The art, 400 × 300 pixels:
//   white paper inside a 4-px black frame, split by a black bar at x 198..201 into a left
//   and a right region; in the right one a solid black block (x 300..339, y 100..139) far
//   from any paper at its centre; in the left one a transparent patch (x 20..29, y 20..29).
// On a 720 × 1280 screen it fits at scale 1.8, centred at (360, 640).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/WindowFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

class CanvasTest : public WindowTest {
protected:
    static constexpr int artWidth = 400;
    static constexpr int artHeight = 300;
    inline static const std::string picName = "basis_1";
    struct Pixel {
        int x, y;
    };
    static constexpr Pixel inLeft{100, 150};
    static constexpr Pixel inRight{250, 60};
    static constexpr Pixel onBar{199, 150};
    static constexpr Pixel blockCentre{320, 120};
    static constexpr Pixel inPatch{25, 25};

    explicit CanvasTest(int pixelWidth = 720, int pixelHeight = 1280)
        : WindowTest(pixelWidth, pixelHeight) {
        GameData::initTable();
        std::filesystem::create_directories(dir.file("picture/basis"));
        EXPECT_TRUE(makeArt().savePng(dir.file("picture/basis/" + picName + ".png")));
    }
    ~CanvasTest() override {
        if (canvas && canvas->getParent()) canvas->removeFromParent(true);
    }

    static engine::Image makeArt() {
        engine::Image art(artWidth, artHeight, {255, 255, 255, 255});
        for (int y = 0; y < artHeight; ++y)
            for (int x = 0; x < artWidth; ++x) {
                const bool frame = x < 4 || x >= artWidth - 4 || y < 4 || y >= artHeight - 4;
                const bool bar = x >= 198 && x <= 201;
                const bool block = x >= 300 && x <= 339 && y >= 100 && y <= 139;
                if (frame || bar || block) art.setPixel(x, y, {0, 0, 0, 255});
                if (x >= 20 && x <= 29 && y >= 20 && y <= 29)
                    art.setPixel(x, y, {255, 255, 255, 0});
            }
        return art;
    }

    // Makes the canvas of picture `pic` and puts it on the scene, as the root scene does, with
    // its picture on it (also behind a mask left up, as a sale leaves it).
    DrawLayer& openCanvas(const engine::Value& pic = 1) {
        DrawLayer& opened = startCanvas(pic);
        opened.finishOpening();
        return opened;
    }
    // The same, the picture still on its way when the canvas opens behind a mask.
    DrawLayer& startCanvas(const engine::Value& pic = 1) {
        if (canvas && canvas->getParent()) canvas->removeFromParent(true);
        canvas = DrawLayer::create({{"pic", pic}});
        scene->addChild(canvas, 1);
        return *canvas;
    }
    void closeCanvas() {
        canvas->removeFromParent(true);
        canvas.reset();
    }

    static void pickColor(int r, int g, int b) {
        dispatcherEvent(Event::CHANGE_COLOR, {{"r", r}, {"g", g}, {"b", b}, {"a", 255}});
    }

    // The screen pixel (top-left origin) that shows the middle of image pixel `p`.
    engine::Vec2 screenPixelOf(Pixel p) const {
        const auto& picture = *canvas->getPicture();
        const engine::Vec2 world =
            picture.convertToWorldSpace({float(p.x) + 0.5f, float(artHeight - p.y) - 0.5f});
        return director.convertPointToPixel(world);
    }
    static std::string at(engine::Vec2 pixel) {
        return std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    }
    void tapImage(Pixel p) { run("tap " + at(screenPixelOf(p))); }

    FillImage::Color imagePixel(Pixel p) const { return canvas->getImage()->getPixel(p.x, p.y); }
    // What the screen shows at image pixel `p`, drawn now.
    engine::Color4B shownPixel(Pixel p) {
        const engine::Vec2 s = screenPixelOf(p);
        director.drawScene();
        return director.getRenderer()->readPixels().getPixel(int(s.x), int(s.y));
    }
    std::string file(const std::string& suffix) const { return dir.file(picName + suffix); }
    // Whether `root` or a node under it shows `text` (a dialog's message).
    static bool showsText(const engine::Node& root, std::string_view text) {
        if (root.getDisplayedText() == text) return true;
        for (const auto& child : root.getChildren())
            if (showsText(*child, text)) return true;
        return false;
    }

    std::shared_ptr<DrawLayer> canvas;
};

inline bool operator==(const FillImage::Color& c, const engine::Color4B& d) {
    return c.r == d.r && c.g == d.g && c.b == d.b;
}
