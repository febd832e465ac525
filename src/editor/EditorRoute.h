#pragma once

// Gives the game's screen routes the way to the stage editor (the title's editor button). The
// programs that have the editor call it once at start.
void routeToEditor();
