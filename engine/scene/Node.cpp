/*
 * Keeps the node tree, its transforms and its life cycle, and walks it for drawing. The child list
 * stays sorted by z order and then arrival, and a parent holds one reference to each child from
 * addChild until detachChild or its own destructor. Entering, transition end and exit spread from
 * parent to children, and the flags they set stop a second call. These walks run over held copies,
 * since a hook may change the tree, and test each child's parent again before calling it. Each
 * change of the running or paused flag is followed by applyPauseState, which passes the result to
 * the action manager and the scheduler.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SceneClock.h"

namespace engine {

namespace {
ActionManager& actions() {
    return SceneClock::get().actions();
}
Scheduler& scheduler() {
    return SceneClock::get().scheduler();
}

// Children held for a walk that may change the tree (a call-back removing a sibling).
std::vector<RefPtr<Node>> heldCopy(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

// The bounds of a size's rectangle under `t` (its four corners).
Rect boundsUnder(const AffineTransform& t, Size size) {
    const Vec2 corners[] = {t.apply({0.0f, 0.0f}), t.apply({size.width, 0.0f}), t.apply({0.0f, size.height}),
                            t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // After a turn any corner can be the outermost, so all four are compared: a 10 by 20 size
    // turned by 90 degrees spans 20 by 10.
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::~Node() {
    // Scheduled calls hold a bare pointer to the node, as in scheduleUpdateWithPriority, so they
    // must be gone before it is.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    std::vector<Node*> children;
    // The list is emptied first, so code run by a release does not find a half-released child in
    // it. A child that someone else still holds lives on with no parent. No exit or removal hook
    // runs on this path.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// --- the tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child keeps the z order and tag it already had; a null is passed on for the full
    // overload to turn down.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && "addChild of null");
    assert((!child || !child->parent_) && "addChild of a node that already has a parent");
    // The asserts stop a debug build; with asserts compiled out, a null child, the node itself or
    // a child that has a parent is ignored.
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node: a child was added while it still had a parent; ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    // Arrival numbers only grow, so a new child goes after siblings of the same z order and is
    // drawn over them.
    child->arrival_ = nextArrival_++;
    insertSorted(child);
    // The child is in the list and has its parent by now, so this hook and onEnter can both use
    // the tree.
    onChildAdded(child);
    if (running_) {
        // The child's onEnter may remove it from the tree; the reference keeps it valid for the
        // tests that follow.
        RefPtr<Node> keep(child);
        child->onEnter();
        // Children that arrive before this node's own hook get it with the rest of the tree.
        if (transitionFinished_ && child->parent_ == this && child->running_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::insertSorted(Node* child) {
    // Finds the first child that sorts after the new one: with z orders 0, 0, 5, a new child of 0
    // goes in at index 2.
    auto position =
        std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
            return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
        });
    children_.insert(position, child);
}

// Looks at direct children only; of several with the same tag, the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Through removeChild, so that subclasses that watch their children see each one go.
    for (const RefPtr<Node>& child : heldCopy(children_)) {
        // A hook run for one child may already have removed others, which are skipped here.
        if (child->parent_ == this) removeChild(child.get(), cleanup);
    }
}

// The order matters. The child leaves the list first, so its hooks no longer find it there, but it
// keeps its parent through onExit and cleanup. The release comes last because it may destroy the
// child. Without cleanup, its actions and scheduled calls stay registered for a later return.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    onChildRemoved(child);
    child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child over its siblings of equal z order, even when its z
    // order does not change. It neither exits nor enters.
    child->arrival_ = nextArrival_++;
    insertSorted(child);
}

// --- geometry -----------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

AffineTransform Node::nodeToParentTransform() const {
    // Scale, then turn clockwise about the anchor, then move the anchor onto the position.
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // The signs make positive degrees clockwise with y pointing up: at 90 degrees the point (1, 0)
    // goes to (0, -1).
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The translation is what is left after the anchor has been scaled and turned. With size 100
    // by 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor point (50, 25) scales
    // to (100, 50), so the translation is (100, 50) and the anchor lands on (200, 100).
    t.tx = position_.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = position_.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform is applied first and the
    // root's last. Nothing is cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Rect Node::boundingBox() const {
    return boundsUnder(nodeToParentTransform(), contentSize_);
}

Rect Node::worldBoundingBox() const {
    return boundsUnder(nodeToWorldTransform(), contentSize_);
}

// --- life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a hook during it is entered by addChild; the copy
    // below does not contain it.
    running_ = true;
    applyPauseState();
    for (const RefPtr<Node>& child : heldCopy(children_)) {
        // Skips a child that a sibling's hook removed, and one that was removed and added again,
        // which addChild has already entered.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so addChild gives this call to a child that arrives during the walk; the child's
    // own flag then prevents a second one.
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : heldCopy(children_)) {
        if (child->parent_ == this && child->running_ && !child->transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Cleared before the walk, so a child added by an exit hook is not entered under a node that
    // is leaving.
    running_ = false;
    transitionFinished_ = false;
    applyPauseState();
    for (const RefPtr<Node>& child : heldCopy(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Actions and scheduled calls are dropped for the whole subtree, not just paused. A child that
    // leaves during the walk is still cleaned up, as its parent is not tested here.
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : heldCopy(children_)) child->cleanup();
}

void Node::applyPauseState() {
    if (isSchedulerPaused()) {
        actions().pauseTarget(this);
        scheduler().pauseTarget(this);
    } else {
        actions().resumeTarget(this);
        scheduler().resumeTarget(this);
    }
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    if (!action) return nullptr;
    // The pause state goes along, so an action given to a paused node waits until applyPauseState
    // resumes it.
    actions().addAction(action, this, isSchedulerPaused());
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// --- scheduled calls ----------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The call-back captures the node without holding a reference, so scheduling does not keep it
    // alive.
    scheduler().scheduleUpdate(this, priority, isSchedulerPaused(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // The node and the key together name the call; unschedule needs the same key.
    scheduler().schedule(this, key, interval, isSchedulerPaused(), std::move(callback));
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    // Affects this node alone; its children keep their own flag and go on running.
    userPaused_ = true;
    applyPauseState();
}

void Node::resumeSchedulerAndActions() {
    // Clearing the flag does not resume the node by itself: applyPauseState asks again whether it
    // is still paused.
    userPaused_ = false;
    applyPauseState();
}

// --- drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    std::size_t i = 0;
    // The list is sorted, so one index serves both loops: with children at -1, 0 and 3, the -1
    // child is drawn, then this node, then 0 and 3. A child's z order counts only among its
    // siblings and against its parent.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

bool Node::isShownWithAncestors() const {
    // Starts with the node itself and ends at the root; one hidden ancestor is enough for false,
    // just as visit skips everything below a hidden node.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace engine
