#include "data/GhostSetting.h"

#include "data/GameSettings.h"

namespace {

bool& shownForThisStart() {
    static bool isShown = false;
    return isShown;
}

}  // namespace

// Either source is enough, so showGhostForThisStart(false) does not hide a ghost that the setting
// shows.
bool isGhostShown() {
    return shownForThisStart() || gameSettings::current().isGhostShown;
}

void showGhostForThisStart(bool isShown) {
    shownForThisStart() = isShown;
}
