// The Java bridge of a build without JNI (the play-only desktop build): there is never a VM, so every
// call answers false, as the JNI build does on the desktop.

#include "engine/platform/JavaBridge.h"

namespace engine {

void JavaBridge::setJavaVM(void* /*vm*/) {}

bool JavaBridge::hasJavaVM() {
    return false;
}

bool JavaBridge::callStaticVoidMethodWithString(const char* /*className*/, const char* /*method*/,
                                                const char* /*signature*/, const std::string& /*argument*/) {
    return false;
}

}  // namespace engine
