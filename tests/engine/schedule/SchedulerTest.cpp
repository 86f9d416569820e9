/*
 * Checks when delayed calls and per-frame updates run, and when they are paused, replaced or
 * cancelled. Nodes schedule the work and the director's tick carries it out, so a test schedules,
 * advances a counted number of 1/60 s frames and looks at a flag, a counter or the `order` list.
 * The scene is running from SetUp on, so a delay set on it starts counting with the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

using namespace engine;

namespace {

constexpr float frame = 1.0f / 60;

class UpdateCounter : public Node {
public:
    // Keeps both the number of updates and the time they were given, so a test can tell a skipped
    // update from a wrong step.
    void update(float dt) override {
        ++count;
        total += dt;
    }
    int count = 0;
    float total = 0;
};

struct SchedulerTest : ::testing::Test {
    Director director{720, 1280, 720};
    std::shared_ptr<Scene> scene = Scene::create();
    std::vector<std::string> order;
    void SetUp() override { director.runWithScene(scene); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.tick(frame);
    }
};

}  // namespace

TEST_F(SchedulerTest, CallsDueInOneFrameRunByDueTimeThenBySchedulingOrder) {
    scene->scheduleOnce([&] { order.push_back("0.02"); }, 0.02f);
    scene->scheduleOnce([&] { order.push_back("0.01"); }, 0.01f);
    scene->scheduleOnce([&] { order.push_back("0.01 again"); }, 0.01f);
    director.tick(0.05f);  // one long frame makes all three due together
    // The 0.02 s call was scheduled first but is due last; the two at 0.01 s tie and keep their
    // scheduling order.
    EXPECT_EQ(order, (std::vector<std::string>{"0.01", "0.01 again", "0.02"}));
}

TEST_F(SchedulerTest, DelayedCallRunsOnTheFrameItComesDue) {
    scene->scheduleOnce([&] { order.push_back("half"); }, 0.5f);
    // 0.5 s is 30 frames, so after 29 the call must still be waiting.
    frames(29);
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order.size(), 1u);
    frames(60);
    EXPECT_EQ(order.size(), 1u) << "one-shot";
}

TEST_F(SchedulerTest, CallMadeInsideACallStartsCountingNextFrame) {
    scene->scheduleOnce(
        [&] {
            order.push_back("outer");
            // Even with no delay the inner call waits for the next frame, so a call that keeps
            // scheduling itself cannot hold up the current one.
            scene->scheduleOnce([&] { order.push_back("inner"); }, 0);
        },
        0);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

namespace {
// Schedules one 0.01 s call from its first update, as a loading bar does when it is full.
class SchedulingFromUpdate : public Node {
public:
    void update(float) override {
        // update() runs every frame, so without this guard a new call would be scheduled each
        // time.
        if (scheduled) return;
        scheduled = true;
        // 0.01 s is shorter than one frame of about 0.0167 s, so the call would run at once if the
        // current frame's time were counted.
        scheduleOnce([this] { ran = true; }, 0.01f);
    }
    bool scheduled = false;
    bool ran = false;
};
}  // namespace

TEST_F(SchedulerTest, CallMadeInsideAnUpdateStartsCountingNextFrame) {
    auto node = std::make_shared<SchedulingFromUpdate>();
    scene->addChild(node);
    node->scheduleUpdate();
    frames(1);
    EXPECT_TRUE(node->scheduled);
    EXPECT_FALSE(node->ran) << "the frame that scheduled the call must not count towards it";
    frames(1);
    EXPECT_TRUE(node->ran);
}

TEST_F(SchedulerTest, KeyedCallReplacesTheEarlierOne) {
    scene->scheduleOnce([&] { order.push_back("first"); }, 0.1f, "close");
    scene->scheduleOnce([&] { order.push_back("second"); }, 0.1f, "close");
    // Both calls would be due after 6 frames, so 10 frames would show the first one too if the
    // shared key had not replaced it.
    frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
}

TEST_F(SchedulerTest, CleanUpCancelsPendingCallsAndUpdates) {
    auto node = std::make_shared<UpdateCounter>();
    scene->addChild(node);
    node->scheduleUpdate();
    bool fired = false;
    node->scheduleOnce([&] { fired = true; }, 0.1f);
    frames(2);
    EXPECT_EQ(node->count, 2);
    // Each update receives the step passed to tick, so two of them add up to two frames.
    EXPECT_NEAR(node->total, 2 * frame, 1e-6);

    node->removeFromParent();  // with clean-up
    scene->addChild(node);     // back on the scene: nothing of before comes back
    // The call was due after 6 frames and updates would come each frame; a count still at 2 shows
    // that both were dropped, not merely paused.
    frames(20);
    EXPECT_FALSE(fired);
    EXPECT_EQ(node->count, 2);
    EXPECT_EQ(director.getScheduler().getPendingCallCount(node.get()), 0u);
}

TEST_F(SchedulerTest, DestroyedNodeLeavesNothingBehind) {
    bool fired = false;
    {
        auto node = Node::create();
        scene->addChild(node);
        node->scheduleOnce([&] { fired = true; }, 0.05f);
        // The scene lets go here and the local pointer at the closing brace, so the node is
        // destroyed with its call still pending.
        scene->removeChild(node, false);  // no clean-up, then the node dies
    }
    frames(10);
    EXPECT_FALSE(fired);
}

TEST_F(SchedulerTest, NodeOffTheSceneIsPausedUntilItEnters) {
    auto node = Node::create();
    node->scheduleOnce([&] { order.push_back("ran"); }, 0.05f);
    // More than three times the 0.05 s delay, but the node has not entered the scene, so none of
    // it counts.
    frames(10);
    EXPECT_TRUE(order.empty());
    scene->addChild(node);
    // Two frames make 0.033 s, short of 0.05 s; the third reaches it.
    frames(2);
    EXPECT_TRUE(order.empty()) << "the delay counts only while running";
    frames(1);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(SchedulerTest, CallThatClosesItsOwnNodeLeavesTheOthersAlone) {
    auto window = Node::create();
    scene->addChild(window);
    // Due on the first frame, before the 0.02 s calls of the second. Removal cleans the window up,
    // which cancels its other call but not the scene's. The local pointer keeps the node alive
    // while its own callback runs.
    window->scheduleOnce([&] { window->removeFromParent(); }, 0.01f);
    window->scheduleOnce([&] { order.push_back("window step"); }, 0.02f);
    scene->scheduleOnce([&] { order.push_back("scene step"); }, 0.02f);
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"scene step"}));
}

TEST_F(SchedulerTest, ExceptionInACallIsReportedAndTheFrameGoesOn) {
    std::vector<std::string> messages;
    // The handler writes to the local `messages`, so the previous one has to be restored before
    // the test returns.
    auto previous = setErrorHandler([&](const std::string& m, const std::string& where) {
        messages.push_back(m + " @ " + where);
    });
    auto node = Node::create();
    node->setName("boom");
    scene->addChild(node);
    // Scheduled ahead of the scene's call and due in the same frame, so "after" in the list shows
    // that the exception did not stop the remaining calls.
    node->scheduleOnce([] { throw std::runtime_error("bad call"); }, 0);
    scene->scheduleOnce([&] { order.push_back("after"); }, 0);
    frames(1);
    setErrorHandler(previous);
    ASSERT_EQ(messages.size(), 1u);
    // The handler receives the exception's text and a place that includes the node's name, which
    // is why the node is given one above.
    EXPECT_EQ(messages[0], "bad call @ delayed call on Node 'boom'");
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}
