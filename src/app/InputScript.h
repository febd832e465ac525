#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyBindings.h"
#include "engine/platform/PlatformEvent.h"

// Touches and keys to inject on given frames, one event a line:
//   <frame> began|moved|ended <x> <y> <touch id>
//   <frame> key back
//   <frame> key down|up <key name>      (a keyboard key by SDL's name: Space, Return, Left, …)
// Frame 0 is the program's first frame, kLastFrame the last a line may name; x and y are design coordinates;
// '#' starts a comment. The last frame a script, a solution file or the command line may name: about 193 days
// at 60 frames a second, far past any run, and far enough below the limits of the integers that count frames
// that the leads and offsets added to a frame never overflow.
inline constexpr long kLastFrame = 1'000'000'000;

struct ScriptEvent {
    enum class Kind { Began, Moved, Ended, BackKey, KeyDown, KeyUp };
    long frame = 0;
    Kind kind = Kind::Began;
    float x = 0.0f;
    float y = 0.0f;
    int touchId = 0;
    int keyCode = 0;  // KeyDown, KeyUp: the key's SDL scancode
};

struct InputScriptResult {
    std::optional<std::vector<ScriptEvent>> events;  // in frame order (stable within a frame)
    std::string error;                               // "FILE:LINE: reason" when !events
};

InputScriptResult parseInputScript(const std::string& text, const std::string& fileName);
InputScriptResult loadInputScript(const std::string& path);
// Reads a script or solution file into `text`: only a regular file of at most kScriptFileLimit
// bytes. Empty, or the one-line error naming the file and the reason.
std::string readScriptFile(const std::string& path, std::string& text);
// The text form parseInputScript reads back.
std::string formatInputScript(const std::vector<ScriptEvent>& events);
// A KeyDown or KeyUp event as the window reports that key with these bindings.
engine::PlatformEvent keyEventOf(const ScriptEvent& event, const engine::KeyBindings& keys);
