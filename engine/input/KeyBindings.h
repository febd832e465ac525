#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Which keyboard keys do what, as SDL scancode numbers. The run's four actions touch their fixed
// points; the six menu commands move and press a menu's focus. One key may do one of each (Space
// jumps in the run and presses in a menu).
struct KeyBindings {
    enum class Action { Jump, Kick, Slide, Pause, Up, Down, Left, Right, Press, Back };
    static constexpr std::size_t kActionCount = 10;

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
};

}  // namespace engine
