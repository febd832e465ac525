#pragma once

#include "app/CommandLine.h"

// Runs the game as the desktop program: checks the asset root and the script, opens the window (or
// the headless surface), launches the application, injects the script, takes the screenshot,
// prints the state, and takes the engine down. Returns the process exit status.
int runDesktop(const CommandLine& options);
