/*
 * Passes the advertisement request to the activity's static Java method and returns the bridge's
 * answer.
 */
#include "data/NativeBridge.h"

#include "engine/platform/JavaBridge.h"

bool NativeBridge::showGAD() {
    return engine::JavaBridge::callStaticVoidMethodWithString(kActivityClass, kShowAdMethod, kShowAdSignature,
                                                              "a");
}
