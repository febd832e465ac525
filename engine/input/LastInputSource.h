#pragma once

#include "engine/input/MenuCommand.h"

namespace engine {

// Where the player's last input came from, noted by the frame loop as it dispatches each touch, key
// or pad button; read by menus (the focus ring) and by hints (key or pad names).
class LastInputSource {
public:
    static InputSource get() { return source_; }
    static void set(InputSource source) { source_ = source; }

private:
    static inline InputSource source_ = InputSource::Pointer;
};

}  // namespace engine
