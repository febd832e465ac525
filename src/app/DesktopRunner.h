#pragma once

#include "app/CommandLine.h"

struct GivenStage;

// Runs the game as the desktop program: checks the asset root and the script, opens the window (or
// the headless surface), launches the application, injects the script, takes the screenshot,
// prints the state, and takes the engine down. Returns the process exit status.
// With `sharedStage` (proven by --open-shared) the game starts on its run, as --stage starts a stage's.
int runDesktop(const CommandLine& options, const GivenStage* sharedStage = nullptr);
