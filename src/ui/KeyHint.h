#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

// The desktop's one-line key hint ("Space 점프 · → 발차기 · ↓ 슬라이드 · P 일시정지") where the game
// speaks of touching: over the prologue and while the run waits for its first or its restart touch.
// It shows only while the player's last input was a key or a pad button, and while `shownWhen` says so.
class KeyHint : public engine::Node {
public:
    static constexpr int kZOrder = 2000;  // over everything of its screen but the popups' dim

    static KeyHint* create(std::function<bool()> shownWhen);
    // The first key of jump, kick, slide and pause, as the view's key bindings have them.
    static std::string text();
    void update(float dt) override;

private:
    KeyHint() = default;
    bool build();

    std::function<bool()> shownWhen_;
};
