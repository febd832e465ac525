/*
 * Checks how the back key is passed to registered handlers, above all when a handler changes the
 * registrations during its own call. Each recording handler writes its name into a shared list and
 * may then run a hook, so the list shows who was called and in what order. The dispatcher is one
 * instance shared by the whole process, which is why the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/KeypadDispatcher.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

class RecordingBackKey : public KeypadHandler {
public:
    RecordingBackKey(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
    std::function<void()> onBack;

    void keyBackClicked() override {
        calls_.push_back(name_);
        if (onBack) onBack();
    }

private:
    std::string name_;
    Calls& calls_;
};

class KeypadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { dispatcher().removeAllDelegates(); }
    // The handlers die with the fixture; one left registered would leave the dispatcher with a
    // dangling pointer.
    void TearDown() override { dispatcher().removeAllDelegates(); }

    static KeypadDispatcher& dispatcher() { return *KeypadDispatcher::getInstance(); }
    RecordingBackKey& handler(const std::string& name) {
        handlers_.push_back(std::make_unique<RecordingBackKey>(name, calls_));
        return *handlers_.back();
    }

    Calls calls_;
    // Held by pointer so that the references given out by handler() stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<RecordingBackKey>> handlers_;
};

TEST_F(KeypadDispatcherTest, EveryHandlerOnceInRegistrationOrder) {
    RecordingBackKey& title = handler("title");
    RecordingBackKey& popup = handler("popup");
    dispatcher().addDelegate(&title);
    dispatcher().addDelegate(&popup);
    // Registering title again adds no second call, and the single removal below takes it out
    // completely.
    dispatcher().addDelegate(&title);
    dispatcher().dispatchBackKey();
    dispatcher().removeDelegate(&title);
    dispatcher().dispatchBackKey();
    EXPECT_EQ(calls_, (Calls{"title", "popup", "popup"}));
}

TEST_F(KeypadDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt) {
    RecordingBackKey& closer = handler("closer");
    RecordingBackKey& closed = handler("closed");
    RecordingBackKey& opened = handler("opened");
    // closer is called first and removes a handler whose turn has not come, which must then be
    // skipped. opened is added in the same call but has to wait for the next key press.
    closer.onBack = [&] {
        dispatcher().removeDelegate(&closed);
        dispatcher().removeDelegate(&closer);
        dispatcher().addDelegate(&opened);
    };
    dispatcher().addDelegate(&closer);
    dispatcher().addDelegate(&closed);

    dispatcher().dispatchBackKey();
    EXPECT_EQ(calls_, (Calls{"closer"}));
    dispatcher().dispatchBackKey();
    EXPECT_EQ(calls_, (Calls{"closer", "opened"}));
    EXPECT_FALSE(dispatcher().isRegistered(&closer));
}

TEST_F(KeypadDispatcherTest, RemovingAllDuringADispatchStopsIt) {
    RecordingBackKey& first = handler("first");
    RecordingBackKey& second = handler("second");
    RecordingBackKey& added = handler("added");
    // The handler added just before the clearing must go too, not be taken in once the dispatch
    // ends.
    first.onBack = [&] {
        dispatcher().addDelegate(&added);
        dispatcher().removeAllDelegates();
    };
    dispatcher().addDelegate(&first);
    dispatcher().addDelegate(&second);
    dispatcher().dispatchBackKey();
    dispatcher().dispatchBackKey();
    EXPECT_EQ(calls_, (Calls{"first"}));
}

class SelfReleasingPopup : public Ref, public KeypadHandler {
public:
    explicit SelfReleasingPopup(bool& aliveAfterRelease) : aliveAfterRelease_(aliveAfterRelease) {}
    void keyBackClicked() override {
        KeypadDispatcher::getInstance()->removeDelegate(this);
        release();  // the popup closes and its parent lets it go
        // Reads a member after the object has given up its own reference, which works only if the
        // dispatcher still holds one.
        aliveAfterRelease_ = name_ == "popup";
    }

private:
    bool& aliveAfterRelease_;
    std::string name_ = "popup";
};

TEST_F(KeypadDispatcherTest, TheOwnerStaysAliveUntilItsCallReturns) {
    bool aliveAfterRelease = false;
    // The object starts with one reference, which the release() in its handler gives up. Passing
    // it a second time, as the owner, lets the dispatcher keep it alive during the call.
    auto* popup = new SelfReleasingPopup(aliveAfterRelease);
    dispatcher().addDelegate(popup, popup);
    dispatcher().dispatchBackKey();
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_FALSE(dispatcher().isRegistered(popup));
}

}  // namespace
}  // namespace engine
