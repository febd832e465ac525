/*
 * Builds a strip naming the keys bound to jump, kick, slide and pause. The bindings live in one
 * object shared by every strip, and the wording is read from it once, while a strip is built, so
 * new bindings reach only strips created afterwards. From then on the per-frame update changes
 * nothing but visibility.
 */
#include "screens/KeyHint.h"

#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "run/TalkFonts.h"

namespace {

using Action = engine::KeyBindings::Action;

constexpr engine::Vec2 kCentre{480.0f, 618.0f};  // design pixels: the top of the screen
constexpr engine::Size kStrip{560.0f, 36.0f};
constexpr float kTextSize = 22.0f;
constexpr engine::Color4B kStripColour{0, 0, 0, 160};

// Starts from the default bindings on first use, so the text can be made before useKeys is called.
engine::KeyBindings& boundKeys() {
    static engine::KeyBindings keys = engine::KeyBindings::defaults();
    return keys;
}

// Arrow keys by their arrows; every other key by SDL's name.
std::string shownName(int keyCode) {
    const std::string name = engine::KeyBindings::nameOfKey(keyCode);
    if (name == "Up") return "↑";
    if (name == "Down") return "↓";
    if (name == "Left") return "←";
    if (name == "Right") return "→";
    return name;
}

// Names only the first key bound to the action; an action without keys gives an empty string,
// which text() skips.
std::string part(Action action, const char* word) {
    const std::vector<int>& keys = boundKeys().of(action);
    return keys.empty() ? std::string() : shownName(keys.front()) + " " + word;
}

}  // namespace

void KeyHint::useKeys(const engine::KeyBindings& keys) {
    boundKeys() = keys;
}

std::string KeyHint::text() {
    std::string line;
    for (const std::string& piece : {part(Action::Jump, "점프"), part(Action::Kick, "발차기"),
                                     part(Action::Slide, "슬라이드"), part(Action::Pause, "일시정지")}) {
        if (piece.empty()) continue;
        // The separator goes in only before a later piece, so an unbound first action leaves no
        // stray dot at the front.
        if (!line.empty()) line += " · ";
        line += piece;
    }
    return line;
}

KeyHint* KeyHint::create(std::function<bool()> shownWhen) {
    auto* hint = new KeyHint();
    hint->shownWhen_ = std::move(shownWhen);
    if (!hint->build()) {
        hint->release();
        return nullptr;
    }
    hint->autorelease();
    return hint;
}

bool KeyHint::build() {
    if (!init()) return false;
    setContentSize(kStrip);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(kCentre);
    addChild(engine::LayerColor::create(kStripColour, kStrip.width, kStrip.height));
    engine::Label* label = engine::Label::create(
        text(), fontnameB, kTextSize, kStrip, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(0.0f, 0.0f);
    addChild(label);
    setVisible(false);
    scheduleUpdate();
    return true;
}

void KeyHint::update(float /*dt*/) {
    const bool keys = engine::Director::getInstance()->getLastInputSource() == engine::InputSource::Keys;
    // The condition is asked only while keys were the last input; it must hold a callable by then,
    // as an empty std::function throws.
    setVisible(keys && shownWhen_());
}
