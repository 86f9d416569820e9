/*
 * Keeps the scene tree and carries life cycle, transforms, colour and drawing through it. A parent
 * owns its children by shared pointer, while a child points back with a bare pointer that is
 * cleared on removal or when the parent dies. Enter and exit hooks may change the tree, so the
 * walks that call them work on a copy of the child list. The list is sorted lazily: changes clear
 * a flag, and the next getChildren() sorts. Scheduling and actions go to the current director,
 * looked up at each call.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Action.h"
#include "engine/schedule/ActionManager.h"
#include "engine/schedule/Scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes, so no two arrivals are equal. It is incremented without a lock, so
// nodes have to be made and added on one thread.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler* scheduler() {
    Director* d = Director::getInstance();
    return d ? &d->getScheduler() : nullptr;
}

ActionManager* actionManager() {
    Director* d = Director::getInstance();
    return d ? &d->getActionManager() : nullptr;
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() : m_orderOfArrival(nextOrderOfArrival()) {}

Node::~Node() {
    // A node that dies without a clean-up (never added, or removed without one) still
    // leaves nothing keyed by it behind.
    if (auto* s = scheduler()) s->unscheduleAllForTarget(this);
    if (auto* a = actionManager()) a->removeAllActionsFromTarget(this);
    // A child that someone else still holds outlives this node, so its bare parent pointer must
    // not be left behind.
    for (auto& child : m_children) child->m_parent = nullptr;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(std::shared_ptr<Node> child) {
    if (child) {
        // Read before the move: within a single call, the pointer could be emptied before the
        // order is read from it.
        int z = child->m_localZ;
        insertChild(std::move(child), z);
    }
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    // Set before the insert, so the child's enter hooks already see the tag.
    if (child) child->m_tag = tag;
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->m_name = name;
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(std::shared_ptr<Node> child, int z) {
    if (!child) return;
    // A node has one parent at a time: to move it, remove it from the old parent first. A refused
    // child is logged and the tree stays as it was.
    if (child->m_parent || child.get() == this) {
        log("Node::addChild: " + child->describe() + " already has a parent");
        return;
    }
    child->m_parent = this;
    child->m_localZ = z;
    child->m_orderOfArrival = nextOrderOfArrival();
    // The list gets a copy of the pointer, so the local one keeps the child alive even if its
    // enter hook removes it from the tree.
    m_children.push_back(child);
    m_childrenSorted = false;
    // Under a parent that is not running the child waits: the parent's own onEnter() will enter
    // it.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Returns the size of the list when the child is not in it, which callers test for. It does not
// sort, so the index fits the list as it stands and goes stale at the next sort or change.
size_t Node::indexOfChild(const Node* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return i;
    return m_children.size();
}

void Node::detachChild(size_t index, bool cleanup) {
    std::shared_ptr<Node> child = m_children[index];  // alive through its exit hooks
    if (child->m_running) child->onExit();
    // Without the clean-up the child's actions and scheduled calls stay registered, which suits a
    // node that will be added again.
    if (cleanup) child->cleanup();
    // The hooks may have changed the list: find the child again.
    size_t at = indexOfChild(child.get());
    // A hook may already have removed the child, and then there is nothing left to erase.
    if (at < m_children.size()) m_children.erase(m_children.begin() + long(at));
    child->m_parent = nullptr;
}

void Node::removeChild(const std::shared_ptr<Node>& child, bool cleanup) {
    removeChild(child.get(), cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    size_t at = indexOfChild(child);
    if (at < m_children.size()) detachChild(at, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes one child: the first match in drawing order.
    if (auto c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto c = getChildByName(name)) removeChild(c, cleanup);
}

// Looks at the live list on each pass, so children added by an exit hook are removed too. Taking
// the last one spares shifting the rest.
void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns; do
    // not touch its members afterwards.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::sortChildren() const {
    if (m_childrenSorted) return;
    // Lower z comes first, and equal z keeps the order of arrival: (z 0, arrival 5), (z -1,
    // arrival 7), (z 0, arrival 3) sort to arrivals 7, 3, 5. visit() relies on this order.
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        if (a->m_localZ != b->m_localZ) return a->m_localZ < b->m_localZ;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenSorted = true;
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

std::shared_ptr<Node> Node::getChildByTag(int tag) const {
    for (auto& c : getChildren())
        if (c->m_tag == tag) return c;
    return nullptr;
}

std::shared_ptr<Node> Node::getChildByName(const std::string& name) const {
    for (auto& c : getChildren())
        if (c->m_name == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    m_localZ = z;
    // A new arrival number puts the node after siblings of equal z, even when z itself does not
    // change.
    m_orderOfArrival = nextOrderOfArrival();
    if (m_parent) m_parent->m_childrenSorted = false;
}

// --- properties ---------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    uint8_t o = m_opacity;
    for (const Node* n = m_parent; n; n = n->m_parent) o = multiplyChannel(o, n->m_opacity);
    return o;
}

Color3B Node::getDisplayedColor() const {
    Color3B c = m_color;
    for (const Node* n = m_parent; n; n = n->m_parent) c = multiply(c, n->m_color);
    return c;
}

// --- transforms ---------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    // Read from right to left for a point: anchor offset, scale, rotation, position. With position
    // (100, 50), size 40 × 20, a centre anchor and scale 2, the corner (0, 0) goes to (-20, -10),
    // then (-40, -20), then (60, 30), while the centre (20, 10) lands on the position.
    Affine t = Affine::translation(m_position.x, m_position.y);
    if (m_rotation != 0) t = t * Affine::rotationClockwise(m_rotation);
    if (m_scaleX != 1 || m_scaleY != 1) t = t * Affine::scaling(m_scaleX, m_scaleY);
    return t * Affine::translation(-m_anchor.x * m_contentSize.width,
                                   -m_anchor.y * m_contentSize.height);
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each ancestor goes on the left, so its transform applies after those of the nodes below it.
    for (const Node* n = m_parent; n; n = n->m_parent) t = n->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size; children that reach outside it are not counted.
    return getNodeToParentTransform().applyToRect(Rect({0, 0}, m_contentSize));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect({0, 0}, m_contentSize));
}

bool Node::hitTest(Vec2 worldPoint) const {
    // The point is taken into each node's own space, so rotated and scaled boxes are tested
    // exactly. A clipping ancestor also has to contain it, because what it cuts off cannot be
    // seen. Visibility is not checked here.
    if (!Rect({0, 0}, m_contentSize).containsPoint(convertToNodeSpace(worldPoint))) return false;
    for (const Node* n = m_parent; n; n = n->m_parent) {
        if (n->m_clipping &&
            !Rect({0, 0}, n->m_contentSize).containsPoint(n->convertToNodeSpace(worldPoint)))
            return false;
    }
    return true;
}

// --- life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by a hook enters through insertChild(). The
    // checks below then skip children that have already entered or have left this parent.
    m_running = true;
    auto children = getChildren();  // a child's hook may change the list
    for (auto& c : children)
        if (c->m_parent == this && !c->m_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // A second pass, made once the whole subtree has entered, so this hook can count on siblings
    // that are running.
    auto children = getChildren();
    for (auto& c : children)
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    auto children = getChildren();
    for (auto& c : children)
        if (c->m_parent == this && c->m_running) c->onExit();
    // Cleared last: the children exit while their parent still counts as running.
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Goes through the whole subtree, running or not, so no action or scheduled call is left for a
    // node in it.
    auto children = getChildren();
    for (auto& c : children) c->cleanup();
}

// --- scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdate() {
    if (auto* s = scheduler()) s->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (auto* s = scheduler()) s->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    if (auto* s = scheduler())
        s->scheduleOnce(this, std::move(fn), delay, key);
    else
        log("Node::scheduleOnce: no director, call dropped");
}

void Node::unschedule(const std::string& key) {
    if (auto* s = scheduler()) s->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (auto* s = scheduler()) s->unscheduleAllForTarget(this);
}

// --- actions ------------------------------------------------------------------------------

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
    auto* a = actionManager();
    // The action comes back even when no director could start it, so a returned pointer does not
    // prove that it runs.
    if (!a || !action) return action;
    a->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    if (auto* a = actionManager()) a->removeAllActionsFromTarget(this);
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    // No target is passed, so the action is looked up by itself; stopActionByTag() is limited to
    // this node.
    if (auto* a = actionManager()) a->removeAction(action.get());
}

void Node::stopActionByTag(int tag) {
    if (auto* a = actionManager()) a->removeActionsByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    auto* a = actionManager();
    return a ? a->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- input --------------------------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> l) {
    if (l) m_touchListeners.push_back(std::move(l));
}

void Node::addAllTouchesListener(std::shared_ptr<AllTouchesListener> l) {
    if (l) m_allTouchesListeners.push_back(std::move(l));
}

void Node::addKeyListener(std::shared_ptr<KeyListener> l) {
    if (l) m_keyListeners.push_back(std::move(l));
}

void Node::removeTouchListener(const std::shared_ptr<TouchListener>& l) {
    // Removes every entry for this listener, so one that was added twice goes completely.
    std::erase(m_touchListeners, l);
}

void Node::removeAllListeners() {
    m_touchListeners.clear();
    m_allTouchesListeners.clear();
    m_keyListeners.clear();
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, const Color4B& parentColor) {
    // Returns before the clip is pushed, so pushes and pops stay paired; the whole subtree is
    // skipped with the node.
    if (!m_visible) return;
    Affine world = parentTransform * getNodeToParentTransform();
    Color4B shown(multiply(m_color, Color3B(parentColor.r, parentColor.g, parentColor.b)),
                  multiplyChannel(m_opacity, parentColor.a));
    if (m_clipping) renderer.pushClip(world.applyToRect(Rect({0, 0}, m_contentSize)));
    auto children = getChildren();  // drawing code must not pull children from under us
    size_t i = 0;
    // Children with negative z are drawn behind the node's own content, the rest in front: with z
    // of -1, 0 and 2 the order is -1, the node, 0, 2. The second loop carries on from the same
    // index, which works because the list is sorted.
    for (; i < children.size() && children[i]->m_localZ < 0; ++i)
        children[i]->visit(renderer, world, shown);
    draw(renderer, world, shown);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world, shown);
    if (m_clipping) renderer.popClip();
}

// A plain node draws nothing itself and serves to group, move and tint its children.
void Node::draw(Renderer&, const Affine&, const Color4B&) {}

std::string Node::describe() const {
    return std::string(getTypeName()) + " '" + m_name + "'";
}

}  // namespace engine
