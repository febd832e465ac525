#pragma once

// Whether the run draws the ghost of the stage's best attempt (the "ghost" setting, or --ghost for
// one start); off by default. The best attempt is kept either way, so that turning it on shows it.
bool isGhostShown();
void setGhostShown(bool isShown);
