#pragma once

#include <vector>

namespace soundsynth {

// The button click: a short snare-like tick (a falling blip over a burst of noise).
class ClickSound {
public:
    static constexpr double kSeconds = 0.2;
    static std::vector<float> render(int sampleRate);
};

}  // namespace soundsynth
