#pragma once
// Node: the element of the scene graph. A parent owns its children (std::shared_ptr);
// a child knows its parent only by a plain pointer that the parent clears, and nothing
// in the engine holds a strong reference upward or sideways. Updates, delayed calls and
// actions are keyed by the node and dropped in its clean-up, so nothing runs on a node
// that has left the scene. Touch and key listeners belong to the node that carries them.
//
// Geometry: position (points, in the parent's space) is where the anchor point sits;
// the anchor is a fraction of the content size; the node's own space has its content
// rectangle at (0, 0)–(width, height); rotation is in degrees, clockwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class Renderer;
class TouchListener;
class AllTouchesListener;
class KeyListener;

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------
    // Adds `child` drawn in z then insertion order. A child that already has a parent is
    // refused with a log line. Joining a running node makes the child enter at once.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    // Removing makes a running child exit, and with `cleanup` drops its updates, delayed
    // calls and actions (and those of its descendants).
    void removeChild(const std::shared_ptr<Node>& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return m_parent; }
    // Children in drawing order (z, then insertion).
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    // Direct children only; the first match in drawing order, or null.
    std::shared_ptr<Node> getChildByTag(int tag) const;
    std::shared_ptr<Node> getChildByName(const std::string& name) const;

    // --- properties ---------------------------------------------------------------------
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    const Vec2& getPosition() const { return m_position; }
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }

    const Vec2& getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& s) { m_contentSize = s; }

    float getScale() const { return m_scaleX; }  // the x scale, as for a uniform scale
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) { m_visible = v; }
    // Visible itself and through all its ancestors.
    bool isVisibleInTree() const;

    int getLocalZOrder() const { return m_localZ; }
    void setLocalZOrder(int z);

    // Opacity and colour cascade: what is drawn is the product along the ancestry.
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    Color3B getDisplayedColor() const;

    // Clipping: children (and the node itself) are drawn only inside the node's content
    // rectangle, and touches outside it do not hit them (scroll and page views).
    bool isClippingEnabled() const { return m_clipping; }
    void setClippingEnabled(bool on) { m_clipping = on; }

    // --- transforms and hit-testing -----------------------------------------------------
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    // The content rectangle in world (scene) points, axis-aligned bounds.
    Rect getWorldBoundingBox() const;
    // True when `worldPoint` lies in the content rectangle (through the world transform)
    // and inside the clip rectangle of every clipping ancestor.
    bool hitTest(Vec2 worldPoint) const;

    // --- life cycle ---------------------------------------------------------------------
    // Run down the tree when a node joins (enter, then transition finished) or leaves
    // (exit, then clean-up when asked for) the running scene. An override calls the base:
    // onEnter and onEnterTransitionDidFinish first, onExit and cleanup last.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- scheduling ---------------------------------------------------------------------
    // update(dt) every frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `fn` once, `delay` seconds from now (paused while the node is off the scene).
    // A non-empty key replaces an earlier call of the same key on this node.
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key = {});
    void unschedule(const std::string& key);
    // Drops the update and every delayed call of this node.
    void unscheduleAllCallbacks();

    // --- actions ------------------------------------------------------------------------
    std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const std::shared_ptr<Action>& action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // --- input --------------------------------------------------------------------------
    // Listeners are tried while the node is running (touch ones also only when visible).
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addAllTouchesListener(std::shared_ptr<AllTouchesListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void removeTouchListener(const std::shared_ptr<TouchListener>& listener);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& getTouchListeners() const {
        return m_touchListeners;
    }
    const std::vector<std::shared_ptr<AllTouchesListener>>& getAllTouchesListeners() const {
        return m_allTouchesListeners;
    }
    const std::vector<std::shared_ptr<KeyListener>>& getKeyListeners() const {
        return m_keyListeners;
    }

    // --- drawing ------------------------------------------------------------------------
    // Draws the node and its children: those with z below 0 first, then the node, then
    // the rest. `parentTransform` is the parent's world transform, `parentColor` the
    // parent's displayed colour and opacity.
    virtual void visit(Renderer& renderer, const Affine& parentTransform,
                       const Color4B& parentColor);
    // Draws only this node; `transform` is its world transform, `color` what it shows with.
    virtual void draw(Renderer& renderer, const Affine& transform, const Color4B& color);

    // --- description (diagnostics, the scene-tree dump) ----------------------------------
    virtual const char* getTypeName() const { return "Node"; }
    // The image the node shows (a file or an atlas frame name), or "".
    virtual std::string getImageName() const { return {}; }
    // The text the node shows, or "".
    virtual std::string getDisplayedText() const { return {}; }
    // "Type 'name'", for messages.
    std::string describe() const;

private:
    void insertChild(std::shared_ptr<Node> child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortChildren() const;
    size_t indexOfChild(const Node* child) const;

    Node* m_parent = nullptr;
    mutable std::vector<std::shared_ptr<Node>> m_children;
    mutable bool m_childrenSorted = true;
    uint64_t m_orderOfArrival = 0;

    int m_tag = -1;
    std::string m_name;
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    int m_localZ = 0;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_clipping = false;
    bool m_running = false;

    std::vector<std::shared_ptr<TouchListener>> m_touchListeners;
    std::vector<std::shared_ptr<AllTouchesListener>> m_allTouchesListeners;
    std::vector<std::shared_ptr<KeyListener>> m_keyListeners;
};

}  // namespace engine
