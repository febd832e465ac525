#include "engine/platform/sdl/SdlInputTranslator.h"

#include <optional>

namespace engine {

namespace {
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

Vec2 windowToDesign(float x, float y, Size windowSize) {
    if (windowSize.width <= 0.0f || windowSize.height <= 0.0f) return {};
    return {x / windowSize.width * 960.0f, 640.0f - y / windowSize.height * 640.0f};
}

std::optional<Vec2> keyPoint(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return SdlInputTranslator::kJumpPoint;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_X:
            return SdlInputTranslator::kKickPoint;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return SdlInputTranslator::kSlidePoint;
        case SDL_SCANCODE_P:
            return SdlInputTranslator::kPausePoint;
        default:
            return std::nullopt;
    }
}

std::optional<Vec2> padPoint(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return SdlInputTranslator::kJumpPoint;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_X:
            return SdlInputTranslator::kKickPoint;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return SdlInputTranslator::kSlidePoint;
        default:
            return std::nullopt;
    }
}

int padTouchId(SDL_JoystickID instance, Uint8 button) {
    return SdlInputTranslator::kGamepadIdBase + (static_cast<int>(instance) % 64) * 32 + button;
}
}  // namespace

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
            onFinger(event.tfinger, event.type, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(event.key, event.type == SDL_KEYDOWN, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            onPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            onPadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            onPadRemoved(event.cdevice.which, out);
            break;
        case SDL_WINDOWEVENT:
            onWindow(event.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            out.push_back(plainEvent(PlatformEvent::Kind::Background));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(plainEvent(PlatformEvent::Kind::Foreground));
            break;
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

void SdlInputTranslator::releaseAll() {
    heldKeys_.clear();
    heldButtons_.clear();
    fingers_.clear();
    heldPads_.clear();
}

void SdlInputTranslator::onMouseButton(const SDL_MouseButtonEvent& button, bool down, Size windowSize,
                                       std::vector<PlatformEvent>& out) {
    if (button.which == SDL_TOUCH_MOUSEID) return;  // the finger itself is delivered
    const int id = kMouseIdBase + button.button - 1;
    const Vec2 location =
        windowToDesign(static_cast<float>(button.x), static_cast<float>(button.y), windowSize);
    const bool held = heldButtons_.count(button.button) > 0;
    if (down && !held) {
        heldButtons_[button.button] = location;
        out.push_back(touchEvent(TouchPhase::Began, id, location));
    } else if (!down && held) {
        heldButtons_.erase(button.button);
        out.push_back(touchEvent(TouchPhase::Ended, id, location));
    }
}

void SdlInputTranslator::onMouseMotion(const SDL_MouseMotionEvent& motion, Size windowSize,
                                       std::vector<PlatformEvent>& out) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 location =
        windowToDesign(static_cast<float>(motion.x), static_cast<float>(motion.y), windowSize);
    for (auto& [button, last] : heldButtons_) {
        if (last == location) continue;
        last = location;
        out.push_back(touchEvent(TouchPhase::Moved, kMouseIdBase + button - 1, location));
    }
}

void SdlInputTranslator::onFinger(const SDL_TouchFingerEvent& finger, Uint32 type,
                                  std::vector<PlatformEvent>& out) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // a touch synthesised from the mouse
    const Vec2 location{finger.x * 960.0f, (1.0f - finger.y) * 640.0f};
    auto held = fingers_.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (held != fingers_.end()) return;
        int id = kFingerIdBase;
        while (fingerIdTaken(id)) ++id;
        fingers_[finger.fingerId] = id;
        out.push_back(touchEvent(TouchPhase::Began, id, location));
        return;
    }
    if (held == fingers_.end()) return;
    const int id = held->second;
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

void SdlInputTranslator::onKey(const SDL_KeyboardEvent& key, bool down, std::vector<PlatformEvent>& out) {
    if (key.repeat) return;
    const SDL_Scancode code = key.keysym.scancode;
    if (down && (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)) {
        out.push_back(plainEvent(PlatformEvent::Kind::BackKey));
        return;
    }
    const std::optional<Vec2> point = keyPoint(code);
    if (!point) return;
    auto held = heldKeys_.find(code);
    const int id = kKeyIdBase + static_cast<int>(code);
    if (down && held == heldKeys_.end()) {
        heldKeys_[code] = id;
        out.push_back(touchEvent(TouchPhase::Began, id, *point));
    } else if (!down && held != heldKeys_.end()) {
        heldKeys_.erase(held);
        out.push_back(touchEvent(TouchPhase::Ended, id, *point));
    }
}

void SdlInputTranslator::onPadButton(const SDL_ControllerButtonEvent& button, bool down,
                                     std::vector<PlatformEvent>& out) {
    if (down && button.button == SDL_CONTROLLER_BUTTON_START) {
        out.push_back(plainEvent(PlatformEvent::Kind::BackKey));
        return;
    }
    const std::optional<Vec2> point = padPoint(button.button);
    if (!point) return;
    const int id = padTouchId(button.which, button.button);
    const bool held = heldPads_.count(id) > 0;
    if (down && !held) {
        heldPads_[id] = button.which;
        out.push_back(touchEvent(TouchPhase::Began, id, *point));
    } else if (!down && held) {
        heldPads_.erase(id);
        out.push_back(touchEvent(TouchPhase::Ended, id, *point));
    }
}

void SdlInputTranslator::onPadAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(instance)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[instance] = pad;
}

void SdlInputTranslator::onPadRemoved(SDL_JoystickID instance, std::vector<PlatformEvent>& out) {
    for (auto it = heldPads_.begin(); it != heldPads_.end();) {
        if (it->second != instance) {
            ++it;
            continue;
        }
        out.push_back(touchEvent(TouchPhase::Cancelled, it->first, {}));
        it = heldPads_.erase(it);
    }
    auto pad = pads_.find(instance);
    if (pad == pads_.end()) return;
    SDL_GameControllerClose(pad->second);
    pads_.erase(pad);
}

void SdlInputTranslator::onWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            releaseAll();
            out.push_back(plainEvent(PlatformEvent::Kind::Background));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back(plainEvent(PlatformEvent::Kind::Foreground));
            break;
        default:
            break;
    }
}

}  // namespace engine
