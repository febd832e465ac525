#pragma once

// The text of assets/manifest.txt, built into the program: every sheet frame and file the game
// names, one a line ("<kind> <name> <what it shows>", '#' lines are comments).
extern const char* const kAssetManifest;
