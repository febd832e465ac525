/*
 * Takes a popup off its parent and then posts its answer as text, so kPauseRetry reaches the
 * observers of kResult as "201".
 */
#include "ui/PopupClose.h"

#include <string>

#include "engine/base/String.h"
#include "engine/scene/Node.h"
#include "engine/service/NotificationCenter.h"
#include "ui/Notifications.h"

void closePopupWithResult(engine::Node* popup, int code) {
    engine::String* payload = engine::String::create(std::to_string(code));
    popup->removeFromParentAndCleanup(true);
    engine::NotificationCenter::getInstance()->postNotification(notify::kResult, payload);
}
