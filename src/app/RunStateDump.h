#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}
class gameRun;

// The run's state as the desktop program prints it with --dump-state.
nlohmann::json runStateJson(const gameRun& run);
// The run layer of the running scene, or nullptr on any other screen.
const gameRun* findRunningRun(const engine::Scene* scene);
