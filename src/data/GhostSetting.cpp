#include "data/GhostSetting.h"

namespace {

bool& shown() {
    static bool isShown = false;
    return isShown;
}

}  // namespace

bool isGhostShown() {
    return shown();
}

void setGhostShown(bool isShown) {
    shown() = isShown;
}
