#pragma once

#include "engine/input/KeypadHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that can take touches and the back key. Handlers are registered only while
// the layer is in the running scene: enabling while running registers at once, entering a running
// scene registers, leaving unregisters.
class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Registers this layer with the touch dispatcher; by default at priority 0, swallowing.
    virtual void registerWithTouchDispatcher();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Takes no touch unless overridden.
    bool onTouchBegan(const Touch& touch) override;
    void keyBackClicked() override {}

protected:
    Layer() = default;

private:
    void unregisterTouches();
    void registerKeypad();
    void unregisterKeypad();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
