#pragma once

#include <vector>

namespace soundsynth {

enum class Voice { Lead, Arp, Bass, Kick, Snare, Hat };

// One note on the grid of sixteenth notes ("steps").
struct Note {
    Voice voice;
    int startStep;
    int lengthSteps;
    int midi;        // pitch; unused by the drums
    float velocity;  // 0..1
};

struct Score {
    int samplesPerStep = 0;
    int totalSteps = 0;  // whole bars
    bool loops = false;
    float leadDuty = 0.25f;  // pulse width of the lead
    std::vector<Note> notes;
};

}  // namespace soundsynth
