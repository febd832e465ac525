#pragma once

#include <string>

namespace engine {

// What the game tells the page it runs in, and asks of it (the page's script is web/page.js).
class WebPage {
public:
    // The page was opened with ?test: the frames are stepped by the test, not by the display.
    static bool isTestMode();
    // The first frame is drawn: once it is on screen (the GPU done, the page's next animation frame),
    // Module.parcelRush.ready, .firstFrameMs (performance.now() then) and the window's
    // parcelRushReady event.
    static void announceFirstFrame();
    // The game has ended (the player left it): Module.parcelRush.ended and the window's
    // parcelRushEnded event; the page offers to start again.
    static void announceEnd();
    // One frame call's cost in milliseconds, for Module.parcelRush.frameTimes().
    static void recordFrameCost(double milliseconds);
    static double now();  // performance.now(), milliseconds
    // The browser's language, navigator.language ("ko-KR", "en-US"); empty when it names none.
    static std::string language();
    // The page's address without its fragment ("https://host/play/"), for the links the game makes.
    static std::string addressWithoutFragment();
    // A shared stage from the page's link was proven (and plays) or refused, `message` saying which
    // and why, after a proof of `proofMs`: Module.parcelRush.sharedStage and the window's
    // parcelRushSharedStage event; the page shows the message.
    static void announceSharedStage(bool proven, const std::string& message, double proofMs);
    // The page's fragment without its "#" (what a shared stage's link carries); empty when none.
    static std::string fragment();
};

}  // namespace engine
