#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class Label;
class MenuItemSprite;
class NineSliceSprite;
}  // namespace engine

// A volume of the settings screen, 0 to 100: a track framed as the popups' inner panel, filled to
// the value, a knob and the number beside it. Its button (item(), the track's size, for the settings
// menu to hold) lets keys and pads focus it; the settings menu drags it by touch and steps it by Left
// and Right. `changed` hears each new value, with `isFinal` once the drag ends or a step is made.
class SettingsSlider : public engine::Node {
public:
    using Changed = std::function<void(int value, bool isFinal)>;
    static constexpr float kWidth = 300.0f;  // the track, design pixels
    static constexpr float kHeight = 36.0f;
    static constexpr int kStep = 5;  // a Left or Right
    static constexpr int kMaximum = 100;

    // Centred at `centre` (design coordinates of the popup, as the menu's).
    static SettingsSlider* create(int value, engine::Vec2 centre, Changed changed);

    ~SettingsSlider() override;
    engine::MenuItemSprite* item() const { return item_.get(); }
    int value() const { return value_; }
    // The value under the design point's x, clamped to the track.
    int valueAt(engine::Vec2 worldPoint) const;
    void set(int value, bool isFinal);
    // One step right (+1) or left (−1), final.
    void step(int direction);

private:
    SettingsSlider() = default;
    bool build(int value, engine::Vec2 centre, Changed changed);
    void show();

    int value_ = 0;
    Changed changed_;
    engine::RefPtr<engine::MenuItemSprite> item_;
    engine::DrawNode* fill_ = nullptr;
    engine::NineSliceSprite* knob_ = nullptr;
    engine::Label* number_ = nullptr;
};
