/*
 * Lets C++ code call a static Java method through JNI. The VM in g_vm must be set first; a call
 * then looks up the calling thread's environment, the class and the method in turn, and answers
 * false as soon as one is missing.
 */
#include "engine/platform/JavaBridge.h"

#include <jni.h>

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

// The calling thread's environment, attaching the thread when the VM does not know it yet.
JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint state = g_vm->GetEnv(&env, JNI_VERSION_1_4);
    // GetEnv yields no environment for a detached thread, so AttachCurrentThread fills env
    // instead. Other states, such as an unsupported version, give nullptr.
    if (state == JNI_EDETACHED && g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    if (state != JNI_OK && state != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JavaBridge::setJavaVM(void* vm) { g_vm = static_cast<JavaVM*>(vm); }

bool JavaBridge::hasJavaVM() { return g_vm != nullptr; }

bool JavaBridge::callStaticVoidMethodWithString(const char* className, const char* method,
                                                const char* signature, const std::string& argument) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (clearPendingException(env) || !cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (clearPendingException(env) || !id) {
        env->DeleteLocalRef(cls);
        return false;
    }
    jstring text = env->NewStringUTF(argument.c_str());
    env->CallStaticVoidMethod(cls, id, text);
    bool failed = clearPendingException(env);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return !failed;
}

}  // namespace engine
