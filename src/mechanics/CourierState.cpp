#include "mechanics/CourierState.h"

#include "mechanics/RunConstants.h"

void CourierState::takeOff() {
    isAir = 1;
    jumpFrame = 0;
    isJump = true;
    jumpGrace = run::kJumpGraceFrames;
    jumpStartY = pcBox->sprite->getPositionY();
}
