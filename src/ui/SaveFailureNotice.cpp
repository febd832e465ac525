/*
 * Tells the player once that saving failed, whatever screen is running. The store's handler
 * reaches saveFailed(), which only picks the message and schedules a per-frame update;
 * showOnRunningScene() then opens the popup, and confirm() ends the updates. Until that
 * confirmation, a scene that replaces the one with the popup gets a popup of its own.
 */
#include "ui/SaveFailureNotice.h"

#include <climits>

#include "data/ShownText.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/service/UserDefault.h"
#include "ui/basePopLay.h"

namespace {

constexpr const char* kMessage = shownText("popup.saveFailed");
constexpr const char* kNotKeptMessage = shownText("popup.notKept");
// After every screen's own update, so a screen that leaves in this frame is not chosen.
constexpr int kLastPriority = INT_MAX;

engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}

}  // namespace

SaveFailureNotice& SaveFailureNotice::instance() {
    // Never released: the scheduler and the store's handler refer to it for the whole process.
    static SaveFailureNotice* notice = new SaveFailureNotice();
    return *notice;
}

void SaveFailureNotice::watch() {
    SaveFailureNotice& notice = instance();
    // Watching afresh drops a notice still pending and lets the next failure be told.
    scheduler().unscheduleUpdate(&notice);
    notice.told_ = false;
    engine::UserDefault::setSaveFailureHandler(
        [](const std::string& reason) { instance().saveFailed(reason); });
}

void SaveFailureNotice::saveFailed(const std::string& reason) {
    // Later failures are ignored until watch() runs again, even those with another reason.
    if (told_) return;
    told_ = true;
    message_ = reason == engine::UserDefault::kNotKeptReason ? kNotKeptMessage : kMessage;
    scheduler().scheduleUpdate(this, kLastPriority, false, [this](float) { showOnRunningScene(); });
}

void SaveFailureNotice::showOnRunningScene() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // Tries again next frame while no scene runs or a change is pending; the tag check prevents a
    // second popup.
    if (!scene || director->hasPendingScene() || scene->getChildByTag(kTag)) return;
    basePopLay* popup =
        basePopLay::create(tr(message_), basePopLay::kMessageWidth, basePopLay::kMessageHeight);
    if (!popup) return;
    popup->openOn(scene, {basePopLay::makeItem(popup->btn3Normal.get(), popup->btn3Pressed.get(),
                                               popup->btn3Pos, [this](engine::Ref*) { confirm(); })});
    popup->setTag(kTag);
}

void SaveFailureNotice::confirm() {
    // With the update still scheduled, the removed popup would be opened again.
    scheduler().unscheduleUpdate(this);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (engine::Node* popup = scene ? scene->getChildByTag(kTag) : nullptr)
        popup->removeFromParentAndCleanup(true);
}
