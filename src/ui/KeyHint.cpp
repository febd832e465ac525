#include "ui/KeyHint.h"

#include "data/ShownText.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "mechanics/TalkFonts.h"

namespace {

using Action = engine::KeyBindings::Action;

constexpr engine::Vec2 kCentre{480.0f, 618.0f};  // design pixels: the top of the screen
constexpr engine::Size kStrip{560.0f, 36.0f};
constexpr float kTextSize = 22.0f;
constexpr engine::Color4B kStripColour{0, 0, 0, 160};

// Arrow keys by their arrows; every other key by SDL's name.
std::string shownName(int keyCode) {
    const std::string name = engine::KeyBindings::nameOfKey(keyCode);
    if (name == "Up") return "↑";
    if (name == "Down") return "↓";
    if (name == "Left") return "←";
    if (name == "Right") return "→";
    return name;
}

std::string part(const engine::KeyBindings& bindings, Action action, const std::string& word) {
    const std::vector<int>& keys = bindings.of(action);
    return keys.empty() ? std::string() : shownName(keys.front()) + " " + word;
}

}  // namespace

std::string KeyHint::text() {
    const engine::GLView* view = engine::GLView::getInstance();
    const engine::KeyBindings bindings = view ? view->getKeyBindings() : engine::KeyBindings::defaults();
    std::string line;
    for (const std::string& piece :
         {part(bindings, Action::Jump, tr("hint.jump")), part(bindings, Action::Kick, tr("hint.kick")),
          part(bindings, Action::Slide, tr("hint.slide")), part(bindings, Action::Pause, tr("hint.pause"))}) {
        if (piece.empty()) continue;
        if (!line.empty()) line += " · ";
        line += piece;
    }
    return line;
}

KeyHint* KeyHint::create(std::function<bool()> shownWhen) {
    engine::RefPtr<KeyHint> hint = engine::adoptRef(new KeyHint());
    hint->shownWhen_ = std::move(shownWhen);
    if (!hint->build()) return nullptr;
    return hint.handToPool();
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
    setVisible(keys && shownWhen_());
}
