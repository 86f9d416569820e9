#pragma once
// A canvas on a running root: the window fixture with the content tables, and a small line
// art of known regions saved as the picture of id 1 in the writable directory, where the
// search order finds it before the packaged one (TestArt, without its shaded edge). On a
// 720 × 1280 screen it fits at scale 1.8, centred at (360, 640).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/painting/TestArt.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameData.h"
#include "app/scenes/WindowFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

class CanvasTest : public WindowTest, protected TestArt {
protected:
    inline static const std::string picName = "basis_1";

    explicit CanvasTest(int pixelWidth = 720, int pixelHeight = 1280)
        : WindowTest(pixelWidth, pixelHeight) {
        GameData::initTable();
        std::filesystem::create_directories(dir.file("picture/basis"));
        EXPECT_TRUE(makeArt().savePng(dir.file("picture/basis/" + picName + ".png")));
    }
    ~CanvasTest() override {
        if (canvas && canvas->getParent()) canvas->removeFromParent(true);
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

    // The canvas's picture sprite and the painting it shows.
    engine::Node& picture() const { return *canvas->getChildByName("picture"); }
    const FillImage& image() const { return canvas->painting()->image(); }
    // Whether the picture is springing back (its touch off meanwhile).
    bool settling() const { return picture().getNumberOfRunningActions() > 0; }
    // Whether the canvas still takes taps (it does not once leaving or selling): a tap that
    // fills, taken back again.
    bool takesTaps() {
        if (!canvas->painting()) return false;
        const size_t fills = image().fillLog().size();
        canvas->drawPixel(inRight.x, inRight.y, {1, 2, 3, 255});
        if (image().fillLog().size() == fills) return false;
        canvas->undo();
        return true;
    }

    // The screen pixel (top-left origin) that shows the middle of image pixel `p`.
    engine::Vec2 screenPixelOf(Pixel p) const {
        const engine::Vec2 world =
            picture().convertToWorldSpace({float(p.x) + 0.5f, float(artHeight - p.y) - 0.5f});
        return director.convertPointToPixel(world);
    }
    static std::string at(engine::Vec2 pixel) {
        return std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    }
    void tapImage(Pixel p) { run("tap " + at(screenPixelOf(p))); }

    engine::Color4B imagePixel(Pixel p) const { return image().getPixel(p.x, p.y); }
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
