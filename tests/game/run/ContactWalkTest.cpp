// The contact walk takes the courier's contacts in Box2D's list order: the first fatal contact or
// landing decides the frame, but a hazard kills wherever it is listed.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SolutionFile.h"
#include "engine/base/Array.h"
#include "mechanics/RunConstants.h"
#include "tests/game/run/RunFixture.h"

namespace {

using ContactWalk = RunFixture;

// What the walk of one frame decided, for comparing two walks of the same contacts.
struct WalkOutcome {
    bool isHit;
    bool isHazardHit;
    float hazardY;
    int isAir;
    float standSurfaceY;
};

WalkOutcome walkOnce(gameRun& run, const std::vector<b2Contact*>& contacts) {
    run.courier.pcBox->isHit = false;
    run.death.isHazardHit = false;
    run.death.hazardY = 0.0f;
    run.courier.isAir = 1;
    run.camera.standSurfaceY = 0.0f;
    run.walkContacts(contacts);
    return {run.courier.pcBox->isHit, run.death.isHazardHit, run.death.hazardY, run.courier.isAir,
            run.camera.standSurfaceY};
}

bool isTouchingRecord(b2Contact* contact, const objBox* record) {
    return contact->IsTouching() && (contact->GetFixtureB()->GetBody() == record->body ||
                                     contact->GetFixtureA()->GetBody() == record->body);
}

// The place of `record`'s touching contact in `contacts`, or -1.
int placeOf(const std::vector<b2Contact*>& contacts, const objBox* record) {
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        if (isTouchingRecord(contacts[i], record)) return static_cast<int>(i);
    }
    return -1;
}

// The courier standing on the ground with one obstacle against him; the walk of his contacts as Box2D
// lists them (the obstacle's, newest, before the ground's) and reversed (the landing on the ground
// first). A hazard kills in both orders; a solid box on his head only when it comes before the landing.
TEST_F(ContactWalk, AHazardKillsInEitherOrderOtherContactsDecideInListOrder) {
    struct Case {
        const char* what;
        int type;
        float dx;   // obstacle centre relative to the courier's centre x
        float top;  // obstacle top relative to the courier's feet (negative: higher)
        float halfSize;
        bool fatalAsListed;
        bool fatalReversed;
    };
    const Case cases[] = {
        {"4 x 4 hazard on the ground at his front", run::kTypeHazard, 2.5f, -4.0f, 2.0f, true, true},
        {"4 x 4 hazard on the ground at his back", run::kTypeHazard, -2.5f, -4.0f, 2.0f, true, true},
        {"solid box on his head", run::kTypeSolid, 0.0f, -6.49f, 1.0f, true, false},
        {"solid block beside him, as high as the ground", run::kTypeSolid, -3.9f, 0.0f, 2.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAndStand();
        objBox* obstacle = addBox(c.type, -1, run().courier.pcPos.x + c.dx, feetY() + c.top + c.halfSize,
                                  c.halfSize, c.halfSize);
        run().stepWorld();
        std::vector<b2Contact*> contacts = run().courierContacts();
        ASSERT_EQ(placeOf(contacts, obstacle), 0) << "the newest contact is listed first";
        ASSERT_EQ(placeOf(contacts, run().physics.bottomBox.get()), static_cast<int>(contacts.size()) - 1);
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "ground first" : "as listed");
            if (reversed) std::reverse(contacts.begin(), contacts.end());
            const WalkOutcome outcome = walkOnce(run(), contacts);
            const bool fatal = reversed ? c.fatalReversed : c.fatalAsListed;
            EXPECT_EQ(outcome.isHit, fatal);
            EXPECT_EQ(outcome.isHazardHit, c.type == run::kTypeHazard);
            EXPECT_EQ(outcome.isAir, fatal ? 1 : 0) << "a death lands nowhere";
            if (c.type == run::kTypeHazard) {
                EXPECT_FLOAT_EQ(outcome.hazardY, obstacle->y);
                EXPECT_FLOAT_EQ(outcome.standSurfaceY, 0.0f) << "the ground's landing was not taken";
            }
        }
    }
}

