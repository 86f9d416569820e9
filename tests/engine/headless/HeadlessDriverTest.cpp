/*
 * Feeds short scripts to the headless driver and checks what reaches a small scene, or which error
 * comes back. A script goes through `run` to the driver, whose touches and keys arrive at
 * listeners that append lines to the shared `events`; tests clear it between steps. An empty
 * result means success, and a failure is text that starts with the script's name and line number.
 * The last test stands apart from the fixture and covers script files that cannot be read and the
 * parsing of screen sizes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/driver/HeadlessDriver.h"
#include "engine/driver/HeadlessScript.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A 360 × 640 screen (half the design size: a point is half a pixel) with two named
// buttons: "panel/Button_1" on the left and "other/Button_1" on the right.
struct DriverTest : ::testing::Test {
    // The order of these members matters: the director takes the platform and the driver takes
    // both, so they must be built in this order and are destroyed in reverse.
    HeadlessPlatform platform{testsupport::testApp(), 360, 640};
    Director director{platform};
    HeadlessDriver driver{director, platform};
    std::shared_ptr<Scene> scene = Scene::create();
    std::vector<std::string> events;

    void SetUp() override {
        director.runWithScene(scene);
        addButton("panel", 100);
        // Added after "panel", so it counts as the topmost when a path matches both buttons.
        addButton("other", 500);
        auto keys = KeyListener::create();
        keys->onKeyPressed = [this](const KeyEvent& k) {
            events.push_back("down " + keyEventName(k));
        };
        keys->onKeyReleased = [this](const KeyEvent& k) {
            events.push_back("up " + keyEventName(k));
        };
        scene->addKeyListener(keys);
    }
    void addButton(const std::string& parentName, float x) {
        auto parent = Node::create();
        parent->setName(parentName);
        auto button = LayerColor::create({200, 0, 0, 255}, 100, 100);
        button->setName("Button_1");
        // The box spans 100 by 100 points from (x, 200), so the centres are (150, 250) and (550,
        // 250). On the screen the left centre is pixel (75, 515): 150 / 2 across and 640 - 250 / 2
        // down.
        button->setPosition(x, 200);
        auto l = TouchListener::create();
        // A shared pointer captured here would make the listener keep its own button alive. The
        // raw one stays valid because the scene holds the button.
        l->onTouchBegan = [this, raw = button.get(), parentName](const Touch& t) {
            // Returning false declines the touch, so a tap beside both buttons leaves no "ended"
            // line either.
            if (!raw->hitTest(t.location)) return false;
            events.push_back("began " + parentName);
            return true;
        };
        // Makes no hit test: the release is recorded wherever the finger ends up, with its
        // coordinates cut to whole points.
        l->onTouchEnded = [this, parentName](const Touch& t) {
            events.push_back("ended " + parentName + " " + std::to_string(int(t.location.x)) + "," +
                             std::to_string(int(t.location.y)));
        };
        button->addTouchListener(l);
        parent->addChild(button);
        scene->addChild(parent);
    }
    // Gives the script a fixed name, which the expected error texts begin with.
    std::optional<std::string> run(const std::string& script) {
        std::istringstream in(script);
        return driver.runScript(in, "test.txt");
    }
};

}  // namespace

TEST_F(DriverTest, TapsInScreenPixelsReachTheSceneInPoints) {
    EXPECT_EQ(run("# a comment\n\ntap 75 290   # pixel (75, 290) is point (150, 700)\n"),
              std::nullopt);
    EXPECT_TRUE(events.empty()) << "nothing at (150, 700)";
    EXPECT_EQ(run("tap 75 515\n"), std::nullopt);  // point (150, 250)
    EXPECT_EQ(events, (std::vector<std::string>{"began panel", "ended panel 150,250"}));
}

TEST_F(DriverTest, TapnodeFindsTheNodeByTheEndOfItsPathAndFailsClearly) {
    EXPECT_EQ(run("tapnode other/Button_1\n"), std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"began other", "ended other 550,250"}));
    events.clear();
    EXPECT_EQ(run("tapnode Button_1\n"), std::nullopt) << "the topmost of the two";
    EXPECT_EQ(events.front(), "began other");
    // Only the parent is hidden, yet its button no longer matches: visibility counts along the
    // whole path.
    scene->getChildByName("other")->setVisible(false);
    events.clear();
    EXPECT_EQ(run("tapnode Button_1\n"), std::nullopt);
    EXPECT_EQ(events.front(), "began panel");
    EXPECT_EQ(run("frames 1\ntapnode other/Button_1\n"),
              "test.txt:2: tapnode: no visible node matches other/Button_1");
    EXPECT_EQ(run("tapnode nowhere/Button_1\n"),
              "test.txt:1: tapnode: no visible node matches nowhere/Button_1");
}

TEST_F(DriverTest, WaitAndFramesAdvanceTheFixedClock) {
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 0.5f);
    // At 60 frames a second, 29 frames make about 0.483 s, just short of the 0.5 s timer; the
    // thirtieth reaches it.
    ASSERT_EQ(run("frames 29\n"), std::nullopt);
    EXPECT_EQ(fired, 0);
    // 0.0166 s is 0.996 of a frame and still has to advance one whole frame.
    ASSERT_EQ(run("wait 0.0166\n"), std::nullopt);  // one frame
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(director.getFrameCount(), 30u);
}

// A chooser's way of loading: each item asked for once the one before has arrived, from a
// worker slower than the frames.
TEST_F(DriverTest, SettleWaitsForBackgroundLoadsThatFollowEachOther) {
    auto& cache = director.getTextureCache();
    std::vector<std::string> arrived;
    // The function refers to itself and to `arrived` by reference from callbacks that run later,
    // so every load must have finished before this test returns.
    std::function<void(int)> ask = [&](int item) {
        const std::string key = "slow_" + std::to_string(item);
        cache.addImageAsync(
            key,
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                return std::optional<Image>(Image(4, 4, {255, 0, 0, 255}));
            },
            [&, key, item](std::shared_ptr<Texture> tex) {
                if (tex) arrived.push_back(key);
                // The next load is asked for from inside the callback of the one before. `settle`
                // therefore can't stop at the first arrival; it has to look again after callbacks
                // have run.
                if (item < 3) ask(item + 1);
            });
    };
    ask(1);
    // A single frame passes far quicker than the worker's 40 ms, so this shows that running frames
    // alone does not wait for loads.
    ASSERT_EQ(run("frames 1\n"), std::nullopt);
    EXPECT_TRUE(arrived.empty()) << "the frames outrun the worker";
    ASSERT_EQ(run("settle\n"), std::nullopt);
    EXPECT_EQ(arrived, (std::vector<std::string>{"slow_1", "slow_2", "slow_3"}));
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
}

// Work of the game's own (files written on its workers) holds `settle` as loads do.
TEST_F(DriverTest, SettleWaitsForTheWorkTheGameRegistered) {
    // Atomic because the writer thread clears it while `settle` reads it through the registered
    // function.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        writing = false;
    });
    // The function answers whether the work is still going; `settle` may return only once it gives
    // false.
    registerBackgroundWork("test writes", [&] { return writing.load(); });
    ASSERT_EQ(run("settle\n"), std::nullopt);
    EXPECT_FALSE(writing) << "settle returned while the work was going";
    writer.join();
    // The registration outlives this test, and the first function refers to the local `writing`.
    // Registering the name again puts in one that refers to nothing and never holds `settle` back.
    registerBackgroundWork("test writes", [] { return false; });
}

TEST_F(DriverTest, KeysAndMultiTouch) {
    ASSERT_EQ(
        run("key press back\nkey down up\nkey up up\nkey press Ctrl+Z\nkey down shift+ctrl+z\n"),
        std::nullopt);
    // A press yields both down and up, while `key down` alone yields no up. Names come out in
    // lower case with the modifiers in one order, so `shift+ctrl+z` is reported as `ctrl+shift+z`.
    EXPECT_EQ(events, (std::vector<std::string>{"down back", "up back", "down up", "up up",
                                                "down ctrl+z", "up ctrl+z", "down ctrl+shift+z"}));
    events.clear();
    // Five pixels of movement are ten points, so the touch that began at 150 ends at 160.
    ASSERT_EQ(run("touch 3 down 75 515\ntouch 3 move 80 515\ntouch 3 up 80 515\n"), std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"began panel", "ended panel 160,250"}));
}

TEST_F(DriverTest, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Two kinds of refusal are told apart. An argument that cannot be read as the kind of number
    // needed gives the usage text, such as 2.5 frames or 99999999999. One that reads well but is
    // too large gives the limit: 2147483647 frames is over 86400 * 60 = 5184000.
    for (Case c :
         {Case{"jump 1 2\n", "test.txt:1: unknown command 'jump'"},
          Case{"frames 1\ntap 10\n", "test.txt:2: usage: tap X Y"},
          Case{"tap 10 y\n", "test.txt:1: usage: tap X Y"},
          Case{"wait -1\n", "test.txt:1: usage: wait SECONDS"},
          Case{"frames 2.5\n", "test.txt:1: usage: frames COUNT"},
          Case{"key press f13\n", "test.txt:1: usage: key down|up|press NAME"},
          Case{"touch 1 hover 1 1\n", "test.txt:1: usage: touch ID down|move|up X Y"},
          // Beyond a day of frames: refused before a single frame runs.
          Case{"wait 1e9\n", "test.txt:1: wait: at most 86400 seconds (a day)"},
          Case{"wait 86400.01\n", "test.txt:1: wait: at most 86400 seconds (a day)"},
          Case{"frames 2147483647\n", "test.txt:1: frames: at most 5184000 frames (a day)"},
          Case{"frames 99999999999\n", "test.txt:1: usage: frames COUNT"},
          Case{"tap 1e300 5\n", "test.txt:1: usage: tap X Y"},
          Case{"settle 5\n", "test.txt:1: usage: settle"}})
        EXPECT_EQ(run(c.script), std::optional<std::string>(c.error)) << c.script;
}

TEST_F(DriverTest, CommandsTheGameRegistersRunWithTheRestOfTheirLine) {
    // Must come before the registration below, since it checks that the name is unknown until
    // then.
    EXPECT_EQ(run("stamp a b\n"),
              std::optional<std::string>("test.txt:1: unknown command 'stamp'"));
    // Shared: the registration outlives the test.
    auto heard = std::make_shared<std::vector<std::string>>();
    // The handler holds `heard` by value, so the vector lives as long as the registration does.
    registerScriptCommand("stamp",
                          [heard](const std::string& argument) -> std::optional<std::string> {
                              heard->push_back(argument);
                              if (argument == "bad") return "no such stamp";
                              return std::nullopt;
                          });
    // Spaces around the argument and the trailing comment are dropped, while the space inside the
    // file name stays. A command with nothing after it receives an empty string.
    EXPECT_EQ(run("stamp  my page.jpg  # a comment\nstamp\n"), std::nullopt);
    EXPECT_EQ(*heard, (std::vector<std::string>{"my page.jpg", ""}));
    // Text returned by the handler is reported as an error, with script name, line and command put
    // in front.
    EXPECT_EQ(run("frames 1\nstamp bad\n"),
              std::optional<std::string>("test.txt:2: stamp: no such stamp"));
}

TEST_F(DriverTest, ShotAndTreeWriteFiles) {
    auto dir =
        std::filesystem::temp_directory_path() / ("tintmoor-driver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto label = Label::create("你好", 30);
    label->setName("greeting");
    label->setPosition(360, 1000);
    scene->addChild(label);
    std::string shot = (dir / "s.png").string(), tree = (dir / "t.txt").string();
    ASSERT_EQ(run("shot " + shot + "\ntree " + tree + "\n"), std::nullopt);

    auto img = Image::load(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 360);
    // The centre of the left button, whose fill has red 200.
    EXPECT_EQ(img->getPixel(75, 515).r, 200);  // the left button, drawn

    std::ifstream in(tree);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Scene name=\"\" tag=-1 visible=1 rect=0,0,360,640\n"),
              std::string::npos)
        << text.str();
    // The rectangle is in screen pixels measured from the top left. The button starts at point x
    // 100, which is pixel 50, and its top edge at point y 300 lies at 640 - 150 = 490; 100 points
    // of size make 50. Four spaces of indent mark a grandchild of the scene.
    EXPECT_NE(
        text.str().find("\n    LayerColor name=\"Button_1\" tag=-1 visible=1 rect=50,490,50,50\n"),
        std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("Label name=\"greeting\" tag=-1 visible=1"), std::string::npos);
    EXPECT_NE(text.str().find("text=\"你好\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(DriverTest, TheTreeKeepsEveryNodeOnOneLine) {
    // Holds each character that needs escaping: line feed, carriage return, quote and backslash. A
    // raw one would split the line or end the quoted text early for anything that reads the tree
    // line by line.
    auto label = Label::create("第一行\n第二行 \"引号\" \\\r", 30);
    label->setName("two\nlines");
    scene->addChild(label);
    const std::string tree = driver.dumpTree();
    EXPECT_NE(tree.find("Label name=\"two\\nlines\" tag=-1"), std::string::npos) << tree;
    EXPECT_NE(tree.find(" text=\"第一行\\n第二行 \\\"引号\\\" \\\\\\r\"\n"), std::string::npos)
        << tree;
    std::istringstream lines(tree);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_NE(line.find(" tag="), std::string::npos) << "a line that is not a node: " << line;
    }
    // A raw line break in the name or text would raise this count above one line per node.
    EXPECT_EQ(count, 6) << "the scene, two parents, two buttons and the label";
}

TEST(HeadlessDriverFile, MissingScriptAndParseScreen) {
    HeadlessPlatform platform{testsupport::testApp()};
    Director director(platform);
    testsupport::LogRecorder log;
    EXPECT_EQ(runHeadlessScript(director, platform, "/nonexistent/script.txt"), 1);
    // A folder opens as a stream that reads nothing; it is no script either.
    testsupport::ScratchDir folder;
    EXPECT_EQ(runHeadlessScript(director, platform, folder.path()), 1);
    EXPECT_TRUE(log.contains("headless: cannot read script " + folder.path()));
    // A script that cannot be read must be refused before the clock moves.
    EXPECT_EQ(director.getFrameCount(), 0u);
    // Both sides must be positive whole numbers joined by one x with nothing after them, and there
    // is an upper bound, which 9000 exceeds.
    EXPECT_EQ(HeadlessPlatform::parseScreenSize("540x960"), (std::pair{540, 960}));
    EXPECT_FALSE(HeadlessPlatform::parseScreenSize("540"));
    EXPECT_FALSE(HeadlessPlatform::parseScreenSize("0x960"));
    EXPECT_FALSE(HeadlessPlatform::parseScreenSize("-5x9"));
    EXPECT_FALSE(HeadlessPlatform::parseScreenSize("720x1280x"));
    EXPECT_FALSE(HeadlessPlatform::parseScreenSize("9000x100"));
    EXPECT_EQ(platform.getPlatformName(), "linux");
    EXPECT_NE(platform.getRendererName(), "software");
}
