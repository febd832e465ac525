// The ghost of a stage's best attempt: recorded in one attempt, shown in the next exactly where the
// courier of that attempt was, kept in its file across sessions, drawn only with the setting on, and
// a broken or oversized file kept aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/GameSettings.h"
#include "data/GhostFile.h"
#include "data/GhostSetting.h"
#include "data/GhostText.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "replay/GameSession.h"
#include "run/gameRun.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "tests/game/run/CommittedSolution.h"

namespace {

constexpr int kStage = 1;
constexpr int kLastFrame = 4000;

// The solution's touches before `frame` (counted from the start touch): the attempt dies soon after.
std::vector<ScriptEvent> touchesBefore(int stage, long frame) {
    std::vector<ScriptEvent> touches;
    for (const ScriptEvent& event : committedSolution(stage)) {
        if (event.frame < frame) touches.push_back(event);
    }
    return touches;
}

// The "ghost" setting as the settings screen leaves it, and --ghost, as a test wants them; both back
// as a fresh process has them at its end.
class GhostShown {
public:
    explicit GhostShown(bool isSettingOn, bool isForThisStart = false) {
        Settings settings;
        settings.isGhostShown = isSettingOn;
        gameSettings::keep(std::nullopt, settings);
        showGhostForThisStart(isForThisStart);
    }
    ~GhostShown() {
        showGhostForThisStart(false);
        gameSettings::forget();
    }
};

// One attempt as the game drew it, by its running frames: the courier's picture and the ghost's
// sprite (when drawn) after each.
struct Attempt {
    std::vector<engine::Vec2> courier;
    std::vector<std::optional<engine::Vec2>> ghost;
    std::vector<std::string> courierPictures;
};

void record(const gameRun& run, Attempt& attempt) {
    const engine::Sprite* picture = run.courier.pcBox->sprite;
    attempt.courier.push_back(picture->getPosition());
    attempt.courierPictures.push_back(picture->displayFrame()->getName());
    const engine::Sprite* ghost = run.ghost.sprite;
    attempt.ghost.push_back(ghost && ghost->isVisible() ? std::optional(ghost->getPosition()) : std::nullopt);
}

// A session of its own on `data` playing `touches` from the stage's start until the attempt dies or
// clears and the run has taken it in.
Attempt playAttempt(const std::filesystem::path& data, const std::vector<ScriptEvent>& touches) {
    GameSession::Options options{support::HeadlessEngine::assetRoot(), data, false, {}};
    options.keepsGhosts = true;
    GameSession session(options);
    const std::string error = session.enterStage(kStage);
    if (!error.empty()) throw std::runtime_error(error);
    for (const ScriptEvent& touch : touches) session.inject(touch);
    Attempt attempt;
    while (session.nextFrame() <= kLastFrame && !session.run().ghost.isAttemptOver) {
        const int before = session.run().ghost.attemptFrame;
        session.step();
        if (session.run().ghost.attemptFrame > before) record(session.run(), attempt);
    }
    return attempt;
}

// What the stage's file holds now.
std::optional<GhostTrack> keptGhost(const std::filesystem::path& data) {
    std::ifstream file(data / ("ghost-" + std::to_string(kStage) + ".json"));
    if (!file) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseGhostText(text).track;
}

TEST(Ghost, RecordedByOneAttemptItRunsWhereThatCourierRanInTheNext) {
    const GhostShown shown(true);
    TempFolder data;
    const Attempt first = playAttempt(data.path(), touchesBefore(kStage, 700));
    ASSERT_GT(first.courier.size(), 600u);
    const std::optional<GhostTrack> kept = keptGhost(data.path());
    ASSERT_TRUE(kept) << "the attempt's ghost is kept in the data folder";
    EXPECT_FALSE(kept->isCleared);
    EXPECT_EQ(kept->frames.size(), first.courier.size());

    // The next attempt (a session of its own: the ghost comes from the file) jumps late once, lives
    // a while beside the ghost, and dies earlier.
    std::vector<ScriptEvent> second = touchesBefore(kStage, 500);
    for (ScriptEvent& touch : second) {
        if (touch.frame >= 375) touch.frame += 6;  // the jump near frame 375 is late
    }
    const Attempt next = playAttempt(data.path(), second);
    ASSERT_GT(next.courier.size(), 450u);
    int apart = 0;
    for (std::size_t frame = 0; frame < next.ghost.size(); ++frame) {
        ASSERT_TRUE(next.ghost[frame]) << "the ghost is drawn on frame " << frame;
        EXPECT_EQ(*next.ghost[frame], first.courier[frame]) << "frame " << frame;
        if (*next.ghost[frame] != next.courier[frame]) ++apart;
    }
    EXPECT_EQ(next.ghost.front(), next.courier.front()) << "the same start, the same place";
    EXPECT_GT(apart, 10) << "where the attempts part, the ghost goes its own way";
    EXPECT_EQ(keptGhost(data.path()), kept) << "a worse attempt leaves the best as it was";
}

// An attempt after a death starts further on than a first one: the ghost is shown from the frame on
// which it stood there, beside him (where he stands after his drop to the ground); the ghost of the attempt
// that got further replaces it.
TEST(Ghost, AfterADeathTheGhostStartsBesideTheCourierAndTheFurtherAttemptBecomesIt) {
    const GhostShown shown(true);
    TempFolder data;
    GameSession::Options options{support::HeadlessEngine::assetRoot(), data.path(), false, {}};
    options.keepsGhosts = true;
    GameSession session(options);
    ASSERT_EQ(session.enterStage(kStage), "");
    for (const ScriptEvent& touch : touchesBefore(kStage, 300)) session.inject(touch);
    Outcome outcome;
    while (!outcome.died() && session.nextFrame() < kLastFrame) outcome = session.step();
    ASSERT_TRUE(outcome.died());
    session.step();  // the death sequence begins: the attempt is over
    ASSERT_TRUE(session.run().ghost.isAttemptOver);
    const GhostTrack firstBest = session.run().ghost.best;
    ASSERT_FALSE(firstBest.isEmpty());
    ASSERT_TRUE(session.hasRun());
    for (int i = 0; i < 600 && !session.run().death.isRestartReady; ++i) session.step();
    ASSERT_TRUE(session.run().death.isRestartReady);

    // The restart touch; then the solution's touches again from the touch that starts the run, moved
    // as a recorded clear is moved.
    const int restartFrame = session.nextFrame();
    const int startFrame = restartFrame + 10;
    constexpr int kRestartShift = 28;
    std::vector<ScriptEvent> touches = touchesBefore(kStage, 700);
    for (const ScriptEvent& start : {touches[0], touches[1]}) {
        ScriptEvent restart = start;
        restart.frame = restartFrame + start.frame;
        session.inject(restart);
    }
    for (ScriptEvent touch : touches) {
        touch.frame += touch.frame < kRestartShift ? startFrame : startFrame - kRestartShift;
        session.inject(touch);
    }
    const auto restarted = [&session] {
        return session.run().death.dieCount == 1 && session.run().status.isStart;
    };
    while (!restarted() && session.nextFrame() <= startFrame) session.step();
    ASSERT_TRUE(restarted());
    const gameRun& run = session.run();
    int shownBeside = 0;
    while (!run.ghost.isAttemptOver && session.nextFrame() < startFrame + kLastFrame) {
        const int before = run.ghost.attemptFrame;
        session.step();
        if (run.ghost.attemptFrame == before || !run.ghost.sprite->isVisible()) continue;
        if (run.ghost.attemptFrame < 200) {
            EXPECT_NEAR(run.ghost.sprite->getPositionX(), run.courier.pcBox->sprite->getPositionX(), 0.01f);
            ++shownBeside;
        }
    }
    EXPECT_GT(shownBeside, 150);
    ASSERT_TRUE(run.death.isDie);
    EXPECT_GT(run.ghost.best.distance(), firstBest.distance());
    EXPECT_EQ(keptGhost(data.path()), run.ghost.best);
}

// A session of its own on `data` that keeps ghosts, `frames` frames into the stage's run by the
// solution's first touches.
std::unique_ptr<GameSession> sessionInRun(const std::filesystem::path& data, int frames) {
    GameSession::Options options{support::HeadlessEngine::assetRoot(), data, false, {}};
    options.keepsGhosts = true;
    auto session = std::make_unique<GameSession>(options);
    const std::string error = session->enterStage(kStage);
    if (!error.empty()) throw std::runtime_error(error);
    for (const ScriptEvent& touch : touchesBefore(kStage, 300)) session->inject(touch);
    for (int i = 0; i < frames; ++i) session->step();
    return session;
}

TEST(Ghost, WithTheSettingOffItIsKeptButNotDrawn) {
    const GhostShown hidden(false);
    TempFolder data;
    playAttempt(data.path(), touchesBefore(kStage, 300));
    ASSERT_TRUE(keptGhost(data.path()));
    const std::unique_ptr<GameSession> session = sessionInRun(data.path(), 200);
    const gameRun& run = session->run();
    EXPECT_FALSE(run.ghost.best.isEmpty()) << "the best attempt is read";
    EXPECT_EQ(run.ghost.sprite, nullptr);
    EXPECT_EQ(run.courier.pcBatch->getChildByTag(GhostState::kTag), nullptr) << "nothing of it is drawn";
}

// The setting the game holds now (switched on the settings screen) or --ghost for this start: either
// draws it.
TEST(Ghost, IsDrawnByTheSettingOrByTheCommandLine) {
    struct Case {
        const char* name;
        bool isSettingOn;
        bool isForThisStart;
        bool isDrawn;
    };
    const Case cases[] = {{"neither", false, false, false},
                          {"the setting", true, false, true},
                          {"--ghost", false, true, true},
                          {"both", true, true, true}};
    TempFolder data;
    {
        const GhostShown hidden(false);
        playAttempt(data.path(), touchesBefore(kStage, 300));
    }
    ASSERT_TRUE(keptGhost(data.path()));
    for (const Case& each : cases) {
        const GhostShown shown(each.isSettingOn, each.isForThisStart);
        const std::unique_ptr<GameSession> session = sessionInRun(data.path(), 200);
        EXPECT_EQ(session->run().ghost.sprite != nullptr, each.isDrawn) << each.name;
    }
}

TEST(Ghost, IsDrawnTranslucentBehindTheCourier) {
    const GhostShown shown(true);
    TempFolder data;
    playAttempt(data.path(), touchesBefore(kStage, 300));
    const std::unique_ptr<GameSession> session = sessionInRun(data.path(), 100);
    const gameRun& run = session->run();
    const engine::Sprite* ghost = run.ghost.sprite;
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_EQ(ghost->getParent(), run.courier.pcBatch) << "drawn with the courier, by the batch's order";
    EXPECT_LT(ghost->getZOrder(), run.courier.pcBox->sprite->getZOrder()) << "behind him";
    EXPECT_LT(ghost->getOpacity(), 160);
    EXPECT_GT(ghost->getOpacity(), 60);
}

struct BrokenFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const BrokenFile& broken, std::ostream* out) {
    *out << broken.name;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ghostOf(int stage) {
    GhostTrack track;
    track.stageNumber = stage;
    track.pictures = {"ani_pc_run_0.png"};
    track.frames = {GhostFrame{-43.0f, 127.65f, 0}};
    return ghostText(track);
}

const BrokenFile kBrokenFiles[] = {
    {"NotJson", [](const auto& file) { writeText(file, "{\"format\": \"parcel-rush ghost\", "); }},
    {"AnotherStagesGhost", [](const auto& file) { writeText(file, ghostOf(kStage + 1)); }},
    {"Oversized",
     [](const auto& file) {
         std::string text = ghostOf(kStage);
         text.append(ghostFile::kFileLimit, ' ');  // still JSON: refused by its size alone
         writeText(file, text);
     }},
    {"AFolder", [](const auto& file) { std::filesystem::create_directory(file); }},
};

class BrokenGhostFile : public ::testing::TestWithParam<BrokenFile> {};

// Kept aside, never deleted, as the store is; the stage starts without a ghost, and the next better
// attempt writes a good file in its place.
TEST_P(BrokenGhostFile, IsKeptAsideAndTheStageStartsAfresh) {
    const GhostShown shown(true);
    TempFolder data;
    const std::filesystem::path file = data.path() / ("ghost-" + std::to_string(kStage) + ".json");
    GetParam().make(file);
    const bool wasFolder = std::filesystem::is_directory(file);
    const std::uintmax_t size = wasFolder ? 0 : std::filesystem::file_size(file);

    GameSession::Options options{support::HeadlessEngine::assetRoot(), data.path(), false, {}};
    options.keepsGhosts = true;
    {
        GameSession session(options);
        ASSERT_EQ(session.enterStage(kStage), "");
        EXPECT_TRUE(session.run().ghost.best.isEmpty());
        EXPECT_EQ(session.run().ghost.sprite, nullptr);
    }
    std::filesystem::path aside = file;
    aside += ".corrupt-1";
    ASSERT_TRUE(std::filesystem::exists(aside)) << "kept aside";
    EXPECT_EQ(std::filesystem::is_directory(aside), wasFolder);
    if (!wasFolder) {
        EXPECT_EQ(std::filesystem::file_size(aside), size) << "kept whole";
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    playAttempt(data.path(), touchesBefore(kStage, 300));
    EXPECT_TRUE(keptGhost(data.path())) << "a good ghost in its place";
    EXPECT_TRUE(std::filesystem::exists(aside)) << "and the broken one still kept";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenGhostFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
