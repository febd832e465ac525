#pragma once

#include "engine/input/Touch.h"

namespace engine {

// A targeted touch handler: it claims a touch by answering true when it begins, and then receives
// that touch's moves and its end or cancel.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& /*touch*/) {}
    virtual void onTouchEnded(const Touch& /*touch*/) {}
    virtual void onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }
    // Whether touches that began in a bar beside the picture are offered to it (not to buttons and
    // popups, whose places the bars are not).
    virtual bool takesSideBarTouches() const { return false; }
};

}  // namespace engine
