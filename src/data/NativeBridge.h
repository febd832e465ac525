#pragma once

#include <string>

// Requests to the Java side of the Android app.
class NativeBridge {
public:
    static constexpr const char* kActivityClass = "com/parcelrush/game/ParcelRushActivity";
    static constexpr const char* kShowAdMethod = "nativeShowGAD";
    static constexpr const char* kShowAdSignature = "(Ljava/lang/String;)V";

    // Asks the activity to show an advertisement; does nothing without a Java side (the desktop).
    // Answers whether the request reached the Java side.
    static bool showGAD();
};
