/*
 * Runs actions on a node by ticking a director in steps of 1/60 s, then compares the node's state
 * after a counted number of frames. The fixture puts the node on the running scene before each
 * test body, which matters because actions advance only while their node is running. Durations are
 * therefore read as frames: 0.1 s is 6 frames and 0.5 s is 30.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Action.h"

using namespace engine;

namespace {

constexpr float frame = 1.0f / 60;

struct ActionTest : ::testing::Test {
    Director director{720, 1280, 720};
    std::shared_ptr<Scene> scene = Scene::create();
    std::shared_ptr<Node> node = Node::create();
    void SetUp() override {
        director.runWithScene(scene);
        scene->addChild(node);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director.tick(frame);
    }
};

}  // namespace

TEST_F(ActionTest, FadeInDelayCallTakesItsDurationsInFrames) {
    node->setOpacity(0);
    int calls = 0;
    node->runAction(sequence(fadeIn(1.0f), delay(0.5f), call([&] { ++calls; })));
    frames(30);
    // Halfway through the fade the exact value is 127.5, so the tolerance of 1 admits rounding
    // either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    // The fade took 60 frames and the delay takes 30, so the call is due on frame 90 and must not
    // have run on frame 89.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);  // 1.5 s after the start
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveScaleAndFadeReachTheirTargets) {
    node->setPosition(10, 10);
    node->runAction(moveTo(0.5f, {110, 210}));
    node->runAction(scaleTo(0.25f, 2.0f, 3.0f));
    node->runAction(fadeTo(0.1f, 100));
    // 15 frames are 0.25 s: the move is halfway, at 10 + 100 / 2 = 60 and 10 + 200 / 2 = 110, the
    // scale has just ended, and the fade ended after 6 frames.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
    EXPECT_NEAR(node->getPositionY(), 110, 0.01);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    EXPECT_EQ(node->getOpacity(), 100);
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(110, 210));

    // The second step starts from where the first ended, so (110, 210) becomes (100, 210) and then
    // (100, 200).
    node->runAction(sequence(moveBy(0.1f, {-10, 0}), moveBy(0.1f, {0, -10})));
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
}

TEST_F(ActionTest, ExponentialEasingBendsProgressButEndsOnTarget) {
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(easeExponentialIn(moveTo(1.0f, {100, 0})));
    other->runAction(easeExponentialOut(moveTo(1.0f, {100, 0})));
    frames(30);
    // At half time the eased progress is 2^-5, about 0.031, so this node is near 3.1 while the
    // other is near 96.9.
    EXPECT_NEAR(node->getPositionX(), 100 * std::pow(2.0, -5), 0.05);         // slow start
    EXPECT_NEAR(other->getPositionX(), 100 * (1 - std::pow(2.0, -5)), 0.05);  // slow end
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndNothingRunsAfter) {
    bool after = false;
    std::weak_ptr<Node> weak = node;
    node->runAction(sequence(delay(0.1f), removeSelf(), call([&] { after = true; })));
    // Drops the fixture's own reference; otherwise the node would outlive its removal and the weak
    // pointer could not expire.
    node.reset();
    frames(6);
    EXPECT_TRUE(weak.expired()) << "removed from the scene and released";
    frames(5);
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, StopAllActionsAndCleanUpFreezeTheNode) {
    node->runAction(moveTo(1.0f, {100, 0}));
    frames(6);
    float x = node->getPositionX();
    node->stopAllActions();
    frames(6);
    EXPECT_EQ(node->getPositionX(), x);

    bool called = false;
    node->runAction(sequence(delay(0.05f), call([&] { called = true; })));
    // Removal with clean-up discards the sequence, so adding the node again does not resume it,
    // though 10 frames are far more than its delay.
    node->removeFromParent();
    scene->addChild(node);
    frames(10);
    EXPECT_FALSE(called);
}

TEST_F(ActionTest, ActionsPauseWhileTheNodeIsOffTheScene) {
    node->runAction(moveTo(0.5f, {60, 0}));
    frames(15);
    scene->removeChild(node, false);
    // These 30 frames would finish the move if they counted; x stays at the 30 reached after 15 of
    // 30 frames, and the last 15 complete it.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    scene->addChild(node);
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, ThrowingCallIsReportedAndOtherActionsGoOn) {
    int reports = 0;
    // The handler is global and captures the local `reports`, so the previous one is put back
    // before the test ends.
    auto previous = setErrorHandler([&](const std::string&, const std::string&) { ++reports; });
    node->runAction(sequence(call([] { throw std::runtime_error("no"); }), moveTo(0.1f, {50, 0})));
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(moveTo(0.1f, {30, 0}));
    // 10 frames are more than either 0.1 s move needs, so x still at 0 means the move after the
    // throw never started.
    frames(10);
    setErrorHandler(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(node->getPositionX(), 0) << "the failed sequence is abandoned";
    EXPECT_FLOAT_EQ(other->getPositionX(), 30);
}
