#pragma once

// What the tools that replay solutions (the stage checker, the state hasher) answer with, and how
// long they let a replay run.
namespace replay_tool {

constexpr int kExitCleared = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStaleSolution = 3;  // the solution was made for another version of the stage

constexpr int kMaxReplayFrames = 20000;  // 5.5 minutes of play, far beyond the longest stage

}  // namespace replay_tool
