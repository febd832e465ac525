#pragma once

struct GivenStage;

namespace engine {
class Scene;
}

// The first scene of `parcel-rush --stage N`: it does what the title screen's creation does for the
// rest of the game (the "pc" and "back" sheets, the saved progress), sets the stage and enters its
// run through the transitional scene, so nothing saved is lost by starting a stage directly.
// In practice, the run's deaths go back to its checkpoints.
engine::Scene* directStageScene(int stageNumber, bool isPractice = false);

// The same for a stage played from its text (a shared stage, the editor's): the run plays `stage`
// in the place of stage `stage.playsAs`. A shared one (with its shareData) goes into "my stages".
engine::Scene* directGivenStageScene(GivenStage stage, bool isPractice = false);
