#include "engine/scene/SceneClock.h"

namespace engine {

SceneClock& SceneClock::get() {
    static SceneClock* clock = new SceneClock();  // lives for the process, as the nodes that use it may
    return *clock;
}

}  // namespace engine
