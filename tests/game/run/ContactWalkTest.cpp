// The contact walk decides a frame from all of the courier's contacts at once: its outcome does not
// depend on the order in which Box2D lists them.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SolutionFile.h"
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
    bool operator==(const WalkOutcome&) const = default;
};

WalkOutcome walkOnce(gameRun& run, const std::vector<b2Contact*>& contacts) {
    run.courier.pcBox->isHit = false;
    run.isHazardHit = false;
    run.hazardY = 0.0f;
    run.courier.isAir = 1;
    run.standSurfaceY = 0.0f;
    run.walkContacts(contacts);
    return {run.courier.pcBox->isHit, run.isHazardHit, run.hazardY, run.courier.isAir, run.standSurfaceY};
}

// A courier standing on the ground while something overlaps him: the walk of the contacts as listed
// and reversed decide the same, and a fatal contact beats the landing.
TEST_F(ContactWalk, TheOutcomeDoesNotDependOnTheContactOrder) {
    struct Case {
        const char* what;
        int type;
        float dx;   // obstacle centre relative to the courier's centre x
        float top;  // obstacle top relative to the courier's feet (negative: higher)
        float halfSize;
        bool fatal;
    };
    const Case cases[] = {
        {"4 x 4 hazard on the ground at his front", run::kTypeHazard, 2.5f, -4.0f, 2.0f, true},
        {"solid box on his head", run::kTypeSolid, 0.0f, -6.49f, 1.0f, true},
        {"solid block beside him, as high as the ground", run::kTypeSolid, -3.9f, 0.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAndStand();
        addBox(c.type, -1, run().courier.pcPos.x + c.dx, feetY() + c.top + c.halfSize, c.halfSize,
               c.halfSize);
        run().stepWorld();
        std::vector<b2Contact*> contacts = run().courierContacts();
        ASSERT_GE(contacts.size(), 2u);
        const WalkOutcome listed = walkOnce(run(), contacts);
        std::reverse(contacts.begin(), contacts.end());
        const WalkOutcome reversed = walkOnce(run(), contacts);
        EXPECT_TRUE(listed == reversed);
        EXPECT_EQ(listed.isHit, c.fatal);
        EXPECT_EQ(listed.isAir, c.fatal ? 1 : 0);
    }
}

bool touchesAHazard(const gameRun& run) {
    for (b2ContactEdge* edge = run.courier.pcBox->body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
            const auto* record = reinterpret_cast<const objBox*>(fixture->GetUserData().pointer);
            if (record && record->type == run::kTypeHazard && !fixture->IsSensor()) return true;
        }
    }
    return false;
}

// Stage 20 played with one jump taken early brings the courier down onto the ground into a hazard,
// under a solid box, with the ground contact listed first: the frame after he touches the hazard he
// dies (of the hazard or of the box on his head), not some frames later.
TEST_F(ContactWalk, ALandingDoesNotHideAFatalContact) {
    const char* source = std::getenv("PR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const SolutionFileResult loaded =
        loadSolution(std::string(source) + "/tests/game/run/data/stg20-early-jump.sol");
    ASSERT_TRUE(loaded.solution) << loaded.error;
    startBuiltStage(20);
    for (const ScriptEvent& event : loaded.solution->events) {
        const auto phase = event.kind == ScriptEvent::Kind::Began   ? engine::TouchPhase::Began
                           : event.kind == ScriptEvent::Kind::Moved ? engine::TouchPhase::Moved
                                                                    : engine::TouchPhase::Ended;
        touchAt(phase, event.touchId, event.x, event.y, static_cast<int>(event.frame) + 1);
    }
    int hazardFrames = 0;
    for (int frame = 0; frame < 6000 && !run().courier.pcBox->isHit && !run().isStageOver; ++frame) {
        const bool touching = run().isStart && touchesAHazard(run());
        frames();
        if (touching) {
            ++hazardFrames;
            ASSERT_TRUE(run().courier.pcBox->isHit)
                << "alive after touching a hazard, frame " << frame << ", x " << run().courier.pcPos.x;
        }
    }
    EXPECT_EQ(hazardFrames, 1);
}

}  // namespace
