// The native side of the Android app: the library-load hook, the renderer's start-up and frame
// calls, and the input the Java view hands over. On Android the Java renderer drives the frames.
#include <jni.h>

#include <string>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/FileUtils.h"
#include "engine/service/NotificationCenter.h"
#include "engine/service/UserDefault.h"
#include "ui/Notifications.h"

namespace {

constexpr jint kJniVersion = 0x00010004;  // JNI 1.4

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}

// The GL context was lost and made again: everything on the device is rebuilt.
void rebuildDeviceState() {
    engine::TextureCache::getInstance()->reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification(notify::kComeToForeground);
    engine::log("renderer re-created: textures reloaded, %s posted", notify::kComeToForeground);
}

void startApplication(int width, int height) {
    engine::ViewOptions options;
    options.mode = engine::ViewOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    engine::GLView* view = engine::GLView::open(options);
    if (!view) return;
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The one application lives as long as the process, as the Java side expects.
    static GameApplication* application = new GameApplication();
    engine::log("application started on a %dx%d surface", width, height);
    application->launch();
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JavaBridge::setJavaVM(vm);
    return kJniVersion;
}

// Where the app keeps its assets and its saves; called once before the first nativeInit.
JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                                  jstring assetRoot,
                                                                                  jstring dataFolder) {
    engine::FileUtils::getInstance()->setAssetRoot(toString(env, assetRoot));
    engine::UserDefault::setDataFolder(toString(env, dataFolder));
}

// The renderer has (re)created its surface.
JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                              jint height) {
    if (!engine::Director::getInstance()->getOpenGLView()) {
        startApplication(width, height);
    } else {
        rebuildDeviceState();
    }
}

// One frame: input, updates, drawing.
JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeRender(JNIEnv*, jclass) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() && !director->hasEnded()) director->stepFrame();
}

// A touch in design coordinates; phase 0 began, 1 moved, 2 ended, 3 cancelled. Delivered at the
// start of the next frame, as the platform's own touches are (and dropped like them while the game
// plays undrawn frames to catch up).
JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                               jint id, jfloat x, jfloat y) {
    if (phase < 0 || phase > 3) return;
    engine::PlatformEvent event;
    event.kind = engine::PlatformEvent::Kind::Touch;
    event.phase = static_cast<engine::TouchPhase>(phase);
    event.touchId = id;
    event.location = engine::Vec2(x, y);
    engine::Director::getInstance()->handlePlatformEvent(event);
}

JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeBackKey(JNIEnv*, jclass) {
    engine::PlatformEvent event;
    event.kind = engine::PlatformEvent::Kind::BackKey;
    engine::Director::getInstance()->handlePlatformEvent(event);
}

JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeOnPause(JNIEnv*, jclass) {
    engine::PlatformEvent event;
    event.kind = engine::PlatformEvent::Kind::Background;
    engine::Director::getInstance()->handlePlatformEvent(event);
}

JNIEXPORT void JNICALL Java_com_parcelrush_game_ParcelRushRenderer_nativeOnResume(JNIEnv*, jclass) {
    engine::PlatformEvent event;
    event.kind = engine::PlatformEvent::Kind::Foreground;
    engine::Director::getInstance()->handlePlatformEvent(event);
}

}  // extern "C"
