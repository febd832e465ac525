#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

// Calls a function once; the node it runs on stays alive during the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    void update(float progress) override;

private:
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    std::function<void()> callback_;
};

}  // namespace engine
