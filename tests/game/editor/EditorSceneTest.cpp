#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/SolutionFile.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "editor/EditorScreen.h"
#include "editor/EditorSession.h"
#include "editor/RecordKinds.h"
#include "editor/StageModel.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "replay/StageProof.h"
#include "run/gameRun.h"
#include "screens/jumpScene.h"
#include "support/GameHarness.h"
#include "ui/SharePop.h"

namespace {

using editor::editorSession;

// Design points of the editor's buttons and palette cells, as a player taps them.
constexpr engine::Vec2 kTitleEditorButton{694, 58};
engine::Vec2 barButton(int index) {
    return {6 + index * 73.5f + 35, 611};
}
engine::Vec2 paletteCell(int index) {
    return {4 + static_cast<float>(index % 13) * 71 + 35, 2 + static_cast<float>(1 - index / 13) * 48 + 24};
}
constexpr int kDeleteButton = 8;
constexpr int kPlayButton = 10;
constexpr int kShareButton = 12;
constexpr int kBoxCell = 0;
constexpr int kSpikesCell = 2;
constexpr int kMaxFramesToClear = 900;

EditorScreen* editorOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<EditorScreen*>(child)) return screen;
    }
    return nullptr;
}

// A drag in the view: down, three moves, up, one frame each.
void drag(support::GameHarness& game, engine::Vec2 from, engine::Vec2 to) {
    game.touch(engine::TouchPhase::Began, 7, from);
    game.stepFrames();
    for (int step = 1; step <= 3; ++step) {
        game.touch(engine::TouchPhase::Moved, 7, from + (to - from) * (step / 3.0f));
        game.stepFrames();
    }
    game.touch(engine::TouchPhase::Ended, 7, to);
    game.stepFrames();
}

void tapAndStep(support::GameHarness& game, engine::Vec2 at) {
    game.tap(at);
    game.stepFrames(3);
}

// From the title into the editor, a stage made by touches, played at once and cleared; the clear's
// touches are the stage's solution, and the real game replays them to a clear.
TEST(EditorScene, ASessionMadeByTouchesPlaysClearsAndKeepsItsSolution) {
    std::string stageText;
    std::optional<SolutionFile> solution;
    {
        support::GameHarness game;
        editorSession() = editor::EditorSession{};
        game.engine().runScene(jumpScene::scene());
        game.stepFrames(2);
        tapAndStep(game, kTitleEditorButton);
        ASSERT_TRUE(game.stepUntil([] { return editorOnScreen() != nullptr; }, 10)) << "the editor opens";
        EditorScreen* screen = editorOnScreen();
        const int finishRecords = editorSession().edit.model().recordCount();

        // A box from the palette, lifted out of the courier's way by a drag; spikes placed and deleted.
        tapAndStep(game, paletteCell(kBoxCell));
        ASSERT_EQ(editorSession().edit.model().recordCount(), finishRecords + 1);
        const int box = *editorSession().edit.selection().begin();
        const editor::PlacedRecord placed = *editorSession().edit.model().find(box);
        const engine::Vec2 onBox = screen->screenAt({placed.x, placed.y});
        drag(game, onBox, onBox + engine::Vec2(0, 100));  // 20 world units up at the half-size view
        const editor::PlacedRecord lifted = *editorSession().edit.model().find(box);
        EXPECT_FLOAT_EQ(lifted.x, placed.x);
        EXPECT_NEAR(lifted.y, placed.y - 20, 0.11f);
        tapAndStep(game, paletteCell(kSpikesCell));
        EXPECT_EQ(editorSession().edit.model().recordCount(), finishRecords + 2);
        tapAndStep(game, barButton(kDeleteButton));
        EXPECT_EQ(editorSession().edit.model().recordCount(), finishRecords + 1);
        EXPECT_FALSE(editorSession().hasClear());

        tapAndStep(game, barButton(kPlayButton));
        ASSERT_TRUE(screen->isPlaying());
        EXPECT_EQ(screen->playedRun()->physics.boxes->count(), 1u) << "the lifted box, built by the run";
        game.tap({240, 320});  // the touch that starts the run
        ASSERT_TRUE(game.stepUntil([screen] { return !screen->isPlaying(); }, kMaxFramesToClear))
            << "back in the editor a second after the clear";
        EXPECT_TRUE(screen->isVisible());
        ASSERT_TRUE(editorSession().hasClear());
        EXPECT_EQ(stageSource::current(), nullptr) << "the game's own stages play their files again";
        stageText = editorSession().edit.model().toText();
        solution = editorSession().solution;
        EXPECT_EQ(
            solution->stageChecksum,
            stageFileChecksum({reinterpret_cast<const unsigned char*>(stageText.data()), stageText.size()}));
        EXPECT_FALSE(solution->events.empty());

        // Share opens the share screen of the cleared stage, its solution in it.
        tapAndStep(game, barButton(kShareButton));
        auto* share = dynamic_cast<SharePop*>(screen->getChildByTag(SharePop::kTag));
        ASSERT_NE(share, nullptr) << "the share screen";
        EXPECT_FALSE(share->link().empty());
        share->close();
        game.stepFrames(2);

        // An edit after the clear needs a new one: share refuses, saying so.
        tapAndStep(game, paletteCell(kSpikesCell));
        EXPECT_FALSE(editorSession().hasClear());
        tapAndStep(game, barButton(kShareButton));
        EXPECT_EQ(screen->getChildByTag(SharePop::kTag), nullptr);
        EXPECT_EQ(screen->statusText(), tr("editor.shareNeedsClear"));
    }
    GivenStage given;
    given.text.assign(stageText.begin(), stageText.end());
    const StageProof proof = proveGivenStage(support::GameHarness::assetRoot(), given, *solution);
    EXPECT_TRUE(proof.proven()) << proof.describe();
    editorSession() = editor::EditorSession{};
}

// A death in the editor's play is back in the editor a second later, with no solution.
TEST(EditorScene, ADeathIsBackInTheEditorInASecond) {
    support::GameHarness game;
    editorSession() = editor::EditorSession{};
    game.engine().runScene(EditorScreen::scene());
    game.stepFrames(2);
    EditorScreen* screen = editorOnScreen();
    ASSERT_NE(screen, nullptr);
    tapAndStep(game, paletteCell(kSpikesCell));  // spikes on the ground, never jumped
    tapAndStep(game, barButton(kPlayButton));
    ASSERT_TRUE(screen->isPlaying());
    game.tap({240, 320});
    ASSERT_TRUE(game.stepUntil([screen] { return screen->playedRun() && screen->playedRun()->death.isDie; }, 400));
    int frames = 0;
    while (screen->isPlaying() && frames < 120) {
        game.stepFrames();
        ++frames;
    }
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_LE(frames, 61);
    EXPECT_FALSE(editorSession().hasClear());
    editorSession() = editor::EditorSession{};
}

}  // namespace
