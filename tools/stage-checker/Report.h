#pragma once

#include <filesystem>
#include <string>

class GameSession;

// The stage report: for every stage with a solution, its length in frames and seconds, the inputs it
// needs, the record codes it uses, and each touch's timing window (Windows.h), as a Markdown table.
namespace stage_report {

struct Options {
    std::filesystem::path assets;
    int firstStage = 1;
    int lastStage = 20;
    int goal = 31;  // windows are measured up to this many frames
    int lastFrame = 0;
    int jobs = 1;
};

struct Report {
    std::string text;
    bool allCleared = true;  // every stage had a solution that clears it
};

// `session` has entered no stage; each stage is played in a copy of it.
Report build(GameSession& session, const Options& options);

}  // namespace stage_report
