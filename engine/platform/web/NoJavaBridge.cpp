// The browser has no Java side: every request answers false, as on the desktop without a VM.
#include "engine/platform/JavaBridge.h"

namespace engine {

void JavaBridge::setJavaVM(void* /*vm*/) {}

bool JavaBridge::hasJavaVM() { return false; }

bool JavaBridge::callStaticVoidMethodWithString(const char* /*className*/, const char* /*method*/,
                                                const char* /*signature*/, const std::string& /*argument*/) {
    return false;
}

}  // namespace engine
