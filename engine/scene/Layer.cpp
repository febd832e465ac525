/*
 * Keeps the layer's dispatcher registrations in step with two stored flags and the running state.
 * The setters record the flag and reach a dispatcher only while the layer runs; otherwise onEnter
 * reads the flags when the layer enters.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/DesignSize.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(designSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // The early return keeps a repeated call from registering the layer twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches();
    }
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, true, this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerKeypad();
    } else {
        unregisterKeypad();
    }
}

void Layer::onEnter() {
    Node::onEnter();
    // Node::onEnter has already entered the children, so a child that registers itself in its
    // onEnter does so before this layer.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) registerKeypad();
}

void Layer::onExit() {
    // The flags stay set, so the layer registers again if it re-enters.
    if (touchEnabled_) unregisterTouches();
    if (keypadEnabled_) unregisterKeypad();
    Node::onExit();
}

bool Layer::onTouchBegan(const Touch& /*touch*/) {
    return false;
}

void Layer::unregisterTouches() {
    TouchDispatcher::getInstance()->removeDelegate(this);
}

void Layer::registerKeypad() {
    KeypadDispatcher::getInstance()->addDelegate(this, this);
}

void Layer::unregisterKeypad() {
    KeypadDispatcher::getInstance()->removeDelegate(this);
}

}  // namespace engine
