#pragma once

// The talk boxes' counters: the concept talk's frame counter and line, and whether the courier speaks.
struct TalkState {
    int conceptTalkFrames = 400;
    bool isPcTalkVisible = false;
    int conceptIndex = 0;
};
