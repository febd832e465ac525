#include "engine/base/SideBySide.h"

#include <thread>
#include <vector>

namespace engine {

namespace {

// A build without threads (a browser without shared memory) and a single core run one by one.
bool runsSideBySide() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return std::thread::hardware_concurrency() > 1;
#endif
}

}  // namespace

void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& work, void (*threadEnd)()) {
    const std::size_t onThreads = runsSideBySide() ? count : 1;
    for (std::size_t i = onThreads; i < count; ++i) work(i);
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < onThreads; ++i) {
        threads.emplace_back([&work, threadEnd, i] {
            work(i);
            if (threadEnd) threadEnd();
        });
    }
    if (count > 0) work(0);
    for (std::thread& thread : threads) thread.join();
}

}  // namespace engine
