#pragma once

#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"

namespace engine {

// The clock the node tree runs on: its nodes' actions and scheduled calls. The tree owns it; the
// Director advances it once a frame.
class SceneClock {
public:
    static SceneClock& get();
    SceneClock(const SceneClock&) = delete;
    SceneClock& operator=(const SceneClock&) = delete;

    ActionManager& actions() { return actionManager_; }
    Scheduler& scheduler() { return scheduler_; }

private:
    SceneClock() = default;
    ActionManager actionManager_;
    Scheduler scheduler_{&actionManager_};
};

}  // namespace engine
