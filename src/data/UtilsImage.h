#pragma once

#include <cstdint>
#include <string>

// Static helpers shared by every screen. Each concern lives in its own source file; add new
// functions to the section of their concern (or a new section) and keep the files split the same way.
class UtilsImage {
public:
    UtilsImage() = delete;

    // --- Saved progress and settings (data/UtilsImageSaves.cpp) ---------------------------------
    // Store keys: "STAGE", "MUSIC", "SOUND", "CLSTG", "CATO", "INI".

    // The cleared-stage list of STGCL: twenty "1"/"0" entries joined by ",".
    static std::string makeString();
    // Sets STGCL from a cleared-stage list; entries the text does not have keep their values.
    static void makeStgClear(const std::string& text);
    // Reads NOWSTG, MUSIC, SOUND and STGCL; writes the list of the current STGCL when none is stored.
    static void loadStage();
    // Writes NOWSTG, MUSIC, SOUND and the cleared-stage list.
    static void saveStage();
    // Reads INIIII and CATO; on the first launch grants the start stock of auto items.
    static void loadCATO();
    static void saveCATO();

    // --- Sprite sheets (data/UtilsImageSheets.cpp) ----------------------------------------------
    // A sheet is "anim/" + name + ".plist" with its texture "anim/" + name + ".png".

    static std::string getImagePath();
    // Adds the sheet's frames to the sprite-frame cache and logs "PLIST::<plist>,,,<png>".
    // False when the sheet could not be read (the cache has logged which file and why).
    static bool loadImageByPlist(const std::string& name);
    static void removeImageByPlist(const std::string& name);
    // Removes the "pc" and "back" sheets, which the title screen loads again.
    static void removeAllPlist();

    // --- Random numbers (data/UtilsImageRandom.cpp) ---------------------------------------------

    // Advances the game's generator one step and returns the new value. Reduce it as unsigned
    // (`% n`, `& mask`): converting it to a signed int first gives other, even negative, results.
    static std::uint32_t numRand();

    // --- Auto-item count displays (run/) --------------------------------------------------------

    // --- Talk texts (run/) ----------------------------------------------------------------------

    // --- Box tiling (render/) -------------------------------------------------------------------
};
