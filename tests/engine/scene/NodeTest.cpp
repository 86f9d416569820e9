/*
 * Checks the node tree through its public calls: child order, parenting, life-cycle hooks,
 * inherited colour and visibility, and transforms, then the director's point and pixel conversion
 * and scene replacement. The hook tests hang HookNode objects in a scene and compare the one log
 * they share, so the exact order of entries is what is tested. Tests without a Director work on
 * bare trees that never run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records the life-cycle hooks of a node as "<name>:<hook>".
class HookNode : public Node {
public:
    HookNode(std::string n, std::vector<std::string>& log) : m_log(log) { setName(std::move(n)); }
    void onEnter() override {
        // The base call comes first and enters the children, so a child's entry lands in the log
        // before its parent's.
        Node::onEnter();
        m_log.push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_log.push_back(getName() + ":finished");
    }
    void onExit() override {
        // Logged before the base call passes the exit on to the children, so here the parent's
        // entry comes first.
        m_log.push_back(getName() + ":exit");
        Node::onExit();
    }
    void cleanup() override {
        m_log.push_back(getName() + ":cleanup");
        Node::cleanup();
    }

private:
    // Refers to the test's vector, which has to outlive the node.
    std::vector<std::string>& m_log;
};

std::vector<std::string> childNames(const Node& n) {
    std::vector<std::string> names;
    for (auto& c : n.getChildren()) names.push_back(c->getName());
    return names;
}

std::shared_ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

// Transforms go through float sines and cosines, so points are compared within 0.001 rather than
// exactly.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

TEST(Node, ChildrenOrderByZThenInsertionAndLookup) {
    auto root = Node::create();
    root->addChild(named("b"), 1);
    root->addChild(named("a"), 0, 7);
    root->addChild(named("c"), 1);
    root->addChild(named("under"), -1);
    // "b" and "c" share z 1 and keep the order they were added in, while -1 sorts ahead of 0.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"under", "a", "b", "c"}));
    EXPECT_EQ(root->getChildByTag(7)->getName(), "a");
    EXPECT_EQ(root->getChildByName("c")->getLocalZOrder(), 1);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);

    // Re-setting z moves a node behind those already at that z.
    root->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"under", "a", "c", "b"}));
}

TEST(Node, ChildWithParentIsRefusedAndRemovalClearsParent) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(c);
    // c already belongs to a, so this call leaves both trees as they were instead of moving c.
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
    c->removeFromParent();
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

TEST(Node, HooksRunDownTheTreeWhenJoiningAndLeavingTheRunningScene) {
    Director director(720, 1280, 720);
    std::vector<std::string> log;
    auto scene = Scene::create();
    director.runWithScene(scene);

    auto parent = std::make_shared<HookNode>("p", log);
    parent->addChild(std::make_shared<HookNode>("c", log));
    EXPECT_TRUE(log.empty()) << "nothing enters before joining the running scene";

    scene->addChild(parent);
    // The whole subtree enters before the first "finished" hook runs, and in both passes the child
    // is logged ahead of its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"c:enter", "p:enter", "c:finished", "p:finished"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    parent->removeFromParent();
    // Both nodes exit before either is cleaned up. The local pointer keeps parent alive, so it can
    // be added again below.
    EXPECT_EQ(log, (std::vector<std::string>{"p:exit", "c:exit", "p:cleanup", "c:cleanup"}));
    EXPECT_FALSE(parent->isRunning());

    // Without clean-up only the exit runs.
    scene->addChild(parent);
    log.clear();
    scene->removeChild(parent, false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:exit", "c:exit"}));
}

TEST(Node, OpacityAndColourCascade) {
    auto parent = Node::create(), child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Displayed values are products scaled back to 255: 128 * 128 / 255 is about 64.25, giving 64.
    // Red is 128 * 255 / 255 = 128, and green is 0 because the parent has none.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
}

TEST(Node, WorldTransformHitTestAndClip) {
    auto parent = Node::create(), child = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->addChild(child);
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise: the 10-wide side now runs vertically

    // The anchor is the child's centre and sits at (10, 10) in the parent, so the world position
    // is 100 + 2 * 10 = 120 on both axes.
    expectNear(child->convertToWorldSpace({5, 10}), {120, 120});  // its centre
    // The quarter turn swaps the sides and the parent doubles them: 20 * 2 = 40 wide and 10 * 2 =
    // 20 high.
    Rect box = child->getWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    // From the centre the box reaches 20 sideways but 10 up and down, so an offset of 19 hits on x
    // and misses on y.
    EXPECT_TRUE(child->hitTest({120 + 19, 120}));
    EXPECT_FALSE(child->hitTest({120, 120 + 19}));
    // Clockwise: the node's top edge (y = 20) faces right.
    expectNear(child->convertToWorldSpace({5, 20}), {140, 120});

    // A clipping ancestor hides the part outside its own content rectangle.
    parent->setContentSize({10, 100});
    // The clip spans x from 100 to 100 + 10 * 2 = 120. Both points below lie inside the child,
    // which spans 100 to 140, but 125 is beyond the clip.
    parent->setClippingEnabled(true);
    EXPECT_TRUE(child->hitTest({115, 120}));
    EXPECT_FALSE(child->hitTest({125, 120}));
}

TEST(Node, VisibleInTreeFollowsAncestors) {
    auto a = Node::create(), b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    EXPECT_FALSE(b->isVisibleInTree());
}

TEST(Director, PointsToPixelsOn540By960) {
    Director director(540, 960, 720);
    EXPECT_FLOAT_EQ(director.getPointsPerPixel(), 720.0f / 540.0f);
    EXPECT_EQ(director.getVisibleSize(), Size(720, 1280));
    // Pixel rows count down from the top and points count up from the bottom, so the last pixel
    // row maps to y = 0.
    expectNear(director.convertPixelToPoint({0, 960}), {0, 0});
    expectNear(director.convertPixelToPoint({270, 480}), {360, 640});
    expectNear(director.convertPixelToPoint({540, 0}), {720, 1280});
    expectNear(director.convertPointToPixel({360, 640}), {270, 480});
}

TEST(Director, VisibleHeightRoundsUp) {
    struct Case {
        int pw, ph;
        float height;
    };
    // The height in points is ph * 720 / pw, rounded up: 801 * 720 / 600 = 961.2 gives 962, while
    // 2340 * 720 / 1080 is exactly 1560.
    for (Case c : {Case{600, 801, 962}, Case{720, 1280, 1280}, Case{720, 960, 960},
                   Case{1080, 2340, 1560}}) {
        Director director(c.pw, c.ph, 720);
        EXPECT_EQ(director.getVisibleSize(), Size(720, c.height)) << c.pw << "x" << c.ph;
    }
}

TEST(Director, ReplacingTheSceneExitsAndCleansTheOldOne) {
    Director director(720, 1280, 720);
    std::vector<std::string> log;
    auto first = Scene::create();
    first->addChild(std::make_shared<HookNode>("a", log));
    director.runWithScene(first);
    bool ran = false;
    // With no delay this call would be due on the next tick; clean-up of the old scene has to
    // cancel it first. The test still holds `first`, so the logged exit and clean-up come from the
    // replacement and not from destruction.
    first->getChildByName("a")->scheduleOnce([&] { ran = true; }, 0);
    director.replaceScene(Scene::create());
    director.tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:finished", "a:exit", "a:cleanup"}));
    EXPECT_FALSE(ran);
}
