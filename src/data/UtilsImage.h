#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/GameGlobals.h"

class objBox;
namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine

// Static helpers shared by every screen. Each concern lives in its own source file; add new
// functions to the section of their concern (or a new section) and keep the files split the same way.
class UtilsImage {
public:
    UtilsImage() = delete;

    // --- Saved progress and settings (data/UtilsImageSaves.cpp) ---------------------------------
    // Store keys: "STAGE", "MUSIC", "SOUND", "CLSTG", "CATO", "INI", and "RWPEND" (a clear's reward
    // not paid yet).

    // The most auto items a player holds: the largest count the store holds. Counts read from the
    // store are kept in 0 … this; adding to it saturates there rather than wrapping round.
    static constexpr int kMaxAutoItems = std::numeric_limits<int>::max();

    // The cleared-stage list of STGCL: twenty "1"/"0" entries joined by ",".
    static std::string makeString();
    // Sets STGCL from a cleared-stage list; entries the text does not have keep their values.
    static void makeStgClear(const std::string& text);
    // Reads NOWSTG, MUSIC, SOUND and STGCL; writes the list of the current STGCL when none is stored.
    static void loadStage();
    // Writes NOWSTG, MUSIC, SOUND and the cleared-stage list.
    static void saveStage();
    // Reads INIIII and CATO; on the first launch grants the start stock of auto items. A reward
    // saved with a clear and never paid (the game ended in between) is paid now.
    static void loadCATO();
    static void saveCATO();
    // `count` + `more`, kept in 0 … kMaxAutoItems.
    static int addAutoItems(int count, int more);
    // saveStage and the clear's `reward` as still to pay, in one save.
    static void saveClear(int reward);
    // CATO += `reward` (saturating), saved in one save with the reward marked as paid.
    static void payReward(int reward);
    // Stages open in pairs: indices 0 and 1 always, 2j + 2 and 2j + 3 once both 2j and 2j + 1 are
    // cleared in `cleared`. False for an index outside the stages.
    static bool isStageOpen(const std::array<int, kStageCount>& cleared, int stage);

    // --- Sprite sheets (data/UtilsImageSheets.cpp) ----------------------------------------------
    // A sheet is "anim/" + name + ".plist" with its texture "anim/" + name + ".png".

    static std::string getImagePath();
    // Adds the sheet's frames to the sprite-frame cache and logs "PLIST::<plist>,,,<png>".
    // False when the sheet could not be read (the cache has logged which file and why).
    static bool loadImageByPlist(const std::string& name);
    static void removeImageByPlist(const std::string& name);
    // Decodes the textures of these sheets side by side and keeps them, so that loading the sheets
    // later reads only their frame lists.
    static void preloadSheetTextures(const std::vector<std::string>& names);
    // Removes the "pc" and "back" sheets, which the title screen loads again.
    static void removeAllPlist();

    // --- Random numbers (data/UtilsImageRandom.cpp) ---------------------------------------------

    // Advances the game's generator one step and returns the new value. Reduce it as unsigned
    // (`% n`, `& mask`): converting it to a signed int first gives other, even negative, results.
    static std::uint32_t numRand();

    // --- Auto-item count displays (run/AutoCountDisplay.cpp) -------------------------------------
    // Each empties the holder and fills it with an icon and the decimal digits of `count`, at half
    // the holder's height.

    // The run's count panel: icon and digits centred on the holder's left edge.
    static void addAutoCntInGame(engine::Node* holder, int count);
    // The pause popup: right-aligned to the holder's right edge, the icon left of the number.
    static void addAutoCnt(engine::Node* holder, int count);
    // The title screen: as addAutoCnt, smaller (scale 0.8) and faint (opacity 120).
    static void addAutoCntInMain(engine::Node* holder, int count);

    // --- Talk texts (run/TalkTexts.cpp) ---------------------------------------------------------

    // A courier line: type 1 (restart hint), 2 (answer to a hand start), 6 (near-failure warning),
    // each drawn from its table with numRand; other types are empty.
    static std::string getPcTalkString(int type);
    // Line `line` of concept-talk script `script`; empty for a line the script does not have.
    static std::string getConcepTalk(int script, int line);

    // --- Box tiling (mechanics/BoxTiling.cpp)
    // -------------------------------------------------------------------

    // Builds the picture of a tiled box from the batch sheet's five tile widths (48 to 240 px): a
    // container tile holding the further tiles, the seam covers and, for a box standing on the ground,
    // the bottom strip. Stores the container in box->sprite, adds it to `batch` at box->drawZ and sets
    // box->isDrawn. A width that is no listed size is drawn from the nearest size, stretched to fit.
    static void addSpritesToBachNode(objBox* box, engine::SpriteBatchNode* batch);
};
