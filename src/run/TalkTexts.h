#pragma once

#include <array>

#include "data/ShownText.h"

// The lines of the talk balloons, in Korean (UTF-8); tr() gives them in the player's language.

// Courier line type 1: the hint to use auto-play after a restart.
extern const std::array<const char*, 12> STR_AUTO;
// Courier line type 2: the answer when the run is started by hand after a restart.
extern const std::array<const char*, 7> STR_AUTO_REP;
// Courier line type 6: the warning near the place of failure in auto-play.
extern const std::array<const char*, 5> STR_DEADPOS;

// Courier line type 11, when a touch ends auto-play.
inline constexpr const char* kAutoOffText = shownText("talk.autoOff");
// Courier line type 12, when auto-play starts on the first four stages (two lines).
inline constexpr const char* kAutoExplainText = shownText("talk.autoExplain");

// The concept talks: scripted dialogues of the rival (and the courier) during auto-play.
constexpr int kConceptScriptCount = 13;
// The highest line number of a script; a talk plays its lines from this number down to 0.
int conceptTalkLastLine(int script);
