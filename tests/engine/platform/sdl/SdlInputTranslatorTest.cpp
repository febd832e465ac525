/*
 * Feeds hand-made SDL events to an SdlInputTranslator and checks the platform events that come
 * out. Keys, mouse buttons, fingers and pad buttons become touches in design coordinates, menu
 * commands or both, while window and device events become notices such as Background or Redraw.
 * The translator remembers what is held from one event to the next, so the order of the events
 * within a test matters: a release or a motion means something only after its press. Most tests go
 * through a fixture that stretches the design area over a fixed window; the letterbox test drives
 * translators of its own.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlInputTranslator.h"
#include "support/CaseName.h"

namespace {

using engine::MenuCommand;
using engine::PlatformEvent;
using engine::ScaleMode;
using engine::SdlInputTranslator;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using Kind = PlatformEvent::Kind;

// Stretched to this window, one design unit is 2 pixels wide and 1.6875 pixels high, so pixel
// (960, 540) is design (480, 320).
constexpr Size kWindow{1920.0f, 1080.0f};  // any window: the mapping tests stretch the design area over it

// Only the scancode is filled in and the key symbol stays zero, so these tests hold only while
// keys are told apart by their place on the keyboard.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Positions are window pixels, y down. The default `which` stands for a real mouse;
// SDL_TOUCH_MOUSEID marks an event SDL made from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels. The device must differ
// from SDL_MOUSE_TOUCHID, or the event counts as one made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 0;
    e.cbutton.button = button;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInput : public ::testing::Test {
protected:
    // Letterbox is the translator's default and would leave 150 pixel bars at both sides of this
    // window, so the expected points would no longer be plain ratios.
    SdlInput() { translator_.setScaleMode(ScaleMode::Stretch); }
    // Each call returns only what this one event produced, but the translator keeps its held
    // inputs, so a press in one call affects the calls after it.
    std::vector<PlatformEvent> feed(const SDL_Event& event) {
        std::vector<PlatformEvent> out;
        translator_.translate(event, kWindow, out);
        return out;
    }
    // Returns void because ASSERT_EQ needs it. A failed assert leaves only this helper, not the
    // calling test, which runs on.
    static void expectTouch(const std::vector<PlatformEvent>& out, TouchPhase phase, int id, Vec2 at) {
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, Kind::Touch);
        EXPECT_EQ(out[0].phase, phase);
        EXPECT_EQ(out[0].touchId, id);
        EXPECT_NEAR(out[0].location.x, at.x, 1e-3f);
        EXPECT_NEAR(out[0].location.y, at.y, 1e-3f);
    }
    // A key or pad event that is the touch `id` at `at` where no menu takes keys.
    static void expectKeyTouch(const std::vector<PlatformEvent>& out, TouchPhase phase, int id, Vec2 at,
                               engine::InputSource source = engine::InputSource::Keys) {
        // Guards the out[0] reads below: an ignored key gives an empty list.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, Kind::Key);
        EXPECT_EQ(out[0].phase, phase);
        EXPECT_EQ(out[0].touchId, id);
        EXPECT_TRUE(out[0].hasTouch);
        EXPECT_EQ(out[0].source, source) << "keys and pad buttons are told apart, for the hints";
        EXPECT_NEAR(out[0].location.x, at.x, 1e-3f);
        EXPECT_NEAR(out[0].location.y, at.y, 1e-3f);
    }
    SdlInputTranslator translator_;
};

// `point` is in design coordinates, y up, whatever the size of the window.
struct KeyCase {
    SDL_Scancode code;
    Vec2 point;
};

// GoogleTest finds this by argument type and uses it to describe the case in a failure, in place
// of the raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << SDL_GetScancodeName(c.code) << " key at (" << c.point.x << ", " << c.point.y << ")";
}

class SdlKeyPoints : public SdlInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyPoints, HeldKeyIsATouchAtItsFixedPoint) {
    const KeyCase& c = GetParam();
    // The id follows from the scancode alone, so the release finds the same touch as the press
    // without any lookup by position.
    const int id = SdlInputTranslator::kKeyIdBase + c.code;
    expectKeyTouch(feed(key(SDL_KEYDOWN, c.code)), TouchPhase::Began, id, c.point);
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, c.code, 1)).empty());  // repeats are ignored
    expectKeyTouch(feed(key(SDL_KEYUP, c.code)), TouchPhase::Ended, id, c.point);
}

// Several keys share a point because they do the same thing in the game: Space, Up and W all touch
// (100, 400). Test names must be unique within the suite, so a key can be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyPoints,
    ::testing::Values(KeyCase{SDL_SCANCODE_SPACE, {100, 400}}, KeyCase{SDL_SCANCODE_UP, {100, 400}},
                      KeyCase{SDL_SCANCODE_W, {100, 400}}, KeyCase{SDL_SCANCODE_RIGHT, {880, 400}},
                      KeyCase{SDL_SCANCODE_D, {880, 400}}, KeyCase{SDL_SCANCODE_X, {880, 400}},
                      KeyCase{SDL_SCANCODE_DOWN, {800, 30}}, KeyCase{SDL_SCANCODE_S, {800, 30}},
                      KeyCase{SDL_SCANCODE_P, {60, 600}}),
    [](const auto& info) { return support::caseName(SDL_GetScancodeName(info.param.code)); });

// Both keys touch the same point, so only their ids keep them apart; with a shared id, letting one
// go would end the other's touch. The last press has no repeat flag and is still dropped, because
// the held state is checked as well.
TEST_F(SdlInput, TwoHeldKeysStayTwoTouches) {
    auto jump = feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    auto alsoJump = feed(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    ASSERT_EQ(jump.size(), 1u);
    ASSERT_EQ(alsoJump.size(), 1u);
    EXPECT_NE(jump[0].touchId, alsoJump[0].touchId);
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)).empty());  // already down
}

// A key of no game action touches nothing and commands nothing; it goes down all the same, named,
// for a screen waiting for a key to bind, and holds nothing.
TEST_F(SdlInput, AKeyOfNoActionGoesDownNamedAndHoldsNothing) {
    auto down = feed(key(SDL_KEYDOWN, SDL_SCANCODE_Q));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::Key);
    EXPECT_EQ(down[0].command, engine::MenuCommand::None);
    EXPECT_FALSE(down[0].hasTouch);
    EXPECT_EQ(down[0].keyCode, SDL_SCANCODE_Q);
    // Nothing was held, so there is no touch to end and the release is silent.
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDL_SCANCODE_Q)).empty());
    auto bound = feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].keyCode, SDL_SCANCODE_SPACE) << "a game key is named too";
}

// This key has an event kind of its own, unlike Escape, which arrives as a Key with the Back
// command. It acts on the press alone: repeats and the release give nothing.
TEST_F(SdlInput, AndroidBackIsTheBackKey) {
    auto out = feed(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::BackKey);
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1)).empty());
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDL_SCANCODE_AC_BACK)).empty());
}

TEST_F(SdlInput, EscapeIsTheMenusBackAndTouchesNothing) {
    auto out = feed(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Key);
    EXPECT_EQ(out[0].command, MenuCommand::Back);
    EXPECT_FALSE(out[0].hasTouch);
    EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1)).empty());
}

// Two keys may stand for one command, so the test is named after the key and not after the
// command.
struct CommandCase {
    const char* name;
    SDL_Scancode code;
    MenuCommand command;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name << " key";
}

class SdlKeyCommands : public SdlInput, public ::testing::WithParamInterface<CommandCase> {};

// Looks at the command only. The same event can carry a touch too: Up is MenuCommand::Up and also
// the touch at (100, 400), and whoever receives it picks the one that applies.
TEST_P(SdlKeyCommands, KeyIsItsMenuCommand) {
    auto out = feed(key(SDL_KEYDOWN, GetParam().code));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].command, GetParam().command);
}

// P is listed with None because it is a game key that touches a point and yet means nothing to a
// menu.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyCommands,
                         ::testing::Values(CommandCase{"Up", SDL_SCANCODE_UP, MenuCommand::Up},
                                           CommandCase{"W", SDL_SCANCODE_W, MenuCommand::Up},
                                           CommandCase{"Down", SDL_SCANCODE_DOWN, MenuCommand::Down},
                                           CommandCase{"Left", SDL_SCANCODE_LEFT, MenuCommand::Left},
                                           CommandCase{"A", SDL_SCANCODE_A, MenuCommand::Left},
                                           CommandCase{"Right", SDL_SCANCODE_RIGHT, MenuCommand::Right},
                                           CommandCase{"Enter", SDL_SCANCODE_RETURN, MenuCommand::Press},
                                           CommandCase{"Space", SDL_SCANCODE_SPACE, MenuCommand::Press},
                                           CommandCase{"P", SDL_SCANCODE_P, MenuCommand::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlInput, RemappedKeysTakeTheirNewMeaning) {
    engine::KeyBindings keys = engine::KeyBindings::defaults();
    // The assignment replaces the action's whole key list, so the default keys for it stop
    // jumping; adding J beside them would need the old entries kept.
    keys.of(engine::KeyBindings::Action::Jump) = {SDL_SCANCODE_J};
    translator_.setKeyBindings(keys);
    expectKeyTouch(feed(key(SDL_KEYDOWN, SDL_SCANCODE_J)), TouchPhase::Began,
                   SdlInputTranslator::kKeyIdBase + SDL_SCANCODE_J, SdlInputTranslator::kJumpPoint);
    auto space = feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));  // still presses in a menu, jumps no more
    ASSERT_EQ(space.size(), 1u);
    EXPECT_FALSE(space[0].hasTouch);
    EXPECT_EQ(space[0].command, MenuCommand::Press);
}

// A mouse touch takes SDL's button number as its id, 1 for left and 3 for right, so two buttons
// can be held at once as separate touches.
TEST_F(SdlInput, MouseButtonsAreTouchesInStretchedDesignCoordinates) {
    expectTouch(feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 540)), TouchPhase::Began, 1,
                {480, 320});
    SDL_Event motion{};
    // Motion names no button, so the translator has to know which one is held; here that is the
    // left one, and its touch moves.
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = 0;
    expectTouch(feed(motion), TouchPhase::Moved, 1, {0, 640});
    // The window's far corner still counts as inside the picture: (1920, 1080) becomes design
    // (960, 0).
    expectTouch(feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1920, 1080)), TouchPhase::Began, 3,
                {960, 0});
    expectTouch(feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0)), TouchPhase::Ended, 1, {0, 640});
    // The touch ended with the release before, so a second one finds nothing held.
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0)).empty());
}

// Presses beside the picture are touches at its nearest edge, marked as in a side bar (only the run
// takes them); presses above or below it are nothing.
TEST(SdlInputLetterbox, PressesInASideBarAreMarkedEdgeTouchesAndHeldTouchesEndAtTheEdge) {
    SdlInputTranslator translator;         // letterbox by default
    constexpr Size wide{1200.0f, 500.0f};  // a 750 × 500 picture between two 225 px bars
    std::vector<PlatformEvent> out;
    // The picture spans x 225 to 975. The mouse at 100 is left of it and lands on design x 0; the
    // finger at 0.99 x 1200 = 1188 is right of it and lands on 960. Both keep their height: 250 of
    // 500 pixels is design y 320.
    translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 250), wide, out);
    translator.translate(finger(SDL_FINGERDOWN, 5, 0.99f, 0.5f), wide, out);
    // translate appends to the list and does not empty it, so two calls leave two events; the
    // clears between the steps keep the later counts right.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].inSideBar);
    EXPECT_NEAR(out[0].location.x, 0.0f, 1e-3f);
    EXPECT_NEAR(out[0].location.y, 320.0f, 1e-3f);
    EXPECT_TRUE(out[1].inSideBar);
    EXPECT_NEAR(out[1].location.x, 960.0f, 1e-3f);
    EXPECT_EQ(translator.heldCount(), 2u);
    out.clear();
    // Lets both touches go so that the left button can be pressed afresh further down; a button
    // still held would not begin a new touch.
    translator.translate(finger(SDL_FINGERUP, 5, 0.99f, 0.5f), wide, out);
    translator.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 250), wide, out);
    out.clear();

    SdlInputTranslator upright;
    constexpr Size tall{500.0f, 1200.0f};  // bars above and below the picture
    // The picture is about 333 pixels high and starts near y 433, so y 50 is in the upper bar.
    // Such a press is not remembered either, which the held count shows.
    upright.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 250, 50), tall, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(upright.heldCount(), 0u);

    translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 250), wide, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].inSideBar);
    EXPECT_NEAR(out[0].location.x, 480.0f, 1e-3f);
    EXPECT_NEAR(out[0].location.y, 320.0f, 1e-3f);
    out.clear();
    // A touch that began in the picture must end wherever the button comes up, or it would stay
    // held for good. The release at 1150 is past the picture's edge at 975, so it is placed at
    // design x 960.
    translator.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1150, 250), wide, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].phase, TouchPhase::Ended);
    EXPECT_NEAR(out[0].location.x, 960.0f, 1e-3f);
}

// SDL can send a finger's press a second time as a mouse event, and a mouse press as a finger
// event. Taking both would make two touches of one press.
TEST_F(SdlInput, EventsSynthesisedBetweenMouseAndFingersAreDropped) {
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
}

TEST_F(SdlInput, EachFingerIsItsOwnTouch) {
    auto first = feed(finger(SDL_FINGERDOWN, 11, 0.25f, 0.75f));
    // The id is not built from SDL's finger id 11: the first finger down gets the base itself. The
    // place is 0.25 x 960 = 240 across and 640 - 0.75 x 640 = 160 up.
    expectTouch(first, TouchPhase::Began, SdlInputTranslator::kFingerIdBase, {240, 160});
    auto second = feed(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].touchId, first[0].touchId);
    expectTouch(feed(finger(SDL_FINGERMOTION, 11, 0.5f, 0.0f)), TouchPhase::Moved, first[0].touchId,
                {480, 640});
    expectTouch(feed(finger(SDL_FINGERUP, 11, 0.5f, 0.0f)), TouchPhase::Ended, first[0].touchId, {480, 640});
    // Once lifted, finger 11 is forgotten, so a late motion must not bring its touch back.
    EXPECT_TRUE(feed(finger(SDL_FINGERMOTION, 11, 0.1f, 0.1f)).empty());
}

struct PadCase {
    Uint8 button;
    Vec2 point;
};

void PrintTo(const PadCase& c, std::ostream* out) {
    *out << "pad button "
         << SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button)) << " at ("
         << c.point.x << ", " << c.point.y << ")";
}

class SdlPadPoints : public SdlInput, public ::testing::WithParamInterface<PadCase> {};

// The id is read from the press, not worked out, so what counts is that the release carries the
// same one.
TEST_P(SdlPadPoints, GamepadButtonIsATouchAtItsPoint) {
    auto down = feed(padButton(SDL_CONTROLLERBUTTONDOWN, GetParam().button));
    ASSERT_EQ(down.size(), 1u);
    expectKeyTouch(down, TouchPhase::Began, down[0].touchId, GetParam().point, engine::InputSource::Pad);
    expectKeyTouch(feed(padButton(SDL_CONTROLLERBUTTONUP, GetParam().button)), TouchPhase::Ended,
                   down[0].touchId, GetParam().point, engine::InputSource::Pad);
}

// B and X share a point just as the Right, D and X keys do. B is also a menu's Back, which the
// next test checks.
INSTANTIATE_TEST_SUITE_P(Buttons, SdlPadPoints,
                         ::testing::Values(PadCase{SDL_CONTROLLER_BUTTON_A, {100, 400}},
                                           PadCase{SDL_CONTROLLER_BUTTON_B, {880, 400}},
                                           PadCase{SDL_CONTROLLER_BUTTON_X, {880, 400}},
                                           PadCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {800, 30}}),
                         [](const auto& info) {
                             return support::caseName(SDL_GameControllerGetStringForButton(
                                 static_cast<SDL_GameControllerButton>(info.param.button)));
                         });

TEST_F(SdlInput, GamepadStartAndBAreBack) {
    for (Uint8 button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_B}) {
        auto out = feed(padButton(SDL_CONTROLLERBUTTONDOWN, button));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, Kind::Key);
        EXPECT_EQ(out[0].command, MenuCommand::Back);
    }
}

// A stick sends a stream of values, so a push counts once when it passes the outer threshold and
// ends only below an inner one. Without the gap, a stick trembling around a single threshold would
// move the focus again and again.
TEST_F(SdlInput, LeftStickMovesTheFocusOncePerPush) {
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axis is negative upwards.
    stick.caxis.value = -30000;  // pushed up
    auto up = feed(stick);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].command, MenuCommand::Up);
    EXPECT_FALSE(up[0].hasTouch);
    stick.caxis.value = -12000;  // between the thresholds: still held
    EXPECT_TRUE(feed(stick).empty());
    stick.caxis.value = 0;
    auto released = feed(stick);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].phase, TouchPhase::Ended);
    // The stick has to come back to rest before this, as it does above, so the push down starts as
    // a new one.
    stick.caxis.value = 30000;
    EXPECT_EQ(feed(stick)[0].command, MenuCommand::Down);
}

// While the window is away, releases may never reach it, so everything held is dropped at once;
// otherwise a key let go elsewhere would stay down in the game.
TEST_F(SdlInput, LosingTheWindowForgetsHeldInputs) {
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    feed(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    EXPECT_EQ(translator_.heldCount(), 3u);

    auto lost = feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The order is part of the check: the loss of focus is reported before the move to the
    // background.
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].kind, Kind::FocusLost);
    EXPECT_EQ(lost[1].kind, Kind::Background);
    EXPECT_EQ(translator_.heldCount(), 0u);
    EXPECT_TRUE(feed(key(SDL_KEYUP, SDL_SCANCODE_SPACE)).empty());  // its touch was cancelled

    auto back = feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].kind, Kind::Foreground);
    // Only the last event is looked at, so minimising may report others ahead of it.
    EXPECT_EQ(feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).back().kind, Kind::Background);
}

// The window's picture is lost when it is uncovered or resized: it asks to be drawn again, and that
// is all (no touch, nothing held is let go).
TEST_F(SdlInput, AnUncoveredOrResizedWindowAsksForItsPictureAgain) {
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    // Space stays down through both rounds, so the count of 1 shows that a redraw lets nothing go.
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(static_cast<int>(what));
        const std::vector<PlatformEvent> out = feed(windowEvent(what));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, Kind::Redraw);
        EXPECT_EQ(translator_.heldCount(), 1u);
    }
    // These change where the window is or what is over it, but not its picture, so they must stay
    // silent.
    for (Uint8 what : {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_ENTER}) {
        EXPECT_TRUE(feed(windowEvent(what)).empty()) << static_cast<int>(what);
    }
}

// Keys and pads hide the cursor, the mouse shows it; what is neither leaves it as it is.
TEST_F(SdlInput, TheCursorHidesForKeysAndPadsAndShowsForTheMouse) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event fingerMouse = motion;
    fingerMouse.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event stickPushed{};
    stickPushed.type = SDL_CONTROLLERAXISMOTION;
    stickPushed.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stickPushed.caxis.value = 30000;
    // The resting stick uses the other axis, so its small value does not release the push already
    // made on the X axis by the case before it.
    SDL_Event stickResting = stickPushed;
    stickResting.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stickResting.caxis.value = 2000;
    // `shown` has three answers: true shows the cursor, false hides it and no value leaves it
    // alone. The cases run in order on one translator, so each starts with what the earlier ones
    // left held.
    const struct {
        const char* name;
        SDL_Event event;
        std::optional<bool> shown;
    } cases[] = {
        {"a key goes down", key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), false},
        {"a key no action takes", key(SDL_KEYDOWN, SDL_SCANCODE_F5), false},
        {"a key comes up", key(SDL_KEYUP, SDL_SCANCODE_RIGHT), std::nullopt},
        {"a pad button", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), false},
        {"a pad button let go", padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), std::nullopt},
        {"a stick pushed", stickPushed, false},
        {"a stick resting", stickResting, std::nullopt},
        {"the mouse moves", motion, true},
        {"a mouse button", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), true},
        {"the mouse SDL makes of a finger",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), std::nullopt},
        {"the motion SDL makes of a finger", fingerMouse, std::nullopt},
        {"a finger", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The event is translated first because cursorShownAfter judges it together with what it
        // came to mean. A stick shows why: at 30000 it hides the cursor, at 2000 it has no say.
        const std::vector<PlatformEvent> meaning = feed(c.event);
        EXPECT_EQ(engine::cursorShownAfter(c.event, meaning), c.shown);
    }
}

// Losing only the render targets is reported like losing the whole device, so the receiver has one
// case to handle.
TEST_F(SdlInput, DeviceResetAndQuitAreReported) {
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_EQ(feed(reset)[0].kind, Kind::DeviceReset);
    reset.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_EQ(feed(reset)[0].kind, Kind::DeviceReset);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed(quit)[0].kind, Kind::Quit);
}

}  // namespace
