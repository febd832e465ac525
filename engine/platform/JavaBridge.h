#pragma once

#include <string>

namespace engine {

// The engine's bridge to the Java side of the Android app. The library-load hook hands over the
// Java VM; without one (the desktop) every call answers false and does nothing.
class JavaBridge {
public:
    // `vm` is a JavaVM*; kept as void* so that engine users need no JNI header.
    static void setJavaVM(void* vm);
    static bool hasJavaVM();

    // Calls the static method `method` with `signature` "(Ljava/lang/String;)V" of `className`
    // ("a/b/C") with `argument`. False when there is no VM, class or method; a pending Java
    // exception is cleared.
    static bool callStaticVoidMethodWithString(const char* className, const char* method,
                                               const char* signature, const std::string& argument);
};

}  // namespace engine
