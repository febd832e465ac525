/*
 * Sends made-up touches through the shared TouchDispatcher and checks which handlers are called,
 * and in what order. Handlers write each call into one list, and that list is compared with the
 * expected one. A handler's hooks can add or remove handlers while a dispatch is under way, which
 * is what the later tests are about. Since the dispatcher is a singleton, the fixture empties it
 * around each test. The last test uses a reference-counted layer of its own to check lifetimes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Writes "<name> <phase> <touch id>" for every call it gets; answers began with `claims`.
class RecordingHandler : public TouchHandler {
public:
    RecordingHandler(std::string name, bool claims, Calls& calls)
        : name_(std::move(name)), claims_(claims), calls_(calls) {}

    // Tests use these hooks to change the dispatcher's handlers from inside a call.
    std::function<void()> onBegan;  // runs inside the began call, before the answer
    std::function<void()> onMoved;

    bool onTouchBegan(const Touch& touch) override {
        // Recorded before the hook runs, so the list shows this call first even when the hook
        // removes handlers.
        record("began", touch);
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(const Touch& touch) override {
        record("moved", touch);
        if (onMoved) onMoved();
    }
    void onTouchEnded(const Touch& touch) override { record("ended", touch); }
    void onTouchCancelled(const Touch& touch) override { record("cancelled", touch); }
    bool takesSideBarTouches() const override { return takesSideBar; }

    // Off by default, so a handler gets side-bar touches only when a test asks for it.
    bool takesSideBar = false;

private:
    void record(const char* phase, const Touch& touch) {
        calls_.push_back(name_ + " " + phase + " " + std::to_string(touch.id));
    }
    std::string name_;
    bool claims_;
    // Shared by the handlers of a test, which is what makes the order between them visible.
    Calls& calls_;
};

// All three locations are the same, so the touch has not moved yet.
Touch touchAt(int id, float x = 100.0f, float y = 100.0f) {
    Touch touch;
    touch.id = id;
    touch.location = touch.startLocation = touch.previousLocation = Vec2(x, y);
    return touch;
}

class TouchDispatcherTest : public ::testing::Test {
protected:
    // The dispatcher outlives the test while the handlers die with the fixture. TearDown runs
    // before the fixture is destroyed, so no registration is left pointing at a freed handler.
    void SetUp() override { dispatcher().removeAllDelegates(); }
    void TearDown() override { dispatcher().removeAllDelegates(); }

    static TouchDispatcher& dispatcher() { return *TouchDispatcher::getInstance(); }

    // Makes a handler but does not register it. The vector holds pointers, so references handed
    // out earlier stay valid when it grows.
    RecordingHandler& handler(const std::string& name, bool claims = true) {
        handlers_.push_back(std::make_unique<RecordingHandler>(name, claims, calls_));
        return *handlers_.back();
    }
    // One whole touch, with a move of 10 to the right before it ends there.
    void tap(int id) {
        dispatcher().dispatch(TouchPhase::Began, touchAt(id));
        dispatcher().dispatch(TouchPhase::Moved, touchAt(id, 110.0f, 100.0f));
        dispatcher().dispatch(TouchPhase::Ended, touchAt(id, 110.0f, 100.0f));
    }

    Calls calls_;
    std::vector<std::unique_ptr<RecordingHandler>> handlers_;
};

// The two flags take different ways: swallows is given to the dispatcher on registration, while
// claims is what the handler answers when a touch begins.
struct HandlerSetup {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct PriorityCase {
    const char* what;
    std::vector<HandlerSetup> handlers;  // in registration order
    Calls expected;                      // for one tap with touch id 1
};

// In the case with A, B and C at -1, 0 and 1, A claims without swallowing, so B is still asked; B
// claims and swallows, so C never hears of the touch. The moves and the end then go to A and B in
// the same order.
TEST_F(TouchDispatcherTest, PrioritiesClaimsAndSwallowing) {
    const std::vector<PriorityCase> cases = {
        {"lower priority is asked first",
         {{"A", 0, false, true}, {"B", -10, false, true}},
         {"B began 1", "A began 1", "B moved 1", "A moved 1", "B ended 1", "A ended 1"}},
        {"equal priority: the first registered is asked first",
         {{"A", 0, false, true}, {"B", 0, false, true}},
         {"A began 1", "B began 1", "A moved 1", "B moved 1", "A ended 1", "B ended 1"}},
        {"priority first, then registration order",
         {{"A", 5, false, false}, {"B", -5, false, false}, {"C", 5, false, false}, {"D", -5, false, false}},
         {"B began 1", "D began 1", "A began 1", "C began 1"}},
        {"a swallowing claim hides the touch from later handlers",
         {{"Game", 0, true, true}, {"Menu", TouchDispatcher::kMenuPriority, true, true}},
         {"Menu began 1", "Menu moved 1", "Menu ended 1"}},
        {"a swallowing handler that declines hides nothing",
         {{"Game", 0, true, true}, {"Menu", TouchDispatcher::kMenuPriority, true, false}},
         {"Menu began 1", "Game began 1", "Game moved 1", "Game ended 1"}},
        {"a claim that does not swallow lets later handlers claim too",
         {{"A", -1, false, true}, {"B", 0, true, true}, {"C", 1, false, true}},
         {"A began 1", "B began 1", "A moved 1", "B moved 1", "A ended 1", "B ended 1"}},
        {"only claimants get the moves and the end",
         {{"A", 0, false, false}, {"B", 1, false, true}, {"C", 2, false, false}},
         {"A began 1", "B began 1", "C began 1", "B moved 1", "B ended 1"}},
        {"a touch nobody claims goes no further", {{"A", 0, true, false}}, {"A began 1"}},
    };
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Handlers of earlier cases live on in handlers_, so they must be unregistered here or
        // they would answer the next case's tap.
        dispatcher().removeAllDelegates();
        calls_.clear();
        for (const HandlerSetup& setup : c.handlers) {
            dispatcher().addTargetedDelegate(&handler(setup.name, setup.claims), setup.priority,
                                             setup.swallows);
        }
        tap(1);
        EXPECT_EQ(calls_, c.expected);
    }
}

// A touch beside the letterboxed picture goes past the buttons (the menu, asked first) to the run.
TEST_F(TouchDispatcherTest, ATouchInASideBarReachesOnlyTheHandlersThatTakeThem) {
    RecordingHandler& menu = handler("Menu");
    RecordingHandler& run = handler("Run");
    // The menu comes first by priority and swallows what it claims, so the run can get touch 1
    // only if the menu is passed over. Touch 2 is an ordinary one: the menu takes it and the run
    // hears nothing.
    run.takesSideBar = true;
    dispatcher().addTargetedDelegate(&menu, TouchDispatcher::kMenuPriority, true);
    dispatcher().addTargetedDelegate(&run, 0, true);
    Touch inBar = touchAt(1, 0.0f, 300.0f);
    inBar.inSideBar = true;
    dispatcher().dispatch(TouchPhase::Began, inBar);
    dispatcher().dispatch(TouchPhase::Ended, inBar);
    tap(2);
    EXPECT_EQ(calls_, (Calls{"Run began 1", "Run ended 1", "Menu began 2", "Menu moved 2", "Menu ended 2"}));
}

TEST_F(TouchDispatcherTest, RegisteringTwiceKeepsTheFirstRegistration) {
    // Both decline, so a touch goes through the whole list and a handler held twice would show up
    // twice.
    RecordingHandler& a = handler("A", false);
    RecordingHandler& b = handler("B", false);
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().addTargetedDelegate(&b, 0, false);
    dispatcher().addTargetedDelegate(&a, -100, true);
    EXPECT_TRUE(dispatcher().isRegistered(&a));
    dispatcher().dispatch(TouchPhase::Began, touchAt(1));
    EXPECT_EQ(calls_, (Calls{"A began 1", "B began 1"}));
}

TEST_F(TouchDispatcherTest, HandlersAddedDuringADispatchWaitForTheNextTouch) {
    RecordingHandler& early = handler("Early");
    RecordingHandler& adder = handler("Adder", false);
    // Priority -50 would put Early before Adder, yet touch 1 is already being handed out, so Early
    // is registered at once but not asked about it.
    adder.onBegan = [&] { dispatcher().addTargetedDelegate(&early, -50, true); };
    dispatcher().addTargetedDelegate(&adder, 0, false);

    dispatcher().dispatch(TouchPhase::Began, touchAt(1));
    EXPECT_TRUE(dispatcher().isRegistered(&early));
    dispatcher().dispatch(TouchPhase::Ended, touchAt(1));
    // Without this, touch 2 could register Early again.
    adder.onBegan = nullptr;
    dispatcher().dispatch(TouchPhase::Began, touchAt(2));
    // Adder is missing for touch 2 because Early now comes first and swallows it.
    EXPECT_EQ(calls_, (Calls{"Adder began 1", "Early began 2"}));
}

TEST_F(TouchDispatcherTest, HandlersRemovedDuringADispatchGetNoFurtherCalls) {
    RecordingHandler& remover = handler("Remover");
    RecordingHandler& later = handler("Later");
    RecordingHandler& self = handler("Self");
    // Later is removed before its turn, so it is not even asked. Self removes itself in its own
    // call and still answers with a claim, which must not bring it the move or the end.
    remover.onBegan = [&] { dispatcher().removeDelegate(&later); };
    self.onBegan = [&] { dispatcher().removeDelegate(&self); };
    dispatcher().addTargetedDelegate(&remover, 0, false);
    dispatcher().addTargetedDelegate(&later, 1, false);
    dispatcher().addTargetedDelegate(&self, 2, false);

    tap(1);
    EXPECT_EQ(calls_, (Calls{"Remover began 1", "Self began 1", "Remover moved 1", "Remover ended 1"}));
    EXPECT_FALSE(dispatcher().isRegistered(&later));
    EXPECT_FALSE(dispatcher().isRegistered(&self));
}

TEST_F(TouchDispatcherTest, AClaimantRemovedWhileItsTouchMovesGetsNoEnd) {
    RecordingHandler& first = handler("First");
    RecordingHandler& second = handler("Second");
    // Second has claimed the touch, but is removed while the move is being handed out and before
    // its own turn, so it gets neither the move nor the end.
    first.onMoved = [&] { dispatcher().removeDelegate(&second); };
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&second, 1, false);

    tap(1);
    EXPECT_EQ(calls_, (Calls{"First began 1", "Second began 1", "First moved 1", "First ended 1"}));
}

TEST_F(TouchDispatcherTest, RemovedAndAddedAgainDuringADispatchEndsUpLastInItsPriority) {
    RecordingHandler& juggler = handler("Juggler", false);
    RecordingHandler& other = handler("Other", false);
    // Juggler leaves and comes back within its own call. It must not be asked again about touch 1,
    // and its new place is behind Other, which touch 2 shows.
    juggler.onBegan = [&] {
        dispatcher().removeDelegate(&juggler);
        dispatcher().addTargetedDelegate(&juggler, 0, false);
        juggler.onBegan = nullptr;
    };
    dispatcher().addTargetedDelegate(&juggler, 0, false);
    dispatcher().addTargetedDelegate(&other, 0, false);

    dispatcher().dispatch(TouchPhase::Began, touchAt(1));
    dispatcher().dispatch(TouchPhase::Began, touchAt(2));
    EXPECT_EQ(calls_, (Calls{"Juggler began 1", "Other began 1", "Other began 2", "Juggler began 2"}));
}

TEST_F(TouchDispatcherTest, RemovingAllDuringADispatchAlsoDropsHandlersAddedInIt) {
    RecordingHandler& clearer = handler("Clearer");
    RecordingHandler& next = handler("Next");
    RecordingHandler& added = handler("Added");
    // The order matters: Added is registered first and the clearing comes after it, so an addition
    // made during the dispatch must be dropped with the rest.
    clearer.onBegan = [&] {
        dispatcher().addTargetedDelegate(&added, 0, false);
        dispatcher().removeAllDelegates();
    };
    dispatcher().addTargetedDelegate(&clearer, 0, false);
    dispatcher().addTargetedDelegate(&next, 1, false);

    tap(1);
    tap(2);
    // Next is never asked, Clearer's own claim is gone before the move, and the second tap finds
    // nobody.
    EXPECT_EQ(calls_, (Calls{"Clearer began 1"}));
    EXPECT_FALSE(dispatcher().isRegistered(&added));
}

TEST_F(TouchDispatcherTest, CancelAllTouchesCancelsEveryHeldTouchOnce) {
    RecordingHandler& a = handler("A");
    RecordingHandler& b = handler("B", false);
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().addTargetedDelegate(&b, 1, false);
    dispatcher().dispatch(TouchPhase::Began, touchAt(1));
    dispatcher().dispatch(TouchPhase::Began, touchAt(2));
    // Touch 3 begins and ends before the cancelling, so it is no longer held and must not be
    // cancelled.
    dispatcher().dispatch(TouchPhase::Began, touchAt(3));
    dispatcher().dispatch(TouchPhase::Ended, touchAt(3));
    calls_.clear();

    dispatcher().cancelAllTouches();
    // The second call finds no held touch, and the late end of touch 1 no longer has a claimant. B
    // declined the touches, so it gets no cancel.
    dispatcher().cancelAllTouches();
    dispatcher().dispatch(TouchPhase::Ended, touchAt(1));
    EXPECT_EQ(calls_, (Calls{"A cancelled 1", "A cancelled 2"}));
}

TEST_F(TouchDispatcherTest, ATouchIdThatBeginsAgainCancelsItsOldClaim) {
    RecordingHandler& a = handler("A");
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().dispatch(TouchPhase::Began, touchAt(7));
    // Touch 7 begins again without having ended. The old claim is cancelled before the handler is
    // asked anew, so a handler never holds two claims on one id.
    dispatcher().dispatch(TouchPhase::Began, touchAt(7));
    EXPECT_EQ(calls_, (Calls{"A began 7", "A cancelled 7", "A began 7"}));
}

// A layer-like owner that drops its last reference from inside its own touch call.
class SelfReleasingLayer : public Ref, public TouchHandler {
public:
    // Kept outside the layer, because the test reads it after the layer has been destroyed.
    struct Report {
        bool destroyed = false;
        bool aliveAfterRelease = false;
    };
    explicit SelfReleasingLayer(Report& report) : report_(report) {}
    ~SelfReleasingLayer() override { report_.destroyed = true; }

    bool onTouchBegan(const Touch&) override {
        // Unregistering and releasing leave nothing but the dispatcher's own hold to keep the
        // layer alive for the rest of this call.
        TouchDispatcher::getInstance()->removeDelegate(this);
        release();  // the scene let go of the layer
        // Reads a member after the release: freed memory here is what the sanitizers would catch.
        report_.aliveAfterRelease = !report_.destroyed && name_ == "layer";
        return true;
    }

private:
    Report& report_;
    std::string name_ = "layer";
};

TEST_F(TouchDispatcherTest, TheOwnerStaysAliveUntilItsCallReturns) {
    SelfReleasingLayer::Report report;
    // The layer starts with one reference, and its own release during the call gives that one up.
    auto* layer = new SelfReleasingLayer(report);
    // The last argument names the layer as the owner to keep alive during a call.
    dispatcher().addTargetedDelegate(layer, 0, true, layer);
    dispatcher().addTargetedDelegate(&handler("Later"), 1, false);

    dispatcher().dispatch(TouchPhase::Began, touchAt(1));
    EXPECT_TRUE(report.aliveAfterRelease);
    // The hold lasts no longer than the dispatch: once it has returned, the layer is gone.
    EXPECT_TRUE(report.destroyed);
    dispatcher().dispatch(TouchPhase::Ended, touchAt(1));
    tap(2);
    // Later has no line for touch 1: the layer's claim swallowed it even though the layer had
    // unregistered itself. The end of touch 1 must reach neither of them.
    EXPECT_EQ(calls_, (Calls{"Later began 2", "Later moved 2", "Later ended 2"}));
}

}  // namespace
}  // namespace engine
