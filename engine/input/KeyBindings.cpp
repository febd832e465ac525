/*
 * Translates between keyboard keys and actions through one list of scancodes per action. Two
 * switches split the actions into those with a touch point for the run and those with a menu
 * command, and both meaningOf and conflictOf rely on that split. Key lookups scan the lists each
 * time, so an edited binding takes effect at once.
 */
#include "engine/input/KeyBindings.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

KeyBindings KeyBindings::defaults() {
    // Keys repeat across the two kinds (Space, Up, W) but not within one, so conflictOf finds
    // nothing in this set.
    KeyBindings bindings;
    bindings.of(Action::Jump) = {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_W};
    bindings.of(Action::Kick) = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, SDL_SCANCODE_X};
    bindings.of(Action::Slide) = {SDL_SCANCODE_DOWN, SDL_SCANCODE_S};
    bindings.of(Action::Pause) = {SDL_SCANCODE_P};
    bindings.of(Action::Up) = {SDL_SCANCODE_UP, SDL_SCANCODE_W};
    bindings.of(Action::Down) = {SDL_SCANCODE_DOWN, SDL_SCANCODE_S};
    bindings.of(Action::Left) = {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
    bindings.of(Action::Right) = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
    bindings.of(Action::Press) = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE};
    bindings.of(Action::Back) = {SDL_SCANCODE_ESCAPE};
    return bindings;
}

const char* KeyBindings::nameOf(Action action) {
    // Indexed by the enum's value, so the order must match the declaration of Action.
    static constexpr const char* kNames[kActionCount] = {"jump", "kick", "slide", "pause", "up",
                                                         "down", "left", "right", "press", "back"};
    return kNames[static_cast<std::size_t>(action)];
}

std::optional<int> KeyBindings::keyCodeFromName(const std::string& name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<int>(code);
}

std::string KeyBindings::nameOfKey(int keyCode) {
    // SDL gives an empty string, not null, for a scancode without a name, so building the
    // std::string is sound.
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(keyCode));
}

namespace {

using Action = KeyBindings::Action;

// Having a point here is also what marks an action as one of the run's for conflictOf.
std::optional<Vec2> touchPointOf(Action action) {
    switch (action) {
        case Action::Jump:
            return KeyBindings::kJumpPoint;
        case Action::Kick:
            return KeyBindings::kKickPoint;
        case Action::Slide:
            return KeyBindings::kSlidePoint;
        case Action::Pause:
            return KeyBindings::kPausePoint;
        default:
            return std::nullopt;
    }
}

MenuCommand commandOf(Action action) {
    switch (action) {
        case Action::Up:
            return MenuCommand::Up;
        case Action::Down:
            return MenuCommand::Down;
        case Action::Left:
            return MenuCommand::Left;
        case Action::Right:
            return MenuCommand::Right;
        case Action::Press:
            return MenuCommand::Press;
        case Action::Back:
            return MenuCommand::Back;
        default:
            return MenuCommand::None;
    }
}

}  // namespace

// Walks the actions in enum order and keeps the first hit of each kind. With the defaults, Space
// takes its touch point from Jump and its command from Press; an unbound key comes back as
// nothing.
KeyMeaning KeyBindings::meaningOf(int keyCode) const {
    KeyMeaning meaning;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        if (!binds(action, keyCode)) continue;
        if (!meaning.touchPoint) meaning.touchPoint = touchPointOf(action);
        if (meaning.command == MenuCommand::None) meaning.command = commandOf(action);
    }
    return meaning;
}

bool KeyBindings::binds(Action action, int keyCode) const {
    const std::vector<int>& bound = of(action);
    return std::find(bound.begin(), bound.end(), keyCode) != bound.end();
}

// Reports the first clash, going through the action's keys in list order. If P were added to
// Jump's default keys, asking about Jump would return Pause with P, and asking about Pause would
// return Jump.
std::optional<KeyBindings::Conflict> KeyBindings::conflictOf(Action action) const {
    const bool isRun = touchPointOf(action).has_value();
    for (int code : of(action)) {
        for (std::size_t i = 0; i < kActionCount; ++i) {
            const auto other = static_cast<Action>(i);
            if (other != action && touchPointOf(other).has_value() == isRun && binds(other, code))
                return Conflict{other, code};
        }
    }
    return std::nullopt;
}

}  // namespace engine