// Two hazards against the standing courier, one at his front on the ground and one on his head: either
// order kills, and the one listed first gives the height the package and the failure marker fall to.
TEST_F(ContactWalk, TheFirstHazardListedGivesTheHazardHeight) {
    startAndStand();
    const float x = run().courier.pcPos.x;
    const objBox* front = addBox(run::kTypeHazard, -1, x + 2.5f, feetY() - 2.0f, 2.0f, 2.0f);
    const objBox* above = addBox(run::kTypeHazard, -1, x, feetY() - 6.49f + 1.0f, 1.0f, 1.0f);
    ASSERT_NE(front->y, above->y);
    run().stepWorld();
    std::vector<b2Contact*> contacts = run().courierContacts();
    ASSERT_LT(placeOf(contacts, above), placeOf(contacts, front));
    ASSERT_GE(placeOf(contacts, front), 0);
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as listed");
        if (reversed) std::reverse(contacts.begin(), contacts.end());
        const WalkOutcome outcome = walkOnce(run(), contacts);
        EXPECT_TRUE(outcome.isHit);
        EXPECT_TRUE(outcome.isHazardHit);
        EXPECT_FLOAT_EQ(outcome.hazardY, reversed ? front->y : above->y);
    }
}

// Plays a solution (frame 0: the touch that starts the run) on the game's own stage.
class ContactWalkOnAStage : public RunFixture {
protected:
    static std::vector<ScriptEvent> solution(const std::string& pathInSource) {
        const char* source = std::getenv("PR_SOURCE_DIR");
        if (!source) ADD_FAILURE() << "PR_SOURCE_DIR is not set";
        const SolutionFileResult loaded =
            loadSolution(std::string(source ? source : ".") + "/" + pathInSource);
        if (!loaded.solution) ADD_FAILURE() << loaded.error;
        return loaded.solution ? loaded.solution->events : std::vector<ScriptEvent>{};
    }
    void startWithSolution(int stageNumber, const std::vector<ScriptEvent>& events) {
        ASSERT_FALSE(events.empty());
        startBuiltStage(stageNumber);
        for (const ScriptEvent& event : events) {
            const auto phase = event.kind == ScriptEvent::Kind::Began   ? engine::TouchPhase::Began
                               : event.kind == ScriptEvent::Kind::Moved ? engine::TouchPhase::Moved
                                                                        : engine::TouchPhase::Ended;
            touchAt(phase, event.touchId, event.x, event.y, static_cast<int>(event.frame) + 1);
        }
    }
    bool isOver() const { return run().courier.pcBox->isHit || run().finish.isStageOver; }
};

constexpr int kLongestStageFrames = 6000;

// The touch-th touch after the one that starts the run, began to ended, moved by `frames`.
std::vector<ScriptEvent> withTouchMoved(std::vector<ScriptEvent> events, int touch, long frames) {
    int began = -1;
    int movingId = -1;
    for (ScriptEvent& event : events) {
        if (event.kind == ScriptEvent::Kind::Began && ++began == touch) movingId = event.touchId;
        if (event.touchId != movingId) continue;
        event.frame += frames;
        if (event.kind == ScriptEvent::Kind::Ended) break;
    }
    EXPECT_NE(movingId, -1) << "the solution has no touch " << touch;
    return events;
}

struct MovedJump {
    int stage;
    int touch;  // counted from 1 after the touch that starts the run
    long frames;
};

void PrintTo(const MovedJump& movedJump, std::ostream* out) {
    *out << "stage " << movedJump.stage << ", touch " << movedJump.touch << " moved by " << movedJump.frames;
}

// Each case in a fresh engine: a death leaves the rest of its solution's touches queued.
class ContactWalkMovedJump : public ContactWalkOnAStage, public ::testing::WithParamInterface<MovedJump> {};

// Solutions with one jump moved that clear because a landing listed before a fatal contact decides
// the frame: in stage 5 the courier comes down onto the spring pad at (816.2, 48) while touching the
// side of the taller box beside it at (821.4, 49.2); the pad is listed first, and its spring takes him
// over the box.
TEST_P(ContactWalkMovedJump, ALandingListedFirstDecidesOverAFatalContact) {
    const MovedJump& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithSolution(
        c.stage,
        withTouchMoved(solution("assets/txt/stg" + std::to_string(c.stage) + ".sol"), c.touch, c.frames)));
    for (int frame = 0; frame < kLongestStageFrames && !isOver(); ++frame) frames();
    EXPECT_FALSE(run().courier.pcBox->isHit) << "died at x " << run().courier.pcPos.x;
    EXPECT_TRUE(run().finish.isStageOver);
}

