/*
 * Keeps the stage named for the next run apart from the one being played, so naming one leaves the
 * running stage alone until beginRun() moves it over.
 */
#include "data/StageSource.h"

#include <utility>

#include "data/loadTxt.h"
#include "engine/base/RefPtr.h"

namespace {

struct Sources {
    std::shared_ptr<const GivenStage> next;
    std::shared_ptr<const GivenStage> current;
};

Sources& sources() {
    static Sources held;
    return held;
}

}  // namespace

std::string givenStageName(const GivenStage& stage) {
    return stage.title.empty() ? std::string("untitled stage") : "stage \"" + stage.title + "\"";
}

std::string givenStageProblem(const GivenStage& stage) {
    const engine::RefPtr<loadTxt> loader = engine::makeRef<loadTxt>(givenStageName(stage));
    const loadTxt::Report report = loader->loadingBytes(stage.text);
    return report.ok() ? std::string() : report.describe();
}

namespace stageSource {

void playNext(GivenStage stage) {
    sources().next = std::make_shared<const GivenStage>(std::move(stage));
}

void playCurrentNext() {
    // Both then share one stage, not a copy; with no current stage, the next has none either.
    sources().next = sources().current;
}

void beginRun() {
    sources().current = std::move(sources().next);
    sources().next.reset();
}

// The pointer is good until a later beginRun() replaces the stage.
const GivenStage* current() {
    return sources().current.get();
}

}  // namespace stageSource
