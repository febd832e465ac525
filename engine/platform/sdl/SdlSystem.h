#pragma once

namespace engine {

// Starting and stopping SDL's subsystems the way every backend needs them.
class SdlSystem {
public:
    // Video (and events, game controllers); false with a log line when SDL refuses.
    static bool startVideo(bool withControllers);
    static void stopVideo(bool withControllers);
    // The audio subsystem, falling back to SDL's "dummy" driver where no sound device exists, so
    // that the game goes on silently. Started once per process.
    static void startAudio();
};

}  // namespace engine
