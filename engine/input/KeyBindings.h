#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/MenuCommand.h"

namespace engine {

// What one key does: a command in a menu, and in the run a touch at a fixed design point.
struct KeyMeaning {
    MenuCommand command = MenuCommand::None;
    std::optional<Vec2> touchPoint;
    bool isNothing() const { return command == MenuCommand::None && !touchPoint; }
};

// Which keyboard keys do what, as SDL scancode numbers. The run's four actions touch their fixed
// points; the six menu commands move and press a menu's focus. One key may do one of each (Space
// jumps in the run and presses in a menu).
struct KeyBindings {
    enum class Action { Jump, Kick, Slide, Pause, Up, Down, Left, Right, Press, Back };
    static constexpr std::size_t kActionCount = 10;
    // Design points of the run's key touches, which no button of any screen covers.
    static constexpr Vec2 kJumpPoint{100.0f, 400.0f};
    static constexpr Vec2 kKickPoint{880.0f, 400.0f};
    static constexpr Vec2 kSlidePoint{800.0f, 30.0f};
    static constexpr Vec2 kPausePoint{60.0f, 600.0f};
    static constexpr int kKeyTouchIdBase = 1000;  // a held key's touch id: this + its scancode

    std::array<std::vector<int>, kActionCount> keys;

    static KeyBindings defaults();
    // "jump", "kick", … as the settings file names them.
    static const char* nameOf(Action action);
    // A key by its SDL name ("Space", "Left Shift", "W"); nothing for an unknown name.
    static std::optional<int> keyCodeFromName(const std::string& name);
    static std::string nameOfKey(int keyCode);

    std::vector<int>& of(Action action) { return keys[static_cast<std::size_t>(action)]; }
    const std::vector<int>& of(Action action) const { return keys[static_cast<std::size_t>(action)]; }
    bool binds(Action action, int keyCode) const;
    // Another action of the same kind (the run's four, or the menus' six) that a key of `action`
    // also does, and the key: one key on two run actions would touch two points at once. Across the
    // kinds a key is shared by design (Space jumps and presses).
    struct Conflict {
        Action other;
        int keyCode;
    };
    std::optional<Conflict> conflictOf(Action action) const;
    // The first touch and the first command bound to the key.
    KeyMeaning meaningOf(int keyCode) const;
};

}  // namespace engine
