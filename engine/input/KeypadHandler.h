/*
 * Interface through which KeypadDispatcher reports a back-key press.
 */
#pragma once

namespace engine {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() = 0;
};

}  // namespace engine
