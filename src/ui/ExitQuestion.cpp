/*
 * Puts up the two-button quit popup and leaves both answers to the calling screen. The button
 * handlers only run the callbacks passed in, so the cancel callback is the place to call close(),
 * which gives the menu its touches back.
 */
#include "ui/ExitQuestion.h"

#include "data/ShownText.h"
#include "engine/scene/Layer.h"
#include "ui/MenuTouches.h"
#include "ui/basePopLay.h"

namespace {

constexpr const char* kQuestion = shownText("popup.quit");

}  // namespace

namespace exitQuestion {

void open(engine::Layer* screen, engine::Menu* screenMenu, std::function<void()> onExit,
          std::function<void()> onCancel) {
    detachMenuTouches(screenMenu);
    basePopLay* popup =
        basePopLay::create(tr(kQuestion), basePopLay::kMessageWidth, basePopLay::kMessageHeight);
    if (!popup) return;
    // Both callbacks must hold a function: an empty std::function throws when its button is
    // pressed.
    popup->openOn(screen,
                  {basePopLay::makeItem(popup->btn1Normal.get(), popup->btn1Pressed.get(), popup->btn1Pos,
                                        [exit = std::move(onExit)](engine::Ref*) { exit(); }),
                   basePopLay::makeItem(popup->btn2Normal.get(), popup->btn2Pressed.get(), popup->btn2Pos,
                                        [cancel = std::move(onCancel)](engine::Ref*) { cancel(); })});
}

void close(engine::Layer* screen, engine::Menu* screenMenu) {
    reattachMenuTouches(screenMenu);
    screen->removeChildByTag(basePopLay::kTag, true);
}

}  // namespace exitQuestion
