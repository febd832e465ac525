#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionTarget.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene tree. Children draw in ascending z, then in the order they were added.
// Positions are in the parent's space (design pixels, origin bottom left); rotation is in degrees,
// clockwise. Opacity and colour belong to the node itself (no cascade).
class Node : public ActionTarget {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- the tree -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // The first child in child order with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    // In draw order. Iterate a copy when the body may change the tree.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Removal takes effect at once. Clean-up stops the node's actions and scheduled calls (and its
    // children's); without it they are kept and resume when the node is added again.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return zOrder_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- geometry -------------------------------------------------------------------------------
    void setPosition(Vec2 position) override;
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const override { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // The x scale; use getScaleX / getScaleY where they differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const override { return scaleX_; }
    float getScaleY() const override { return scaleY_; }
    void setRotation(float degrees) override;
    float getRotation() const override { return rotation_; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    // Shown, and so are all its ancestors.
    bool isShownWithAncestors() const;
    void setOpacity(std::uint8_t opacity) override { opacity_ = opacity; }
    std::uint8_t getOpacity() const override { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // Parent space ← node space (the anchor in node space maps to the position).
    AffineTransform nodeToParentTransform() const;
    // World (scene) space ← node space.
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The node's content rectangle in its parent's space.
    Rect boundingBox() const;
    // The node's content rectangle in design coordinates (the bounds of its four corners).
    Rect worldBoundingBox() const;

    // --- life cycle -----------------------------------------------------------------------------
    // Called when the node joins (leaves) a running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the node's actions and scheduled calls, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions --------------------------------------------------------------------------------
    // Starts the action on this node; its first step comes in the next frame.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- scheduled calls ------------------------------------------------------------------------
    // update(dt) once per frame, lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A repeating call every `interval` seconds (0: every frame), identified by `key`.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    // Pauses (resumes) this node's scheduled calls and actions; children are not affected. The
    // pause holds until resumed, also across leaving and re-entering a running scene.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // True while the node's scheduled calls and actions do not run (paused, or not in a running scene).
    bool isSchedulerPaused() const { return !running_ || userPaused_; }

    // --- frame animation ------------------------------------------------------------------------
    // Shows one frame of an Animate action; nodes that can show frames (Sprite) override it.
    void setDisplayFrameObject(Ref* /*frame*/) override {}

    // --- drawing --------------------------------------------------------------------------------
    // Draws the subtree: children with z < 0, this node, then the others. Hidden subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone with its node-to-world transform. Nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node() = default;
    // Hook for containers that must see children arrive or leave (a batch, a menu).
    virtual void onChildAdded(Node* /*child*/) {}
    virtual void onChildRemoved(Node* /*child*/) {}

private:
    void detachChild(std::size_t index, bool cleanup);
    void insertSorted(Node* child);
    void applyPauseState();

    Node* parent_ = nullptr;  // borrowed: the parent retains its children
    std::vector<Node*> children_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    std::uint64_t arrival_ = 0;  // order of addition, for equal z
    std::uint64_t nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool userPaused_ = false;
    bool transitionFinished_ = false;  // onEnterTransitionDidFinish has run since the last onEnter
};

}  // namespace engine
