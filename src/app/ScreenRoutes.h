#pragma once

// Makes every screen change of the game go to the game's own screens, through the transitional
// scene. What starts the game (the application, a direct stage start) installs it first.
void routeToGameScreens();

// The stage editor's screen lies above the front ends' layer: the program that has it names the way
// to it here (none by default: SceneRouter::hasEditor() is false).
void routeEditorTo(void (*openEditor)());
