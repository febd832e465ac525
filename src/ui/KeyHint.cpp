#include "ui/KeyHint.h"

#include <algorithm>
#include <cmath>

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
constexpr engine::Color4B kStripColour{0, 0, 0, 160};
constexpr const char* kSeparator = " · ";

std::string firstKey(const engine::KeyBindings& bindings, Action action) {
    const std::vector<int>& keys = bindings.of(action);
    return keys.empty() ? std::string() : KeyHint::shownKeyName(keys.front());
}

// The pause keys: the pause key and the back key, each once.
std::string pauseKeys(const engine::KeyBindings& bindings) {
    const std::string pause = firstKey(bindings, Action::Pause);
    const std::string back = firstKey(bindings, Action::Back);
    if (pause.empty() || back.empty() || pause == back) return pause.empty() ? back : pause;
    return pause + "/" + back;
}

struct HintPart {
    std::string control;
    const char* textKey;
};

std::string joined(const std::vector<HintPart>& parts) {
    std::string line;
    for (const HintPart& part : parts) {
        if (part.control.empty()) continue;
        if (!line.empty()) line += kSeparator;
        line += part.control + " " + tr(part.textKey);
    }
    return line;
}

// The pad's buttons are fixed (see the window's input translator): A jumps, B kicks, the d-pad's
// down slides, Y presses the Auto button, Start pauses.
std::vector<HintPart> padParts() {
    return {{"A", "hint.jump"},
            {"B", "hint.kick"},
            {"↓", "hint.slide"},
            {"Y", "hint.auto"},
            {"Start", "hint.pause"}};
}

std::vector<HintPart> keyParts(const engine::KeyBindings& bindings) {
    return {{firstKey(bindings, Action::Jump), shownText("hint.jump")},
            {firstKey(bindings, Action::Kick), shownText("hint.kick")},
            {firstKey(bindings, Action::Slide), shownText("hint.slide")},
            {firstKey(bindings, Action::Press), shownText("hint.auto")},
            {pauseKeys(bindings), shownText("hint.pause")}};
}

// The window's bindings; the defaults where there is no window (headless tools).
engine::KeyBindings viewBindings() {
    const engine::GLView* view = engine::GLView::getInstance();
    return view ? view->getKeyBindings() : engine::KeyBindings::defaults();
}

}  // namespace

std::string KeyHint::shownKeyName(int keyCode) {
    const std::string name = engine::KeyBindings::nameOfKey(keyCode);
    if (name == "Up") return "↑";
    if (name == "Down") return "↓";
    if (name == "Left") return "←";
    if (name == "Right") return "→";
    return name;
}

std::string KeyHint::text(engine::InputSource source) {
    if (source == engine::InputSource::Pad) return joined(padParts());
    return joined(keyParts(viewBindings()));
}

std::string KeyHint::keyName(Action action) {
    return firstKey(viewBindings(), action);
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
    label_ = engine::Label::create(" ", fontnameB, kTextSize);
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_->setPosition(kStrip.width / 2, kStrip.height / 2);
    addChild(label_);
    // The line is laid out when it is first shown: most runs (and every replay) never show it.
    setVisible(false);
    scheduleUpdate();
    return true;
}

// One line at the largest size that fits the strip.
void KeyHint::show(engine::InputSource source) {
    shown_ = source;
    label_->setFontSize(kTextSize);
    label_->setString(text(source));
    label_->setFontSize(fittedTextSize(label_->getContentSize().width));
}

float KeyHint::fittedTextSize(float widthAtTextSize) {
    if (widthAtTextSize <= kTextRoom) return kTextSize;
    return std::max(kSmallestTextSize, std::floor(kTextSize * kTextRoom / widthAtTextSize));
}

float KeyHint::textSize() const {
    return label_->getFontSize();
}

void KeyHint::update(float /*dt*/) {
    const engine::InputSource source = engine::Director::getInstance()->getLastInputSource();
    if (source != engine::InputSource::Pointer && source != shown_) show(source);
    setVisible(source != engine::InputSource::Pointer && shownWhen_());
}
