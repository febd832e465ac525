/*
 * Turns one SDL event at a time into zero or more PlatformEvents appended to the caller's list.
 * translate dispatches by event type to a handler per device, and the handlers share four maps of
 * held inputs: a press adds an entry, a release looks it up, and a release with no entry gives no
 * event. Pointer positions pass through the fit of the design area to the window, while keys and
 * pad inputs carry fixed meanings. Losing the window empties the four maps at once, so releases
 * that arrive afterwards are ignored. cursorShownAfter stands apart from this state and needs the
 * list that translate produced for the same event.
 */
#include "engine/platform/sdl/SdlInputTranslator.h"

#include <cstdlib>

namespace engine {

namespace {

// The space in which touch locations are reported, whatever the size of the window.
constexpr Size kDesignSize{960.0f, 640.0f};
// Stick travel (of 32767) that counts as a direction pressed, and the lower one that lets it go
// again, so a stick resting near the threshold does not flutter.
constexpr int kStickPressed = 16000;
// With the two limits, travel of 17000 presses, falling back to 12000 still holds, and 7900 lets
// go.
constexpr int kStickReleased = 8000;
constexpr int kPadSlots = 32;       // touch ids per controller
// Both axes need slots below kPadSlots, or their ids would run into those of the next controller.
constexpr int kStickSlotBase = 24;  // after SDL's buttons: + 0 left/right, + 1 up/down

PlatformEvent touchEvent(TouchPhase phase, int id, Vec2 location) {
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::Touch;
    e.phase = phase;
    e.touchId = id;
    e.location = location;
    return e;
}

PlatformEvent plainEvent(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

// The pad's buttons are not remapped: A jumps and presses, B kicks and goes back, Y presses (the
// auto button in a run), Start goes back (the pause in a run), the d-pad moves the focus and, in the run,
// jumps, kicks and slides.
std::optional<KeyMeaning> padMeaning(Uint8 button) {
    // Each meaning pairs a menu command with an optional touch point in the run. An input with no
    // point acts in menus only, and X, with no command, acts in the run only.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyMeaning{MenuCommand::Press, SdlInputTranslator::kJumpPoint};
        case SDL_CONTROLLER_BUTTON_B:
            return KeyMeaning{MenuCommand::Back, SdlInputTranslator::kKickPoint};
        case SDL_CONTROLLER_BUTTON_X:
            return KeyMeaning{MenuCommand::None, SdlInputTranslator::kKickPoint};
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyMeaning{MenuCommand::Press, std::nullopt};
        case SDL_CONTROLLER_BUTTON_START:
            return KeyMeaning{MenuCommand::Back, std::nullopt};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyMeaning{MenuCommand::Up, SdlInputTranslator::kJumpPoint};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyMeaning{MenuCommand::Down, SdlInputTranslator::kSlidePoint};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyMeaning{MenuCommand::Left, std::nullopt};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyMeaning{MenuCommand::Right, SdlInputTranslator::kKickPoint};
        default:
            // Buttons without a meaning are dropped by onPadButton before they can be held.
            return std::nullopt;
    }
}

// Gives every slot of a controller its own touch id: instance 2 with slot 24 (stick left/right)
// becomes 3000 + 2 × 32 + 24 = 3088. The modulo keeps the ids in a bounded range, since SDL counts
// instance ids upward as pads are plugged in again.
int padTouchId(SDL_JoystickID instance, int slot) {
    return SdlInputTranslator::kGamepadIdBase + (static_cast<int>(instance) % 64) * kPadSlots + slot;
}

}  // namespace

// The map owns the opened controllers, which is also why the class cannot be copied: a second
// owner would close them again.
SdlInputTranslator::~SdlInputTranslator() {
    for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInputTranslator::translate(const SDL_Event& event, Size windowSize, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            onMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, windowSize, out);
            break;
        case SDL_MOUSEMOTION:
            onMouseMotion(event.motion, windowSize, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            onFinger(event.tfinger, event.type, windowSize, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(event.key, event.type == SDL_KEYDOWN, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            onPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            onPadStick(event.caxis, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL puts a device index in `which`, but for a removed one an
            // instance id, so the two handlers take different arguments.
            onPadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            onPadRemoved(event.cdevice.which, out);
            break;
        case SDL_WINDOWEVENT:
            onWindow(event.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The held inputs go before the event is queued; a button or finger let go while the
            // app is away may never be reported, and would otherwise stay held.
            releaseAll();
            out.push_back(plainEvent(PlatformEvent::Kind::Background));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(plainEvent(PlatformEvent::Kind::Foreground));
            break;
        // Either reset means that the renderer lost contents it held, so both are passed on as one
        // kind.
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            out.push_back(plainEvent(PlatformEvent::Kind::DeviceReset));
            break;
        case SDL_QUIT:
            out.push_back(plainEvent(PlatformEvent::Kind::Quit));
            break;
        default:
            break;
    }
}

// Sends no events itself. An input still physically down has to be pressed again to count, except
// that a stick still pushed counts as a new press at its next motion event.
void SdlInputTranslator::releaseAll() {
    heldKeys_.clear();
    heldButtons_.clear();
    fingers_.clear();
    heldPads_.clear();
}

// --- pointer ------------------------------------------------------------------------------------

ViewFit SdlInputTranslator::fitFor(Size windowSize) const {
    // The fit works in pixels while SDL reports window coordinates: an 800 × 600 window at density
    // 2 is fitted as a surface of 1600 × 1200. Points must be scaled by the same density before
    // they are given to the fit.
    return fitDesignToSurface(kDesignSize,
                              Size(windowSize.width * pixelsPerPoint_, windowSize.height * pixelsPerPoint_),
                              scaleMode_);
}

// For moves and releases, which belong to a touch already begun and so must yield a location even
// when the pointer has left the picture. An empty window has nothing to fit and gives the default
// point.
Vec2 SdlInputTranslator::toDesignClamped(float x, float y, Size windowSize) const {
    if (windowSize.width <= 0.0f || windowSize.height <= 0.0f) return {};
    return fitFor(windowSize).surfaceToDesignClamped(Vec2(x * pixelsPerPoint_, y * pixelsPerPoint_));
}

// Unlike toDesignClamped, this can refuse the point. The callers record an input as held only when
// it returns an event, so a refused press has no later moves or release either.
std::optional<PlatformEvent> SdlInputTranslator::beganAt(int id, float x, float y, Size windowSize) const {
    if (windowSize.width <= 0.0f || windowSize.height <= 0.0f) return std::nullopt;
    const ViewFit fit = fitFor(windowSize);
    const Vec2 point(x * pixelsPerPoint_, y * pixelsPerPoint_);
    // The picture is tried first; only a point outside it is looked for in the side bars.
    if (std::optional<Vec2> location = fit.surfaceToDesign(point))
        return touchEvent(TouchPhase::Began, id, *location);
    std::optional<Vec2> edge = fit.sideBarToDesign(point);
    if (!edge) return std::nullopt;  // above or below the picture
    PlatformEvent began = touchEvent(TouchPhase::Began, id, *edge);
    began.inSideBar = true;
    return began;
}

void SdlInputTranslator::onMouseButton(const SDL_MouseButtonEvent& button, bool down, Size windowSize,
                                       std::vector<PlatformEvent>& out) {
    if (button.which == SDL_TOUCH_MOUSEID) return;  // the finger itself is delivered
    // SDL numbers buttons from 1, so the left button gets id 1 and the right one, button 3, gets
    // id 3.
    const int id = kMouseIdBase + button.button - 1;
    const float x = static_cast<float>(button.x), y = static_cast<float>(button.y);
    // A second press without a release between, or a release of a button that is not held, changes
    // nothing.
    const bool held = heldButtons_.count(button.button) > 0;
    if (down && !held) {
        const std::optional<PlatformEvent> began = beganAt(id, x, y, windowSize);
        if (!began) return;  // in a bar above or below the picture
        // The location is kept so that onMouseMotion can tell whether the next move changes
        // anything.
        heldButtons_[button.button] = began->location;
        out.push_back(*began);
    } else if (!down && held) {
        heldButtons_.erase(button.button);
        // The end is sent even when the button is let go outside the picture, so a touch that
        // began does not stay open.
        out.push_back(touchEvent(TouchPhase::Ended, id, toDesignClamped(x, y, windowSize)));
    }
}

// With no button held a move only says that the mouse is in use.
void SdlInputTranslator::onMouseMotion(const SDL_MouseMotionEvent& motion, Size windowSize,
                                       std::vector<PlatformEvent>& out) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    if (heldButtons_.empty()) {
        out.push_back(plainEvent(PlatformEvent::Kind::PointerMoved));
        return;
    }
    const Vec2 location =
        toDesignClamped(static_cast<float>(motion.x), static_cast<float>(motion.y), windowSize);
    // One mouse moves every held button's touch, so with two buttons down a single motion gives
    // two Moved events.
    for (auto& [button, last] : heldButtons_) {
        // Different mouse positions can clamp to the same design point, for instance while
        // dragging beyond the edge; these repeats are left out.
        if (last == location) continue;
        last = location;
        out.push_back(touchEvent(TouchPhase::Moved, kMouseIdBase + button - 1, location));
    }
}

void SdlInputTranslator::onFinger(const SDL_TouchFingerEvent& finger, Uint32 type, Size windowSize,
                                  std::vector<PlatformEvent>& out) {
    // The mouse handlers already deliver that press, which would otherwise count twice.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // a touch synthesised from the mouse
    // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide is 400.
    const float x = finger.x * windowSize.width, y = finger.y * windowSize.height;
    auto held = fingers_.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (held != fingers_.end()) return;
        // Takes the lowest free id, as SDL's finger ids can be any large number. With 100 and 101
        // held, lifting the first finger frees 100 for the next one.
        int id = kFingerIdBase;
        while (fingerIdTaken(id)) ++id;
        const std::optional<PlatformEvent> began = beganAt(id, x, y, windowSize);
        if (!began) return;  // in a bar above or below the picture
        fingers_[finger.fingerId] = id;
        out.push_back(*began);
        return;
    }
    if (held == fingers_.end()) return;
    // Copied out because erasing the entry below invalidates the iterator.
    const int id = held->second;
    const Vec2 location = toDesignClamped(x, y, windowSize);
    if (type == SDL_FINGERUP) {
        fingers_.erase(held);
        out.push_back(touchEvent(TouchPhase::Ended, id, location));
    } else {
        out.push_back(touchEvent(TouchPhase::Moved, id, location));
    }
}

bool SdlInputTranslator::fingerIdTaken(int id) const {
    for (const auto& [finger, taken] : fingers_) {
        if (taken == id) return true;
    }
    return false;
}

// --- keys ---------------------------------------------------------------------------------------

// Android's back key stays the back key itself, so that its popups stack as on the phone.
void SdlInputTranslator::onKey(const SDL_KeyboardEvent& key, bool down, std::vector<PlatformEvent>& out) {
    // SDL repeats a key that is held down; only the first press counts.
    if (key.repeat) return;
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_AC_BACK) {
        // Sent on the press alone and never recorded as held, so the release needs no handling.
        if (down) out.push_back(plainEvent(PlatformEvent::Kind::BackKey));
        return;
    }
    const int id = kKeyIdBase + static_cast<int>(code);
    auto held = heldKeys_.find(code);
    if (down && held == heldKeys_.end()) {
        const KeyMeaning meaning = bindings_.meaningOf(code);
        // A key of no game action still goes down, for a screen waiting for a key to bind; it holds
        // nothing, so its release is no event.
        if (!meaning.isNothing()) heldKeys_[code] = meaning;
        out.push_back(
            PlatformEvent::key(true, id, meaning.command, meaning.touchPoint, InputSource::Keys, code));
    } else if (!down && held != heldKeys_.end()) {
        // The release uses the meaning stored at the press, not the current bindings, so rebinding
        // a key while it is down still ends the touch that it began.
        const KeyMeaning meaning = held->second;
        heldKeys_.erase(held);
        out.push_back(
            PlatformEvent::key(false, id, meaning.command, meaning.touchPoint, InputSource::Keys, code));
    }
}

// --- gamepads -----------------------------------------------------------------------------------

void SdlInputTranslator::onPadButton(const SDL_ControllerButtonEvent& button, bool down,
                                     std::vector<PlatformEvent>& out) {
    // The same lookup serves press and release; for a release padInput goes by the meaning it
    // stored.
    const std::optional<KeyMeaning> meaning = padMeaning(button.button);
    if (!meaning) return;
    padInput(button.which, button.button, down, *meaning, out);
}

// The left stick moves a menu's focus like the d-pad; it touches nothing in the run.
void SdlInputTranslator::onPadStick(const SDL_ControllerAxisEvent& axis, std::vector<PlatformEvent>& out) {
    const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    // The right stick and the triggers also arrive as axis events and are ignored here.
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const int slot = kStickSlotBase + (horizontal ? 0 : 1);
    const bool held = heldPads_.count(padTouchId(axis.which, slot)) > 0;
    // Widened to int before taking the absolute value, since the lowest axis value, -32768, has no
    // positive counterpart in 16 bits.
    const int travel = std::abs(static_cast<int>(axis.value));
    if (!held && travel >= kStickPressed) {
        const bool positive = axis.value > 0;  // right, and down (SDL's y grows downward)
        const MenuCommand command = horizontal ? (positive ? MenuCommand::Right : MenuCommand::Left)
                                               : (positive ? MenuCommand::Down : MenuCommand::Up);
        padInput(axis.which, slot, true, KeyMeaning{command, std::nullopt}, out);
    } else if (held && travel <= kStickReleased) {
        // The empty meaning is never read: padInput takes the direction to release from the held
        // entry.
        padInput(axis.which, slot, false, KeyMeaning{}, out);
    }
}

// Shared by buttons and stick directions. An axis sends many events while the stick moves, but
// only a change between held and not held gives a Key event.
void SdlInputTranslator::padInput(SDL_JoystickID instance, int slot, bool down, KeyMeaning meaning,
                                  std::vector<PlatformEvent>& out) {
    const int id = padTouchId(instance, slot);
    auto held = heldPads_.find(id);
    if (down && held == heldPads_.end()) {
        heldPads_[id] = HeldPadInput{instance, meaning};
        out.push_back(PlatformEvent::key(true, id, meaning.command, meaning.touchPoint, InputSource::Pad));
    } else if (!down && held != heldPads_.end()) {
        const KeyMeaning was = held->second.meaning;
        heldPads_.erase(held);
        out.push_back(PlatformEvent::key(false, id, was.command, was.touchPoint, InputSource::Pad));
    }
}

void SdlInputTranslator::onPadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL may announce a controller that is already open. Opening it again only adds a reference
    // to the same controller, so that reference is given back and the first one kept.
    if (pads_.count(instance)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[instance] = pad;
}

void SdlInputTranslator::onPadRemoved(SDL_JoystickID instance, std::vector<PlatformEvent>& out) {
    // A pad pulled out sends no releases of its own, so its held inputs are dropped here. Erasing
    // returns the next entry, which keeps the loop valid.
    for (auto it = heldPads_.begin(); it != heldPads_.end();) {
        if (it->second.pad != instance) {
            ++it;
            continue;
        }
        // Cancelled rather than Ended, so that the loss of the pad is not taken for a deliberate
        // release. Inputs that were only menu commands had no touch to cancel and go without an
        // event.
        if (it->second.meaning.touchPoint) out.push_back(touchEvent(TouchPhase::Cancelled, it->first, {}));
        it = heldPads_.erase(it);
    }
    auto pad = pads_.find(instance);
    // A device that was never opened as a controller has nothing to close.
    if (pad == pads_.end()) return;
    SDL_GameControllerClose(pad->second);
    pads_.erase(pad);
}

// --- the window ---------------------------------------------------------------------------------

void SdlInputTranslator::onWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimizing can raise several of these events in a row; clearing again is harmless,
            // but FocusLost and Background are sent each time.
            releaseAll();
            out.push_back(plainEvent(PlatformEvent::Kind::FocusLost));
            out.push_back(plainEvent(PlatformEvent::Kind::Background));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back(plainEvent(PlatformEvent::Kind::Foreground));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        // A newly exposed or resized window needs its picture drawn again even if nothing in the
        // game changed.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back(plainEvent(PlatformEvent::Kind::Redraw));
            break;
        default:
            break;
    }
}

std::optional<bool> cursorShownAfter(const SDL_Event& event, std::span<const PlatformEvent> meaning) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // A touch also makes SDL move its mouse, which must not bring the cursor up under the
            // finger.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return true;
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            return false;
        case SDL_CONTROLLERAXISMOTION:  // only a stick pushed far enough to count as a direction
            // The raw axis value is not judged again here: a Key event that began shows that
            // onPadStick counted the push as a direction. Small drift, and a stick returning to
            // rest, leave the cursor as it was.
            for (const PlatformEvent& e : meaning) {
                if (e.kind == PlatformEvent::Kind::Key && e.phase == TouchPhase::Began) return false;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
