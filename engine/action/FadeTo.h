#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// Changes the node's opacity from its value at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(ActionTarget* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void setStart(std::uint8_t opacity) { start_ = opacity; }

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

}  // namespace engine
