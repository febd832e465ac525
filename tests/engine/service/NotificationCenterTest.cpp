/*
 * Registers callbacks with the shared notification center and compares the order in which they run
 * with an expected list. An observer is known by a target address together with a name, and the
 * callbacks append to calls_. The cases cover order, repeated registration, removal and nested
 * posts from inside a callback, and removal of a whole target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/service/NotificationCenter.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

class NotificationCenterTest : public ::testing::Test {
protected:
    // The callbacks hold a pointer to this fixture while the center lives on, so any that are left
    // must go before the fixture does.
    void TearDown() override {
        for (const int* target : {&run_, &title_, &popup_}) center().removeAllObservers(target);
    }
    static NotificationCenter& center() { return *NotificationCenter::getInstance(); }

    // Three distinct observer identities.
    int run_ = 0, title_ = 0, popup_ = 0;
    Calls calls_;
};

TEST_F(NotificationCenterTest, APostCallsTheObserversOfItsNameInOrderWithTheObject) {
    center().addObserver(&run_, "RESULTNOTIFY", [this](Ref* object) {
        // The cast is unchecked, so a post under this name has to carry a String while this
        // observer is registered.
        calls_.push_back("run " + static_cast<String*>(object)->getString());
    });
    center().addObserver(&title_, "OPTNOTIFY", [this](Ref*) { calls_.push_back("title"); });
    center().addObserver(&popup_, "RESULTNOTIFY", [this](Ref*) { calls_.push_back("popup"); });
    // The same target and name are already registered: the first callback stays and this one is
    // dropped, so "run again" does not appear and the count is 2.
    center().addObserver(&run_, "RESULTNOTIFY", [this](Ref*) { calls_.push_back("run again"); });

    center().postNotification("RESULTNOTIFY", String::create("101"));
    EXPECT_EQ(calls_, (Calls{"run 101", "popup"}));
    EXPECT_EQ(center().observerCount("RESULTNOTIFY"), 2u);
    // String::create hands over an autoreleased object, which is let go here, after the post has
    // used it.
    AutoreleasePool::instance().drain();
}

TEST_F(NotificationCenterTest, RemovalDuringAPostIsSafeAndImmediate) {
    // The callback keeps using its captures after removing itself, so the center must keep it
    // alive until it returns.
    center().addObserver(&run_, "RESULTNOTIFY", [this](Ref*) {
        calls_.push_back("run");
        // Leaving the run: it drops itself and the popup, and a new screen starts observing.
        center().removeAllObservers(&run_);
        center().removeObserver(&popup_, "RESULTNOTIFY");
        center().addObserver(&title_, "RESULTNOTIFY", [this](Ref*) { calls_.push_back("title"); });
    });
    center().addObserver(&popup_, "RESULTNOTIFY", [this](Ref*) { calls_.push_back("popup"); });

    center().postNotification("RESULTNOTIFY");
    // popup_ was removed before its turn and is skipped, while title_, added during the post, has
    // to wait for the next one.
    EXPECT_EQ(calls_, (Calls{"run"}));
    EXPECT_EQ(center().observerCount("RESULTNOTIFY"), 1u);
    center().postNotification("RESULTNOTIFY");
    EXPECT_EQ(calls_, (Calls{"run", "title"}));
}

TEST_F(NotificationCenterTest, APostInsideAPostReachesTheOtherName) {
    center().addObserver(&popup_, "RESULTNOTIFY", [this](Ref*) {
        calls_.push_back("result");
        center().postNotification("OPTNOTIFY");
        center().removeAllObservers(&popup_);
    });
    center().addObserver(&title_, "OPTNOTIFY", [this](Ref*) { calls_.push_back("options"); });
    center().postNotification("RESULTNOTIFY");
    // popup_ removed itself during the first post, so this one finds no observer and adds nothing
    // to the list.
    center().postNotification("RESULTNOTIFY");
    EXPECT_EQ(calls_, (Calls{"result", "options"}));
}

TEST_F(NotificationCenterTest, RemovingATargetRemovesAllItsNamesAndCountsThem) {
    center().addObserver(&run_, "RESULTNOTIFY", [this](Ref*) { calls_.push_back("result"); });
    center().addObserver(&run_, "OPTNOTIFY", [this](Ref*) { calls_.push_back("options"); });
    center().addObserver(&title_, "OPTNOTIFY", [this](Ref*) { calls_.push_back("title"); });

    // The result is the number of registrations removed, here two names; a second call finds none
    // and gives 0.
    EXPECT_EQ(center().removeAllObservers(&run_), 2);
    EXPECT_EQ(center().removeAllObservers(&run_), 0);
    center().postNotification("RESULTNOTIFY");
    center().postNotification("OPTNOTIFY");
    EXPECT_EQ(calls_, (Calls{"title"}));
}

}  // namespace
}  // namespace engine
