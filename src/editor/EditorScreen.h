#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/service/FileHandOver.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Scene;
class SpriteBatchNode;
}  // namespace engine

class ClearRecorder;
class MyStagesList;
class gameRun;

// The stage editor: the stage drawn with the run's own pictures at a zoom that shows a few screens,
// a palette of every record kind, a bar of commands and a line saying what is selected. Touch and mouse
// place (a palette kind goes to the middle of the view), select, drag and scroll; every command is a
// button of one menu, so keys and pads reach them all by the focus ring.
//
// Play runs the stage from its start (or, "from here", the part from the view on) in the real run,
// added to this scene over the editor; one second after a death or a clear the editor is back. The
// touches of a clear from the start become the stage's solution (EditorSession).
class EditorScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static EditorScreen* create();
    ~EditorScreen() override;
    bool init() override;
    // Watches a play (after the run's own update of the frame).
    void update(float dt) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // Back to the title (during a play the run's back key pauses it, as in any run).
    void keyBackClicked() override;

    // The commands, as the buttons call them.
    void placeKind(std::size_t kind);
    void play(bool fromView);
    void stopPlay();
    void newStage();
    void save();
    void openList();
    void openPlayerStage(const std::string& name);
    void openSharedStage(const std::string& shareData);
    void openGameStage(int stageNumber);
    // Where the platform hands files over (the browser): a stage file picked by the player, and the
    // stage as it stands handed to them as a file.
    void askForFile();
    void handOverStage();
    void scrollBy(float worldUnits);
    void share();
    void selectNext();

    bool isPlaying() const { return run_ != nullptr; }
    const gameRun* playedRun() const { return run_; }
    // World point of a design-screen point inside the stage view.
    engine::Vec2 worldAt(engine::Vec2 screen) const;
    engine::Vec2 screenAt(engine::Vec2 world) const;
    const std::string& statusText() const { return statusLine_; }

private:
    EditorScreen();

    void buildBar();
    void buildTools();
    void buildPalette();
    engine::MenuItemSprite* addButton(const std::string& text, engine::Vec2 corner, engine::Size size,
                                      std::function<void()> action);
    // The stage's pictures afresh, after any change of the stage or the view.
    void redraw();
    void drawSelection();
    void refreshButtons();
    void setStatus(std::string text);
    void showStageStatus();
    void closeList();
    void openText(std::string_view text, const std::string& source, const std::string& fileName);
    void openPickedFile(const engine::fileHandOver::File& file);
    void enterRun();
    bool inStageView(engine::Vec2 screen) const;

    engine::Node* stageLayer_ = nullptr;  // the run's game-layer coordinates, scaled to the zoom
    engine::Node* stageContent_ = nullptr;
    engine::SpriteBatchNode* batch_ = nullptr;
    engine::Node* markers_ = nullptr;
    engine::Node* selectionMarks_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Label* status_ = nullptr;
    MyStagesList* listPanel_ = nullptr;
    engine::MenuItemSprite* undoButton_ = nullptr;
    engine::MenuItemSprite* redoButton_ = nullptr;
    engine::MenuItemSprite* pasteButton_ = nullptr;
    engine::MenuItemSprite* severalButton_ = nullptr;
    std::string statusLine_;

    // A touch in the stage view: what it does until it ends.
    enum class Gesture { None, Drag, Pan, Band };
    Gesture gesture_ = Gesture::None;
    int gestureTouch_ = -1;
    engine::Vec2 gestureStart_;  // world
    float panStartScroll_ = 0;
    bool selectingSeveral_ = false;

    gameRun* run_ = nullptr;  // the play, a child of this scene while it lasts
    bool playFromStart_ = false;
    int framesAfterEnd_ = 0;
    std::unique_ptr<ClearRecorder> recorder_;
};
