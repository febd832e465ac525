// The talk tables and the concept-talk scripts, and the choice of a courier line.

#include "run/TalkTexts.h"

#include <string>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"

// Supplies the talk balloons' texts. A courier line type picks a table and a random entry from it,
// while a concept talk is addressed by script and line number. The balloon code asks for a
// script's last line number first and then fetches lines downward to 0, so the scripts are stored
// in reverse of the spoken order. The tables are constant; the stage index only narrows the choice
// of restart hints.
const std::array<const char*, 12> STR_AUTO = {
    "Auto를 사용해봐?",
    "Auto기능은 실패한 위치까지 자동으로 가는데...",
    "실패한곳 까지는 Auto로, 나머지는 재수로..",
    "쓸데없는 고집 부리지말고 Auto를 눌러라",
    "편안하게 갈 수 있는걸 왜 고집을 부리지(클릭 Auto)",
    "Auto를 사용할려니까 자존심이 상하나?",
    "Auto기능을 사용하고 싶지 ㅋㅋㅋ",
    "Auto기능으로 배달하는지 아무도 모른다. 한번 해바라",
    "Auto 이 좋은 기능을 왜 사용안하지?",
    "배달을 마치면 Auto기능을 주니까 지금 사용해서 배달해라.",
    "나는 Auto를 사용하는게 맞다고 본다.",
    "Auto기능 아끼다가 제때 배달못한다.ㅋㅋ",
};
// The declared size must match the number of texts: a missing one would leave a null pointer that
// the random choice could pick.
const std::array<const char*, 7> STR_AUTO_REP = {
    "Auto 죽어도 안해!",         "실력으로 한번 가보지뭐", "일단 가는데까지 가보자",
    "다음에 한번 사용해볼께",    "자존심 상해서 안한다.",  "사용하고싶어도 아이템이 아깝다.",
    "이정도 거리는 실력으로...",
};
const std::array<const char*, 5> STR_DEADPOS = {
    "터치준비, 실패한 위치 다와간다.",
    "잘해라, 안그러면 처음부터 다시해야한다.",
    "적당한 위치에서 터치를 해서 Auto를 해제해라.",
    "가만히 있다가는 또 실패한다.",
    "몇번째고! 잘해서 이고비를 넘겨바라.",
};

namespace {

// Line texts by line number (0 first). A single-line script answers every line number with its text.
struct ConceptScript {
    // Slots past lineCount are null, so they must never be turned into a string.
    std::array<const char*, 4> lines;
    int lineCount;
};

constexpr ConceptScript kConceptScripts[kConceptScriptCount] = {
    /* 0 */ {{"무슨 수를 써서라도 경쟁자를 떨궈내야겠어!", "이익! 내 고객들을 뺏어가다니 그냥 볼 순 없지."},
             2},
    /* 1 */ {{"다른 물건들도 못 가게 막아야지! 같이 나락으로 떨어지는 거야. 흐흐흐"}, 1},
    /* 2 */
    {{"고생좀 해봐라! 깔깔깔", "조금이라도 늦으면 클레임을 마구마구 걸어야지!",
      "사람이 갈 수 없는 곳으로 보내"},
     3},
    /* 3 */ {{"이번엔 어떻게 골탕을 먹여줄까?"}, 1},
    /* 4 */ {{"다음 물건은 냉장고가 좋겠어, 그것도 아주 큰 걸로 말이야."}, 1},
    /* 5 */ {{"고생해서 함정을 설치한 보람이 있어.  헤헤 아이 기분 좋아~"}, 1},
    /* 6 */
    {{"칫! 더 많은 함정을 설치해야겠는걸", "거의 다 왔어요, 조금만 기다리세요", "왜 이렇게 늦는거죠?"}, 3},
    /* 7 */
    {{"죄송하면 다야? 짜르라고 항의 해야겠어, 너 이름 뭐야?", "죄송합니다, 길이 험해서 오래 걸리네요.",
      "시간이 몇신데 아직도 안와요? 아 이회사 안되겠네?"},
     3},
    /* 8 */
    {{"히히 내가 만든 함정에 마음껏 고통스러워해라!", "으... 어떤 정신 나간 인간이 함정을 설치해놨지?",
      "어디쯤오고 있나? 쉽게오진 못할꺼야."},
     3},
    /* 9 */ {{"?????", "고객님이 사오라면 사와, 무슨 말이 이렇게 많아?", "예?", "올때 메롱바!"}, 4},
    /* 10 */
    {{"흐흐흐 옆집은 수백km떨어져있지.", "네 알겠습니다.", "집에 아무도 없거든요, 옆집에 맡겨주세요."}, 3},
    /* 11 */
    {{".......", "저 지금 집에 있거든요, 다시 가지고 오세요.", "네, 지금 그 옆집에 도착 했습니다.",
      "아까 옆집에 맡겨 달라고 한 사람인데요"},
     4},
    /* 12 */
    {{"그래? 그럼 빨리 가지고와!  어서!", "이정도 가지고 힘들면 이런 일 못하죠.", "길이 험해 힘드시죠?"}, 3},
};

bool isConceptScript(int script) {
    return script >= 0 && script < kConceptScriptCount;
}

}  // namespace

int conceptTalkLastLine(int script) {
    return isConceptScript(script) ? kConceptScripts[script].lineCount - 1 : 0;
}

std::string UtilsImage::getConcepTalk(int script, int line) {
    if (!isConceptScript(script)) return {};
    const ConceptScript& talk = kConceptScripts[script];
    if (talk.lineCount == 1) return talk.lines[0];
    if (line < 0 || line >= talk.lineCount) return {};
    return talk.lines[line];
}

// Only the types with a table draw a random number.
std::string UtilsImage::getPcTalkString(int type) {
    switch (type) {
        case 1: {
            const std::uint32_t r = numRand();
            // Stage index 0 draws only from the first four hints (r = 6 gives entry 2), later
            // stages from all twelve (entry 6), so the table's order matters.
            return STR_AUTO[NOWSTG == 0 ? r & 3u : r % STR_AUTO.size()];
        }
        case 2:
            return STR_AUTO_REP[numRand() % STR_AUTO_REP.size()];
        case 6:
            return STR_DEADPOS[numRand() % STR_DEADPOS.size()];
        default:
            return {};
    }
}
