/*
 * Feeds synthetic touch and key events to a Director and checks which listeners hear them and in
 * what order, then checks how key names are parsed and printed. In the touch tests, box() puts a
 * listener on a node in the running scene, touch() and tap() send pixel positions through the
 * director, and the handlers append to a shared log that is compared with the expected sequence. A
 * touch is settled in its began phase: the listeners that claim it there get its later phases, and
 * a swallowing one hides it from those below. Time between taps passes through tick(), so the
 * double-tap cases need no real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A 720 × 1280 screen: one pixel is one point, y flipped.
struct TouchTest : ::testing::Test {
    Director director{720, 1280, 720};
    std::shared_ptr<Scene> scene = Scene::create();
    std::vector<std::string> log;

    void SetUp() override { director.runWithScene(scene); }

    // A 100 × 100 box at (x, y) (points) whose listener claims touches inside it.
    std::shared_ptr<Node> box(const std::string& name, float x, float y, bool swallow, int z = 0,
                              Node* parent = nullptr) {
        // The position is the box's lower left corner: a box at (50, 0) covers x 50 to 150 and y 0
        // to 100.
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({100, 100});
        n->setPosition(x, y);
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The handlers hold a plain pointer because the node keeps the listener and the listener
        // keeps the handlers; a shared pointer here would make a cycle and the node would never be
        // freed.
        Node* raw = n.get();
        // Returning false leaves the touch unclaimed, so the search goes on to the next listener
        // and this one gets no moved or ended call.
        l->onTouchBegan = [this, raw](const Touch& t) {
            if (!raw->hitTest(t.location)) return false;
            log.push_back(raw->getName() + " began");
            return true;
        };
        // No hit test here: once claimed, a touch is logged even when the finger has left the box.
        l->onTouchMoved = [this, raw](const Touch&) { log.push_back(raw->getName() + " moved"); };
        l->onTouchEnded = [this, raw](const Touch&) { log.push_back(raw->getName() + " ended"); };
        n->addTouchListener(l);
        (parent ? parent : scene.get())->addChild(n, z);
        return n;
    }
    // Positions are in pixels with y counted from the top, so a point at height y is sent as 1280
    // - y; for example py 1270 is y 10.
    void touch(int id, TouchPhase phase, float px, float py) {
        director.handleInput(InputEvent::touch(id, phase, px, py));
    }
    void tap(float px, float py) {
        touch(0, TouchPhase::Began, px, py);
        touch(0, TouchPhase::Ended, px, py);
    }
};

}  // namespace

TEST_F(TouchTest, TopmostInDrawingOrderIsTriedFirstAndSwallowStopsTheRest) {
    box("low", 0, 0, false, 0);
    box("top", 50, 0, true, 5);
    box("middle", 0, 50, false, 1);
    tap(60, 1280 - 60);  // point (60, 60): inside all three
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));

    log.clear();
    tap(20, 1280 - 60);  // (20, 60): middle and low, neither swallows
    EXPECT_EQ(log,
              (std::vector<std::string>{"middle began", "low began", "middle ended", "low ended"}));
}

TEST_F(TouchTest, ChildDrawnAboveParentUnlessBelowZero) {
    // All three boxes cover the same square, and each swallows, so the first log entry names the
    // one drawn on top.
    auto parent = box("parent", 0, 0, true);
    box("child", 0, 0, true, 0, parent.get());
    box("behind", 0, 0, true, -1, parent.get());
    tap(10, 1270);
    EXPECT_EQ(log.front(), "child began");
    // With the child hidden, two boxes remain under the finger, and the parent must still come
    // before its child at z -1.
    parent->getChildByName("child")->setVisible(false);
    log.clear();
    tap(10, 1270);
    EXPECT_EQ(log.front(), "parent began") << "an invisible node takes no touch";
}

TEST_F(TouchTest, OnlyTheClaimerSeesMovesAndEnd) {
    box("a", 0, 0, false);
    box("b", 300, 300, false);
    touch(0, TouchPhase::Began, 10, 1270);
    touch(0, TouchPhase::Moved, 350, 1280 - 350);  // now over b
    touch(0, TouchPhase::Ended, 350, 1280 - 350);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved", "a ended"}));
}

TEST_F(TouchTest, HandlerThatRemovesItsNodeIsSafeAndLaterPhasesAreDropped) {
    auto n = Node::create();
    n->setContentSize({720, 1280});
    auto l = TouchListener::create();
    l->onTouchBegan = [raw = n.get()](const Touch&) {
        raw->removeFromParent();  // a window closing itself
        return true;
    };
    bool ended = false;
    l->onTouchEnded = [&](const Touch&) { ended = true; };
    n->addTouchListener(l);
    scene->addChild(n);
    // Drops the test's own reference, so the removal inside the handler can release the node while
    // its callback is still running.
    n.reset();
    tap(5, 5);
    EXPECT_FALSE(ended);
}

TEST_F(TouchTest, AllTouchesListenerSeesEveryFingerButNotSwallowedOnes) {
    auto pinch = AllTouchesListener::create();
    std::vector<size_t> moves;
    // The vector holds every finger that is down, not just the one that moved: moving finger 2
    // while finger 1 rests gives one call of size 2.
    pinch->onTouchesMoved = [&](const std::vector<Touch>& ts) { moves.push_back(ts.size()); };
    int ends = 0;
    pinch->onTouchesEnded = [&](const std::vector<Touch>&) { ++ends; };
    scene->addAllTouchesListener(pinch);
    box("picture", 0, 0, false);  // claims without swallowing, as the canvas picture does

    touch(1, TouchPhase::Began, 10, 1270);
    touch(2, TouchPhase::Began, 500, 500);
    touch(2, TouchPhase::Moved, 520, 500);
    EXPECT_EQ(moves, (std::vector<size_t>{2}));
    touch(1, TouchPhase::Ended, 10, 1270);
    touch(2, TouchPhase::Ended, 520, 500);
    EXPECT_EQ(ends, 2);

    // The veil lies above the scene that carries the pinch listener and covers (10, 10), so it
    // takes finger 3 first.
    box("dialog veil", 0, 0, true, 10);
    moves.clear();
    touch(3, TouchPhase::Began, 10, 1270);
    touch(3, TouchPhase::Moved, 20, 1270);
    EXPECT_TRUE(moves.empty()) << "a swallowed touch does not reach the pinch";
}

// A tap whose end opens a new screen: a second tap soon after and near it reaches only the
// listeners that were there when the first began; later, or farther, it reaches the new ones.
TEST_F(TouchTest, TheSecondTapOfADoubleTapSkipsListenersMadeSinceTheFirst) {
    struct Case {
        float waitSeconds;
        float dx;
        bool newScreenHears;
    } cases[] = {
        {0.f, 0.f, false},
        {0.3f, 40.f, false},
        {0.5f, 0.f, true},    // past the double-tap interval
        {0.1f, 200.f, true},  // too far from the first tap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.waitSeconds << " s, " << c.dx << " pt");
        // Without the wait, this case's first tap would count as the second of a double tap, and
        // the button, made after the last one, would be skipped.
        director.tick(1.f);  // the previous case's taps are long past
        log.clear();
        auto button = box("button", 300, 600, false);
        std::shared_ptr<Node> next;
        std::vector<size_t> pinchBegan;
        button->getTouchListeners()[0]->onTouchEnded = [&](const Touch&) {
            log.push_back("button ended");
            // The second tap can end on the button too; it must not open another screen.
            if (next) return;
            // Made inside the ended handler of the first tap, so both its listeners are newer than
            // that tap's beginning.
            next = box("next", 300, 600, false, 1);  // drawn over the button
            auto pinch = AllTouchesListener::create();
            pinch->onTouchesBegan = [&](const std::vector<Touch>& ts) {
                pinchBegan.push_back(ts.size());
            };
            next->addAllTouchesListener(pinch);
        };
        tap(350, 630);
        ASSERT_TRUE(next);
        director.tick(c.waitSeconds);
        // With dx 40 the tap lands at x 390, still inside the 300 to 400 box, so only the
        // double-tap rule can keep it from the new screen.
        tap(350 + c.dx, 630);
        const bool heard = std::find(log.begin(), log.end(), "next began") != log.end();
        // With dx 200 the tap lands at x 550, outside the new box, so its own listener stays
        // silent although the rule lets it hear. The pinch listener has no hit test and shows that
        // case instead.
        EXPECT_EQ(heard, c.newScreenHears && c.dx < 50) << testing::PrintToString(log);
        EXPECT_EQ(pinchBegan.empty(), !c.newScreenHears);
        if (!c.newScreenHears)
            EXPECT_EQ(std::count(log.begin(), log.end(), "button began"), 2)
                << "the listeners that were there still hear it";
        // Both nodes go before the next case, since their handlers refer to locals of this pass.
        scene->removeChild(button);
        scene->removeChild(next);
    }
}

TEST_F(TouchTest, DisabledListenerClaimsNothingAndThrowingHandlerIsReported) {
    auto n = box("a", 0, 0, true);
    // The disabled listener would swallow if it ran; the touch must pass it and reach the box
    // below.
    n->getTouchListeners()[0]->setEnabled(false);
    auto under = box("under", 0, 0, false, -5);
    // Only the began handler is replaced. The ended one still logs, so the empty log also shows
    // that a handler that throws has not claimed the touch.
    under->getTouchListeners()[0]->onTouchBegan = [](const Touch&) -> bool {
        throw std::runtime_error("touch failed");
    };
    std::string reported;
    auto previous = setErrorHandler(
        [&](const std::string& m, const std::string& where) { reported = m + " @ " + where; });
    tap(10, 1270);
    // Put back before the checks, because the temporary handler writes to a local string.
    setErrorHandler(previous);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reported, "touch failed @ touch began on Node 'under'");
}

TEST_F(TouchTest, KeyListenersSeePressAndReleaseTopmostFirst) {
    auto low = Node::create(), high = Node::create();
    scene->addChild(low, 0);
    scene->addChild(high, 1);
    for (auto [node, name] : {std::pair{low, "low"}, std::pair{high, "high"}}) {
        auto l = KeyListener::create();
        // The name is copied into a string of the handler's own, which also lets it be joined with
        // +. Taking a bare KeyCode drops the modifiers.
        l->onKeyPressed = [this, name = std::string(name)](KeyCode k) {
            log.push_back(name + " down " + keyName(k));
        };
        l->onKeyReleased = [this, name = std::string(name)](KeyCode k) {
            log.push_back(name + " up " + keyName(k));
        };
        node->addKeyListener(l);
    }
    director.handleInput(InputEvent::keyDown(KeyCode::Back));
    // A release is delivered even though Q was never pressed.
    director.handleInput(InputEvent::keyUp(KeyCode::Q));
    EXPECT_EQ(log, (std::vector<std::string>{"high down back", "low down back", "high up q",
                                             "low up q"}));
    // The test still owns the node, so its silence afterwards comes from leaving the scene, not
    // from being destroyed.
    high->removeFromParent();
    log.clear();
    director.handleInput(InputEvent::keyUp(KeyCode::Digit1));
    EXPECT_EQ(log, (std::vector<std::string>{"low up 1"}));
}

TEST(KeyCode, NamesRoundTrip) {
    for (const char* name :
         {"back", "menu", "home", "up", "down", "left", "right", "0", "9", "a", "z"})
        EXPECT_EQ(keyName(*keyFromName(name)), name);
    // Reading a name ignores case, while printing gives lower case.
    EXPECT_EQ(keyFromName("Q"), KeyCode::Q);
    EXPECT_FALSE(keyFromName("f13"));
}

TEST(KeyEvent, NamesCarryTheModifiersInOneOrder) {
    // Modifiers are accepted in whatever order and case, and printed as ctrl, shift, alt, then the
    // key. An empty part, an unknown modifier or an unknown key makes the whole name invalid.
    const struct {
        const char* name;
        const char* canonical;  // nullptr: not a key
    } cases[] = {
        {"z", "z"},
        {"ctrl+z", "ctrl+z"},
        {"Shift+Ctrl+Z", "ctrl+shift+z"},
        {"alt+ctrl+shift+back", "ctrl+shift+alt+back"},
        {"ctrl+", nullptr},
        {"+z", nullptr},
        {"super+z", nullptr},
        {"ctrl+f13", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto event = keyEventFromName(c.name);
        ASSERT_EQ(event.has_value(), c.canonical != nullptr);
        if (event) {
            EXPECT_EQ(keyEventName(*event), c.canonical);
        }
    }
}

TEST_F(TouchTest, KeyListenersHearTheModifiersHeldWithTheKey) {
    std::vector<std::string> heard;
    auto l = KeyListener::create();
    l->onKeyPressed = [&heard](const KeyEvent& k) { heard.push_back(keyEventName(k)); };
    scene->addKeyListener(l);
    director.handleInput(InputEvent::keyDown(KeyCode::Z, {.ctrl = true, .shift = true}));
    // The same key again with no modifiers: they belong to each event and do not carry over from
    // the one before.
    director.handleInput(InputEvent::keyDown(KeyCode::Z));
    EXPECT_EQ(heard, (std::vector<std::string>{"ctrl+shift+z", "z"}));
}
