#pragma once

// Names and codes of the notifications the screens exchange.
namespace notify {

inline constexpr const char* kResult = "RESULTNOTIFY";  // result and pause popups → the run
inline constexpr const char* kOptions = "OPTNOTIFY";    // options popup closed → the title screen
inline constexpr const char* kComeToForeground = "event_come_to_foreground";  // GL state was rebuilt

// Payloads of kResult, as decimal text.
enum ResultCode {
    kResultMain = 100,
    kResultRetry = 101,
    kResultContinue = 102,
    kPauseMain = 200,
    kPauseRetry = 201,
    kPauseResume = 202,
};

}  // namespace notify