INSTANTIATE_TEST_SUITE_P(Solutions, ContactWalkMovedJump,
                         ::testing::Values(MovedJump{5, 7, -1}, MovedJump{14, 6, -10}),
                         [](const ::testing::TestParamInfo<MovedJump>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

// The first touching hazard in `contacts`, or nullptr.
const objBox* firstTouchingHazard(const std::vector<b2Contact*>& contacts) {
    for (b2Contact* contact : contacts) {
        if (!contact->IsTouching()) continue;
        const auto* record = reinterpret_cast<const objBox*>(contact->GetFixtureB()->GetUserData().pointer);
        if (record && record->type == run::kTypeHazard) return record;
    }
    return nullptr;
}

// Stage 20 played with one jump taken early brings the courier down onto the ground, under a solid box,
// into a hazard, the ground's contact listed first. Its landing hides the box on his head (listed after
// it) but not the hazard: he dies of the hazard on the frame he reaches it.
TEST_F(ContactWalkOnAStage, ALandingDoesNotHideAHazard) {
    ASSERT_NO_FATAL_FAILURE(startWithSolution(20, solution("tests/game/run/data/stg20-early-jump.sol")));
    for (int frame = 0; frame < kLongestStageFrames && !isOver(); ++frame) frames();
    ASSERT_TRUE(run().courier.pcBox->isHit);
    EXPECT_TRUE(run().death.isHazardHit);
    // A frame with a death ends with the walk: these are the contacts it saw.
    const std::vector<b2Contact*> contacts = run().courierContacts();
    const objBox* hazard = firstTouchingHazard(contacts);
    ASSERT_NE(hazard, nullptr);
    EXPECT_FLOAT_EQ(run().death.hazardY, hazard->y);
    const int ground = placeOf(contacts, run().physics.bottomBox.get());
    ASSERT_GE(ground, 0);
    EXPECT_LT(ground, placeOf(contacts, hazard)) << "the landing on the ground is listed first";
    const float hazardLeft = hazard->body->GetFixtureList()->GetAABB(0).lowerBound.x;
    const float front = run().courier.pcPos.x + run().courier.pcBox->width / 2;
    EXPECT_LT(hazardLeft - front, run::kRunStepPerFrame) << "he died at his first step into it";
}

// A spring pad flush beside a standard block, its top a float's step (4e-6) below the block's, the
// courier jumping onto the block: the pad's contact, newer, is listed before the block's, so the pad
// fires as soon as he reaches it, and again when the spring jump brings him down onto it.
TEST_F(ContactWalk, APadBesideABlockFiresAsSoonAsHeReachesIt) {
    // Block at world (106, 51.56), 4 x 4, its body 1 wider on each side: top 49.559997. Pad at
    // (111.8, 50.76), 5.6 x 2.4, flush with the block's body: top 49.560001.
    startRun("-1,100,0,200,0;1,50,257.8,20,20;37,79,253.8,28,12\n");
    const objBox* block = nullptr;
    const objBox* pad = nullptr;
    for (engine::Ref* item : *run().physics.boxes) {
        const auto* record = static_cast<const objBox*>(item);
        (record->kind == run::kKindSpringPad ? pad : block) = record;
    }
    ASSERT_TRUE(block && pad);
    ASSERT_LT(block->y - block->height / 2, pad->y - pad->height / 2);
    touchBegan(99, 880, 400);  // the start, in the kick half
    frames();
    touchEnded(99, 880, 400);
    constexpr int kJumpFrame = 100;  // from x 85.7 onto the block
    touchAt(engine::TouchPhase::Began, 1, 240, 320, kJumpFrame);
    touchAt(engine::TouchPhase::Ended, 1, 240, 320, kJumpFrame + 6);
    while (run().courier.pcPos.x < 140.0f && !run().courier.pcBox->isHit) frames();
    ASSERT_FALSE(run().courier.pcBox->isHit);
    const std::vector<int> takeOffs(run().input.jumpFrames.begin(), run().input.jumpFrames.end());
    EXPECT_EQ(takeOffs, (std::vector<int>{72, 97, 105}))
        << "the player's jump, the spring at once, the spring again";
}

}  // namespace
