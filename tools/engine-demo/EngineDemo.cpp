// engine_demo [--headless] [--screen WxH] [--frames N] [--shot FILE] [--script FILE]
// A small scene to look at the engine: tinted and rotated sprites, a clipped strip,
// wrapped Chinese text, actions with easing, a tappable box and key handling.
// Not part of the game.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"

using namespace engine;

namespace {

const AppDescription demoApp{"engine demo", "engine-demo", "ENGINE_DEMO", 720, 1280};

// A checker with a bright border: easy to see rotation, scale and tint.
std::shared_ptr<Texture> checker(int size) {
    // The squares are size / 8 pixels wide, so size must be at least 8 or the divisions below
    // divide by zero. At 128 the squares are 16 pixels, and the arrow widens from one pixel at row
    // 32 to 63 pixels at row 63.
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool border = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
            bool dark = ((x / (size / 8)) + (y / (size / 8))) % 2;
            img.setPixel(x, y,
                         border ? Color4B{255, 200, 0, 255}
                         : dark ? Color4B{40, 40, 60, 255}
                                : Color4B{230, 230, 240, 255});
        }
    // An arrow pointing up, so the rotation's direction shows.
    for (int y = size / 4; y < size / 2; ++y)
        for (int x = size / 2 - (y - size / 4); x <= size / 2 + (y - size / 4); ++x)
            img.setPixel(x, y, {220, 30, 30, 255});
    return Texture::createFromImage(Director::getInstance()->getRenderer()->getSdlRenderer(), img);
}

