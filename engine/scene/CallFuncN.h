#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

class Node;

// Calls a function once with the node it runs on; the node stays alive during the call.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void update(float progress) override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
    std::function<void(Node*)> callback_;
};

}  // namespace engine
