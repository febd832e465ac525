#pragma once

// Whether the run draws the ghost of the stage's best attempt: the "ghost" setting as the game holds
// it now (the settings screen switches it), or --ghost for one start; off by default. The best attempt
// is kept either way, so that turning it on shows it.
bool isGhostShown();
// --ghost: shown for this start whatever the setting says.
void showGhostForThisStart(bool isShown);