// Needs a live Director: the layout reads its visible size and checker() uploads through its
// renderer, so main constructs the Director first. Most rows are placed down from the top edge by
// subtracting from vis.height, while the tappable box keeps a fixed height above the bottom.
std::shared_ptr<Scene> buildScene() {
    Director& d = *Director::getInstance();
    Size vis = d.getVisibleSize();
    auto scene = Scene::create();
    // The order -10 keeps the backdrop beneath the text boxes, which are added later at -1.
    scene->addChild(LayerColor::create({250, 246, 236, 255}), -10);

    // One texture serves all three sprites; their differences come only from the values in Look.
    auto tex = checker(128);
    struct Look {
        float x, y, rot, scale;
        Color3B tint;
        uint8_t opacity;
    };
    for (Look l : {Look{140, vis.height - 200, 0, 1, {255, 255, 255}, 255},
                   Look{360, vis.height - 200, 30, 1.2f, {255, 160, 160}, 255},
                   Look{580, vis.height - 200, 90, 0.8f, {160, 200, 255}, 128}}) {
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(l.x, l.y);
        s->setRotation(l.rot);
        s->setScale(l.scale);
        s->setColor(l.tint);
        s->setOpacity(l.opacity);
        scene->addChild(s);
    }

    // A clipped strip whose content slides back and forth (a page view's clip).
    auto clip = LayerColor::create({210, 225, 240, 255}, 600, 160);
    clip->setPosition(60, vis.height - 480);
    clip->setClippingEnabled(true);
    auto strip = Node::create();
    // Boxes start every 160 units and are 140 wide, so the last ends at 1280, far beyond the 600
    // wide clip. For i up to 7 red climbs to 215 and blue falls to 80, so both stay within a byte.
    for (int i = 0; i < 8; ++i) {
        auto box =
            LayerColor::create({uint8_t(40 + i * 25), 120, uint8_t(220 - i * 20), 255}, 140, 120);
        box->setPosition(20 + float(i) * 160, 20);
        strip->addChild(box);
        // The label is placed by its centre and the box by its corner: the first box spans 20 to
        // 160 across and 20 to 140 up, which puts the number at (90, 80).
        auto n = Label::create(std::to_string(i + 1), 48);
        n->setPosition(90 + float(i) * 160, 80);
        strip->addChild(n);
    }
    clip->addChild(strip);
    // The two moves cancel out, so the strip ends where it began after 2.7 seconds. At the far end
    // the clip shows content from 500 to 1100: boxes 4 to 6 whole and box 7 cut by the right edge.
    strip->runAction(sequence(delay(0.2f), easeExponentialOut(moveBy(1.0f, {-500, 0})), delay(0.5f),
                              easeExponentialIn(moveBy(1.0f, {500, 0}))));
    scene->addChild(clip);

    auto text =
        Label::create("出售后将获得金币\n画作将被保存到画廊中\n画册中将被清空", 40, Size(500, 200));
    text->setTextColor({100, 100, 100});
    text->setPosition(360, vis.height - 700);
    scene->addChild(text);
    auto left =
        Label::create("左对齐 left, top", 28, Size(300, 80), TextHAlign::Left, TextVAlign::Top);
    left->setPosition(200, vis.height - 880);
    scene->addChild(left);
    auto right = Label::create("右对齐 right, bottom", 28, Size(300, 80), TextHAlign::Right,
                               TextVAlign::Bottom);
    right->setPosition(520, vis.height - 880);
    scene->addChild(right);
    left->setTextColor({30, 60, 120});
    right->setTextColor({30, 60, 120});
    // Shades the area given to the left label, so its alignment can be judged: 300 by 80 centred
    // at x 200 starts at 50, and its lower edge lies 40 below the centre, at vis.height - 920. The
    // right box follows the same sum from 520.
    auto leftBox = LayerColor::create({0, 0, 0, 25}, 300, 80);
    leftBox->setPosition(50, vis.height - 920);
    scene->addChild(leftBox, -1);
    auto rightBox = LayerColor::create({0, 0, 0, 25}, 300, 80);
    rightBox->setPosition(370, vis.height - 920);
    scene->addChild(rightBox, -1);

    // A box that changes colour on each tap, and fades in at the start.
    auto button = LayerColor::create({60, 170, 90, 255}, 240, 100);
    button->setName("Button_1");
    button->setPosition(240, 120);
    button->setOpacity(0);
    button->runAction(fadeIn(1.0f));
    // Beside the box, not in it: the box's colour would cascade into the caption.
    auto caption = Label::create("点我 tap", 36);
    // The centre of the box: 240 + 240 / 2 and 120 + 100 / 2.
    caption->setPosition(360, 170);
    auto touch = TouchListener::create();
    touch->setSwallowTouches(true);
    // The handlers hold a plain pointer because the box owns the listener; a shared pointer in
    // them would form a cycle that keeps both alive.
    Node* raw = button.get();
    touch->onTouchBegan = [raw](const Touch& t) { return raw->hitTest(t.location); };
    touch->onTouchEnded = [raw](const Touch&) {
        // The count is raised before it is used, so the first tap picks the second colour and the
        // third returns to the starting green.
        static int n = 0;
        const Color3B colours[] = {{60, 170, 90}, {200, 80, 60}, {70, 90, 200}};
        raw->setColor(colours[++n % 3]);
        // Both scales are absolute, so the box settles at its normal size instead of growing with
        // every tap.
        raw->runAction(sequence(scaleTo(0.08f, 1.1f), scaleTo(0.08f, 1.0f)));
        log("demo: tapped");
    };
    button->addTouchListener(touch);
    scene->addChild(button);
    scene->addChild(caption);

    auto keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode k) {
        log("demo: key " + keyName(k));
        if (k == KeyCode::Back) Director::getInstance()->end();
    };
    scene->addKeyListener(keys);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    // A negative frame count means the option was not given: 60 frames when headless, no limit in
    // a window. The size is read only by the headless branch.
    int frames = -1, w = 720, h = 1280;
    std::string shot, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value, so the loop does not take it for an option. A missing value
        // gives an empty string: --shot and --script then count as not given, and --frames becomes
        // 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--headless")
            headless = true;
        else if (a == "--frames")
            frames = std::atoi(next().c_str());
        else if (a == "--shot")
            shot = next();
        else if (a == "--script")
            script = next();
        else if (a == "--screen") {
            auto size = HeadlessPlatform::parseScreenSize(next());
            if (!size) {
                std::cerr << "engine_demo: --screen wants WxH\n";
                return 2;
            }
            std::tie(w, h) = *size;
        } else {
            std::cerr << "usage: engine_demo [--headless] [--screen WxH] [--frames N] [--shot "
                         "FILE] [--script FILE]\n";
            return 2;
        }
    }
    try {
        if (headless) {
            // The platform must outlive the Director built on it, and the driver uses both;
            // leaving the block destroys them in reverse order.
            HeadlessPlatform platform(demoApp, w, h);
            Director director(platform);
            director.runWithScene(buildScene());
            HeadlessDriver driver(director, platform);
            // The script runs before the counted frames, so the shot shows the scene after both. A
            // failed script ends the program with 1 and no shot is written.
            if (!script.empty() && runHeadlessScript(director, platform, script) != 0) return 1;
            driver.runFrames(frames < 0 ? 60 : frames);
            if (!shot.empty() && !driver.writeShot(shot)) return 1;
            return 0;
        }
        SdlPlatform platform(demoApp);
        Director director(platform);
        director.runWithScene(buildScene());
        // The count is tested after a frame has run, so --frames 0 still runs one here, unlike the
        // headless branch, which asks for none.
        while (director.runFrame() && (frames < 0 || int(director.getFrameCount()) < frames)) {
        }
        return 0;
    } catch (const std::exception& e) {
        // Exceptions from setup or from running end with status 1, while bad arguments give 2.
        std::cerr << "engine_demo: " << e.what() << "\n";
        return 1;
    }
}
