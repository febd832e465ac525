// The talk tables and the concept-talk scripts, and the choice of a courier line.

#include "run/TalkTexts.h"

#include <string>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"

// Supplies the text of the talk balloons, passed through tr() when a line is picked. Courier lines
// are drawn at random from the table of their type. A concept talk starts at the number from
// conceptTalkLastLine and asks getConcepTalk for each lower one down to 0, so the text stored at
// index 0 is spoken last. No progress is kept here: script and line arrive as arguments.
const std::array<const char*, 12> STR_AUTO = {
    shownText("talk.useAuto.1"),  shownText("talk.useAuto.2"),  shownText("talk.useAuto.3"),
    shownText("talk.useAuto.4"),  shownText("talk.useAuto.5"),  shownText("talk.useAuto.6"),
    shownText("talk.useAuto.7"),  shownText("talk.useAuto.8"),  shownText("talk.useAuto.9"),
    shownText("talk.useAuto.10"), shownText("talk.useAuto.11"), shownText("talk.useAuto.12"),
};
const std::array<const char*, 7> STR_AUTO_REP = {
    shownText("talk.byHand.1"), shownText("talk.byHand.2"), shownText("talk.byHand.3"),
    shownText("talk.byHand.4"), shownText("talk.byHand.5"), shownText("talk.byHand.6"),
    shownText("talk.byHand.7"),
};
const std::array<const char*, 5> STR_DEADPOS = {
    shownText("talk.nearFailure.1"), shownText("talk.nearFailure.2"), shownText("talk.nearFailure.3"),
    shownText("talk.nearFailure.4"), shownText("talk.nearFailure.5"),
};

namespace {

// Line texts by line number (0 first). A single-line script answers every line number with its text.
struct ConceptScript {
    // Slots past lineCount stay null, so lineCount has to match the texts given.
    std::array<const char*, 4> lines;
    int lineCount;
};

// The position in this table is the script number, and nextAndRmConcept treats 0 and 2 as
// monologues, so reordering changes who speaks. An entry left out would be zero-filled, with a
// lineCount of 0 and a last line of -1.
constexpr ConceptScript kConceptScripts[kConceptScriptCount] = {
    /* 0 */ {{shownText("concept.0.0"), shownText("concept.0.1")}, 2},
    /* 1 */ {{shownText("concept.1.0")}, 1},
    /* 2 */
    {{shownText("concept.2.0"), shownText("concept.2.1"), shownText("concept.2.2")}, 3},
    /* 3 */ {{shownText("concept.3.0")}, 1},
    /* 4 */ {{shownText("concept.4.0")}, 1},
    /* 5 */ {{shownText("concept.5.0")}, 1},
    /* 6 */
    {{shownText("concept.6.0"), shownText("concept.6.1"), shownText("concept.6.2")}, 3},
    /* 7 */
    {{shownText("concept.7.0"), shownText("concept.7.1"), shownText("concept.7.2")}, 3},
    /* 8 */
    {{shownText("concept.8.0"), shownText("concept.8.1"), shownText("concept.8.2")}, 3},
    /* 9 */
    {{shownText("concept.9.0"), shownText("concept.9.1"), shownText("concept.9.2"), shownText("concept.9.3")},
     4},
    /* 10 */
    {{shownText("concept.10.0"), shownText("concept.10.1"), shownText("concept.10.2")}, 3},
    /* 11 */
    {{shownText("concept.11.0"), shownText("concept.11.1"), shownText("concept.11.2"),
      shownText("concept.11.3")},
     4},
    /* 12 */
    {{shownText("concept.12.0"), shownText("concept.12.1"), shownText("concept.12.2")}, 3},
};

bool isConceptScript(int script) {
    return script >= 0 && script < kConceptScriptCount;
}

}  // namespace

// A script of three lines gives 2, played as 2, 1, 0; an unknown script gives 0.
int conceptTalkLastLine(int script) {
    return isConceptScript(script) ? kConceptScripts[script].lineCount - 1 : 0;
}

std::string UtilsImage::getConcepTalk(int script, int line) {
    if (!isConceptScript(script)) return {};
    const ConceptScript& talk = kConceptScripts[script];
    if (talk.lineCount == 1) return tr(talk.lines[0]);
    // Keeps the null slots of shorter scripts away from tr().
    if (line < 0 || line >= talk.lineCount) return {};
    return tr(talk.lines[line]);
}

// Only the types with a table draw a random number.
std::string UtilsImage::getPcTalkString(int type) {
    switch (type) {
        case 1: {
            const std::uint32_t r = numRand();
            // The first stage draws from the first four hints only: r = 7 picks index 3 there, but
            // index 7 on later stages.
            return tr(STR_AUTO[NOWSTG == 0 ? r & 3u : r % STR_AUTO.size()]);
        }
        case 2:
            return tr(STR_AUTO_REP[numRand() % STR_AUTO_REP.size()]);
        case 6:
            return tr(STR_DEADPOS[numRand() % STR_DEADPOS.size()]);
        // Types 11 and 12 have fixed texts, which pcLineText returns before it gets here.
        default:
            return {};
    }
}
