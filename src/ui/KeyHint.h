#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/input/KeyBindings.h"
#include "engine/input/MenuCommand.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The desktop's one-line hint of the controls where the game speaks of touching: over the prologue
// and while the run waits for its first or its restart touch. After a key it names the keys
// ("Space 점프 · → 발차기 · ↓ 슬라이드 · Return Auto · P/Escape 일시정지"), after a pad button the
// pad's ("A 점프 · B 발차기 · ↓ 슬라이드 · Y Auto · Start 일시정지"); it shows only while the
// player's last input was one of these, and while `shownWhen` says so. A line wider than its strip
// (long key names) is drawn smaller, never cut.
class KeyHint : public engine::Node {
public:
    static constexpr int kZOrder = 2000;                  // over everything of its screen but the popups' dim
    static constexpr engine::Size kStrip{720.0f, 36.0f};  // design pixels, at the top of the screen
    static constexpr float kTextSize = 22.0f;
    static constexpr float kSmallestTextSize = 12.0f;
    static constexpr float kTextRoom = 704.0f;  // the strip's width less a margin each side

    static KeyHint* create(std::function<bool()> shownWhen);
    // The line for `source`: the pad's buttons for Pad, else the first keys of jump, kick, slide,
    // Auto (the press key) and pause (the pause and the back key), as the view's key bindings have them.
    static std::string text(engine::InputSource source = engine::InputSource::Keys);
    // A key as hints show it: the arrow keys by their arrows, every other key by SDL's name.
    static std::string shownKeyName(int keyCode);
    // The first key bound to `action` as the line names it; "" for an action without a key.
    static std::string keyName(engine::KeyBindings::Action action);
    void update(float dt) override;

    // The size the line is drawn at: kTextSize, or smaller (whole pixels, at least kSmallestTextSize)
    // for a line that is `widthAtTextSize` wide at kTextSize, so that it fits kTextRoom.
    static float fittedTextSize(float widthAtTextSize);
    float textSize() const;

private:
    KeyHint() = default;
    bool build();
    void show(engine::InputSource source);

    std::function<bool()> shownWhen_;
    engine::Label* label_ = nullptr;
    std::optional<engine::InputSource> shown_;  // none until the line is first shown
};
