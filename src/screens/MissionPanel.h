#pragma once

#include <array>
#include <string>

#include "engine/input/MenuCommand.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The prologue's mission panel (800 x 560 design pixels): the rival's traps, and how to jump, kick and
// slide with the device in hand: touches, the keys as bound, or the pad's buttons. The Korean panel
// for touches is its picture as it always was; every other panel is the picture of its language with
// the room left of each action free, where the panel writes the control from the catalogues. It
// follows the player's last input while it shows, and its opacity is its texts' too.
class MissionPanel : public engine::Node {
public:
    static constexpr engine::Size kSize{800.0f, 560.0f};
    static constexpr float kTextLeft = 210.0f;  // where the controls' texts start, from the panel's left
    static constexpr float kTextRoom = 340.0f;  // up to the action's name
    static constexpr float kTextSize = 30.0f;
    static constexpr float kSmallestTextSize = 16.0f;
    static constexpr int kRows = 3;  // jump, kick, slide

    static MissionPanel* create();
    void update(float dt) override;
    void setOpacity(std::uint8_t opacity) override;

    // The controls' texts for `source` in the language the game speaks, jump, kick and slide.
    static std::array<std::string, kRows> controls(engine::InputSource source);
    // The size a control's text is drawn at: kTextSize, or smaller for a text `widthAtTextSize` wide
    // at kTextSize, so that it fits kTextRoom.
    static float fittedTextSize(float widthAtTextSize);
    // What the panel shows now: the device it describes and its texts (empty for the picture with
    // the touches in it).
    engine::InputSource device() const { return shown_; }
    std::array<std::string, kRows> texts() const;
    const std::string& pictureFile() const { return pictureFile_; }
    const engine::Label* label(int row) const { return labels_[row]; }

private:
    MissionPanel() = default;
    bool build();
    void show(engine::InputSource source);

    engine::Sprite* picture_ = nullptr;
    std::string pictureFile_;
    std::array<engine::Label*, kRows> labels_{};
    engine::InputSource shown_ = engine::InputSource::Pointer;
};
