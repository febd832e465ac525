#pragma once

// Makes every screen change of the game go to the game's own screens, through the transitional
// scene. What starts the game (the application, a direct stage start) installs it first.
void routeToGameScreens();
