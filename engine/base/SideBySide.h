#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Runs work(0) … work(count − 1), each on a thread of its own where the machine has the cores for it
// (work(0) on the calling thread), else one after another on the calling thread; returns once all
// are done. `threadEnd`, when given, runs last on each extra thread.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& work,
                   void (*threadEnd)() = nullptr);

}  // namespace engine
