#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/input/MenuCommand.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// What a platform backend reports to the Director. Touches and the back key are delivered at the
// start of the next game frame; the others take effect at once.
struct PlatformEvent {
    enum class Kind {
        Touch,  // phase, touchId, location (design coordinates)
        // A key or pad button went down (phase Began) or up (Ended). In a menu that takes keys it is
        // `command`; elsewhere it is the touch `touchId` at `location` when `hasTouch`, or the back
        // key for a Back command.
        Key,
        BackKey,
        FocusLost,     // the desktop window lost the keyboard focus (followed by Background)
        PointerMoved,  // the mouse moved with no button held: menus hide their key focus
        Background,    // the window was lost (focus lost, minimised)
        Foreground,    // the window came back
        DeviceReset,   // the render device lost its textures
        Redraw,        // the window's picture was lost (uncovered, resized): draw it again as it stands
        Quit,
    };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 location;
    // A touch that began in a bar beside the letterboxed picture; `location` is then the nearest
    // point of the picture's edge (see Touch::inSideBar).
    bool inSideBar = false;
    MenuCommand command = MenuCommand::None;
    bool hasTouch = false;
    InputSource source = InputSource::Pointer;
    // The keyboard key (SDL scancode) of a Key event from the keyboard, bound or not; -1 otherwise.
    int keyCode = -1;

    // A key (or, with InputSource::Pad, a pad button) going down or up.
    static PlatformEvent key(bool down, int touchId, MenuCommand command, std::optional<Vec2> touchPoint,
                             InputSource source = InputSource::Keys, int keyCode = -1) {
        PlatformEvent e;
        e.kind = Kind::Key;
        e.phase = down ? TouchPhase::Began : TouchPhase::Ended;
        e.touchId = touchId;
        e.command = command;
        e.hasTouch = touchPoint.has_value();
        e.location = touchPoint.value_or(Vec2());
        e.source = source;
        e.keyCode = keyCode;
        return e;
    }
};

}  // namespace engine
