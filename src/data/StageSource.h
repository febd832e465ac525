#pragma once

#include <memory>
#include <string>
#include <vector>

// A stage played from its text rather than from the stage file of its number: a shared stage, or the
// editor's stage played at once. It takes the place of stage `playsAs` (its music, its number on the
// label, its jump-guide marks), never its progress: a clear of it opens and rewards nothing.
struct GivenStage {
    std::vector<unsigned char> text;  // the bytes of a stage file, through the loader's checks
    std::string title;                // plain text, shown as it is (never markup)
    std::string author;
    int playsAs = kDefaultPlaysAs;
    std::string shareData;  // the shared stage it was opened from (a link's data), empty for others

    // The last stage's place: its music, and guide marks for the first attempts only.
    static constexpr int kDefaultPlaysAs = 20;
};

// What stands for the file in the loader's report and messages: "stage "TITLE"" (or "untitled stage").
std::string givenStageName(const GivenStage& stage);

// Why the run would not play `stage` as written (the loader would mend or refuse its text): one line
// naming it and the reason; empty when it would.
std::string givenStageProblem(const GivenStage& stage);

// Where the run reads its stage. A front end names the given stage of the next run; the run, when it
// starts, takes it (or, with none named, plays the stage file of its number), and keeps it for every
// attempt until a run starts without one.
namespace stageSource {

// The next run plays `stage`.
void playNext(GivenStage stage);
// The next run plays what the current one plays (a practice run going back to its checkpoint).
void playCurrentNext();
// Called by the run as it starts: what was named for it becomes the current stage, or none.
void beginRun();
// The given stage of the current run; null when it plays the stage file of its number.
const GivenStage* current();

}  // namespace stageSource
