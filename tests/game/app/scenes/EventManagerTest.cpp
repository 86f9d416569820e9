/*
 * Exercises the event bus on which targets register one listener per event name and posts reach
 * them in the order of registration. Listeners write into a shared list of calls, and an error
 * handler collects the messages of exceptions, so most tests compare whole sequences. Much of the
 * code changes the bus from inside a running listener: removing, adding, posting again, throwing
 * or dropping the target itself. The bus is global, so each test has to begin and end with it
 * empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ErrorTrace.h"
#include "app/scenes/EventManager.h"
#include "support/TestSupport.h"

using engine::Value;

// Stand-ins for the windows and nodes that register; outside the anonymous namespace so that
// their class names read as in the game.
struct DrawingScreen {
    virtual ~DrawingScreen() = default;
};
struct GalleryViewer {
    virtual ~GalleryViewer() = default;
};
struct SceneNode {
    virtual ~SceneNode() = default;
    // Written by a listener after the last outside owner has let go, to touch the object while
    // only the bus can be keeping it alive.
    int tag = 0;
};
struct Listens {
    virtual ~Listens() = default;
};
// A window that reaches the bus through a base other than its first.
struct Window : SceneNode, Listens {};

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeAllEvent();
        // The handler captures the fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousHandler = setErrorHandler([this](std::string_view m) { errors.emplace_back(m); });
    }
    void TearDown() override {
        removeAllEvent();
        setErrorHandler(previousHandler);
    }
    // Records the label and the payload as JSON text, so an event posted without a payload reads
    // as "viewer:null". The listener holds the fixture's pointer and must not outlive the test.
    EventListener note(std::string what) {
        return [this, what](const Value& payload) { calls.push_back(what + ":" + payload.dump()); };
    }

    DrawingScreen screen;
    GalleryViewer viewer;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
    ErrorHandler previousHandler;
};

TEST_F(EventManagerTest, DuplicateRegistrationIsLoggedOnceAndTheFirstListenerKept) {
    testsupport::LogRecorder logs;
    addEvent(&screen, Event::SHARE_OK, note("first"));
    addEvent(&screen, Event::SHARE_OK, note("second"));
    // Target and name together form the key. The second call logs its one line and is dropped, so
    // the post reaches "first" alone.
    EXPECT_EQ(logs.lines,
              std::vector<std::string>{"对象 DrawingScreen，事件 share_ok 重复定义！！"});
    dispatcherEvent(Event::SHARE_OK, 100);
    EXPECT_EQ(calls, std::vector<std::string>{"first:100"});
}

TEST_F(EventManagerTest, TwoTargetsUnderOneNameAreBothCalledAndPayloadsPassUntouched) {
    addEvent(&screen, Event::SHARE_OK, note("screen"));
    addEvent(&viewer, Event::SHARE_OK, note("viewer"));
    dispatcherEvent(Event::SHARE_OK, Value{{"r", 1}, {"a", 255}});
    dispatcherEvent(Event::SHARE_OK);
    // Object keys are dumped in sorted order, which is why "a" precedes "r" although the payload
    // was built the other way round.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"screen:{\"a\":255,\"r\":1}", "viewer:{\"a\":255,\"r\":1}",
                                        "screen:null", "viewer:null"}));
}

TEST_F(EventManagerTest, RemoveByTargetLeavesOtherTargetsIntact) {
    addEvent(&screen, Event::SHARE_OK, note("screen"));
    addEvent(&screen, Event::SELL_OK, note("screen"));
    addEvent(&viewer, Event::SHARE_OK, note("viewer"));
    addEvent(&viewer, Event::SELL_OK, note("viewer"));
    removeEventByTarget(&screen);
    EXPECT_FALSE(hasEvent(&screen, Event::SHARE_OK));
    EXPECT_TRUE(hasEvent(&viewer, Event::SELL_OK));
    dispatcherEvent(Event::SHARE_OK, 0);
    dispatcherEvent(Event::SELL_OK, "t");
    EXPECT_EQ(calls, (std::vector<std::string>{"viewer:0", "viewer:\"t\""}));
}

TEST_F(EventManagerTest, PostWithoutListenersDoesNothing) {
    dispatcherEvent(Event::DRAW_START, Value{{"pic", 3}});
    EXPECT_FALSE(hasEvent(&screen, Event::DRAW_START));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, RemoveByNameForgetsTheNameForEveryTarget) {
    addEvent(&screen, Event::PIC_SCALE, note("screen"));
    addEvent(&viewer, Event::PIC_SCALE, note("viewer"));
    removeEventByName(Event::PIC_SCALE);
    EXPECT_FALSE(hasEvent(&screen, Event::PIC_SCALE));
    EXPECT_FALSE(hasEvent(&viewer, Event::PIC_SCALE));
    // Registering again after the removal must work as for a new name. A leftover entry would make
    // this a duplicate, and "again" would never be called.
    addEvent(&screen, Event::PIC_SCALE, note("again"));
    dispatcherEvent(Event::PIC_SCALE, 20);
    EXPECT_EQ(calls, std::vector<std::string>{"again:20"});
}

TEST_F(EventManagerTest, TargetsAreOneObjectThroughAnyOfTheirBases) {
    testsupport::LogRecorder logs;
    Window window;
    // Listens is the second base, so this pointer holds another address than &window. The bus has
    // to trace both back to the same object, or the second registration would not be seen as a
    // duplicate.
    const Listens* asListener = &window;
    addEvent(asListener, Event::RESUME, note("window"));
    addEvent(&window, Event::RESUME, note("twice"));
    EXPECT_EQ(logs.lines, std::vector<std::string>{"对象 Window，事件 resume 重复定义！！"});
    removeEventByTarget(static_cast<const SceneNode*>(&window));
    EXPECT_FALSE(hasEvent(&window, Event::RESUME));
}

TEST_F(EventManagerTest, RemovalDuringAPostStopsLaterCallsOfTheRemoved) {
    // The drawing-return handler closes the drawing screen and removes the canvas.
    addEvent(&screen, Event::DRAW_RETURN, [&](const Value&) {
        calls.push_back("screen");
        // The viewer's listener is still due in this post and must be skipped. The screen then
        // removes its own registration while that very listener is running.
        removeEventByTarget(&viewer);
        removeEventByTarget(&screen);
    });
    addEvent(&viewer, Event::DRAW_RETURN, note("viewer"));
    dispatcherEvent(Event::DRAW_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{"screen"});

    calls.clear();
    // The first round removed both registrations, so these are new ones and not duplicates. Here
    // the whole bus is emptied in the middle of a post.
    addEvent(&screen, Event::DRAW_RETURN, [&](const Value&) { removeAllEvent(); });
    addEvent(&viewer, Event::DRAW_RETURN, note("viewer"));
    dispatcherEvent(Event::DRAW_RETURN);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, RegistrationsAddedDuringAPostWaitForTheNextPost) {
    addEvent(&screen, Event::SHARE_OK, [&](const Value&) {
        calls.push_back("screen");
        // This runs on both posts. The first time it adds the viewer, who hears nothing until the
        // next post; the second time it is a duplicate and is ignored, so "viewer:2" appears once.
        addEvent(&viewer, Event::SHARE_OK, note("viewer"));
    });
    dispatcherEvent(Event::SHARE_OK, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"screen"});
    dispatcherEvent(Event::SHARE_OK, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"screen", "screen", "viewer:2"}));
}

TEST_F(EventManagerTest, PostsNest) {
    addEvent(&screen, Event::DRAW_SALE, [&](const Value& button) {
        calls.push_back("sale:" + button.dump());
        // The inner post runs to its end before this call returns, so "limit:null" falls between
        // the two sale entries.
        dispatcherEvent(Event::STORAGE_LIMIT);
        calls.push_back("sale done");
    });
    addEvent(&viewer, Event::STORAGE_LIMIT, note("limit"));
    dispatcherEvent(Event::DRAW_SALE, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"sale:3", "limit:null", "sale done"}));
}

TEST_F(EventManagerTest, AnEscapingExceptionIsReportedAndAbandonsOnlyItsPost) {
    addEvent(&screen, Event::DRAW_SALE, [&](const Value&) {
        // The inner post reports "inner", skips its second listener and returns normally, so this
        // listener goes on. Its own exception then ends the outer post before "never" is called.
        dispatcherEvent(Event::STORAGE_LIMIT);
        calls.push_back("outer goes on");
        throw std::runtime_error("sale failed");
    });
    addEvent(&viewer, Event::DRAW_SALE, note("never"));
    addEvent(&screen, Event::STORAGE_LIMIT, [](const Value&) { throw std::logic_error("inner"); });
    addEvent(&viewer, Event::STORAGE_LIMIT, note("abandoned"));
    dispatcherEvent(Event::DRAW_SALE, 3);
    EXPECT_EQ(errors, (std::vector<std::string>{"inner", "sale failed"}));
    EXPECT_EQ(calls, std::vector<std::string>{"outer goes on"});
    // Only the post is given up: the listener that was skipped stays registered.
    EXPECT_TRUE(hasEvent(&viewer, Event::DRAW_SALE));
}

TEST_F(EventManagerTest, SharedTargetsAreHeldWeaklyAndKeptAliveForTheirCall) {
    auto canvas = std::make_shared<SceneNode>();
    std::weak_ptr<SceneNode> watch = canvas;
    // The listener takes a raw pointer, since a captured shared pointer would keep the target
    // alive by itself and hide whether the bus does so.
    addEvent(canvas, Event::PIC_SAVE, [&, raw = canvas.get()](const Value&) {
        canvas.reset();  // the listener's own target goes away during its call
        EXPECT_FALSE(watch.expired());
        raw->tag = 7;
        calls.push_back("saved");
    });
    dispatcherEvent(Event::PIC_SAVE);
    // The bus held the target only for the length of the call, so it dies once the post has
    // returned.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls, std::vector<std::string>{"saved"});

    auto other = std::make_shared<SceneNode>();
    const void* address = other.get();  // no longer to be looked into once it dies
    addEvent(other, Event::PIC_SAVE, note("dead"));
    other.reset();
    // The target died before the post, so its listener is not called and the count stays at the
    // one call from the first half.
    dispatcherEvent(Event::PIC_SAVE);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(hasEvent(address, Event::PIC_SAVE));
}

}  // namespace
