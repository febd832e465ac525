#pragma once

#include <string>
#include <vector>

#include "tools/sound-synth/SongStyle.h"

namespace soundsynth {

// The stage and title tracks, one style each.
class SongBook {
public:
    static const std::vector<SongStyle>& tracks();
    // nullptr when no track has that name.
    static const SongStyle* find(const std::string& name);
};

}  // namespace soundsynth
