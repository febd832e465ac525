#pragma once

#include <functional>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
}  // namespace engine

// "My stages", over the editor: what the player can open in it — their own stage files (the data
// folder's stages/, in the browser its store), the shared stages they opened (with their clears),
// a copy of any of the game's twenty — and, where the platform hands files over (the browser), a
// file brought in from the player's device ("upload") and the stage being edited taken out as a
// stage file ("download"). Its buttons are one menu: keys and pads move its focus ring and press
// them, Escape or B closes it.
class MyStagesList : public engine::LayerColor {
public:
    static constexpr int kTag = 1310;
    static constexpr std::size_t kMaxPlayerStages = 15;  // three rows of five
    static constexpr std::size_t kMaxSharedStages = 5;   // one row, the newest

    struct Actions {
        std::function<void(const std::string& fileName)> openPlayerStage;
        std::function<void(const std::string& shareData)> openSharedStage;
        std::function<void(int stageNumber)> openGameStage;
        std::function<void()> upload;
        std::function<void()> download;
        std::function<void()> close;
    };

    // A list of the stages there are now; upload and download only where files are handed over.
    static MyStagesList* create(Actions actions);
    engine::Menu* menu() const { return menu_; }

private:
    MyStagesList() = default;
    bool build(Actions actions);
    void addHeading(const std::string& text, float y, float size);
    void addButton(const std::string& text, engine::Vec2 corner, engine::Size size,
                   std::function<void()> action);

    engine::Menu* menu_ = nullptr;
};
