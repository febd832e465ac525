// The two talk balloons over the run: the courier's lines chosen by event, and the rival's concept
// talks during auto-play. A line is a chain of timed actions on its box; hiding the box stops them.

#include <string>

#include "data/UtilsImage.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "mechanics/RunConstants.h"
#include "run/TalkTexts.h"
#include "run/gameRun.h"

using namespace run;

namespace {

constexpr float kPopInSeconds = 0.1f;        // a box scales from 0 to 1
constexpr float kConceptLineSeconds = 2.0f;  // after the pop-in
constexpr int kConceptTalkDueFrames = 799;   // a concept talk starts once the counter is beyond this

// Courier line types.
constexpr int kTalkRestartHint = 1;
constexpr int kTalkNearFailure = 6;
constexpr int kTalkAutoOff = 11;
constexpr int kTalkAutoExplain = 12;

// How long a courier line stays after its pop-in; the restart hint has no end of its own.
float pcLineSeconds(int type) {
    switch (type) {
        case kTalkNearFailure:
            return 1.5f;
        case kTalkAutoOff:
        case kTalkAutoExplain:
            return 2.5f;
        default:
            return 1.0f;
    }
}

std::string pcLineText(int type) {
    if (type == kTalkAutoOff) return tr(kAutoOffText);
    if (type == kTalkAutoExplain) return tr(kAutoExplainText);
    return UtilsImage::getPcTalkString(type);
}

// Sets the box's label and shows the box from scale 0.
void popUp(engine::Sprite* box, int labelTag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(box->getChildByTag(labelTag))) label->setString(text);
    box->setScale(0.0f);
    box->setVisible(true);
}

}  // namespace

// --- Courier lines ---------------------------------------------------------------------------------

void gameRun::visiblePcTalkBox(int type) {
    talk.isPcTalkVisible = true;
    popUp(view.pcTalkBox, kTagPcTalkLabel, pcLineText(type));
    auto* popIn = engine::ScaleTo::create(kPopInSeconds, 1.0f);
    if (type == kTalkRestartHint) {
        view.pcTalkBox->runAction(popIn);
        return;
    }
    view.pcTalkBox->runAction(engine::Sequence::create({
        popIn,
        engine::DelayTime::create(pcLineSeconds(type)),
        engine::CallFunc::create([this] { invisiblePCTalk(); }),
    }));
}

void gameRun::invisiblePCTalk() {
    talk.isPcTalkVisible = false;
    view.pcTalkBox->stopAllActions();
    view.pcTalkBox->setVisible(false);
}

void gameRun::disVisiblePCTalk() {
    view.pcTalkBox->stopAllActions();
    view.pcTalkBox->setVisible(false);
    talk.isPcTalkVisible = false;
}

void gameRun::disVisibleEvilTalk() {
    view.evilTalkBox->stopAllActions();
    view.evilTalkBox->setVisible(false);
}

// --- Concept talks -----------------------------------------------------------------------------------

// At the end of the courier's update while a failure x is set: during auto-play, with no courier line
// up and before the near-failure notice, a talk starts 800 frames after the last one ended.
void gameRun::checkConceptTalk() {
    ++talk.conceptTalkFrames;
    if (!autoPlay.isAuto || talk.isPcTalkVisible || autoPlay.isAutoNearEnd ||
        talk.conceptTalkFrames <= kConceptTalkDueFrames)
        return;
    disVisiblePCTalk();
    disVisibleEvilTalk();
    talk.conceptTalkFrames = 0;
    visibleConcepTalkBox();
}

// The first line of every script stands in the rival's box.
void gameRun::visibleConcepTalkBox() {
    talk.conceptIndex = static_cast<int>(UtilsImage::numRand() % static_cast<unsigned>(kConceptScriptCount));
    nextConceptEvil(conceptTalkLastLine(talk.conceptIndex));
}

// Scripts 0 and 2 are the rival's monologues; the others alternate between the two boxes.
void gameRun::nextAndRmConcept(engine::Node* box, int remaining) {
    talk.isPcTalkVisible = false;
    talk.conceptTalkFrames = 0;
    box->setVisible(false);
    if (remaining < 1) return;
    const bool monologue = talk.conceptIndex == 0 || talk.conceptIndex == 2;
    if (!monologue && box->getTag() == kTagEvilTalkBox) {
        nextConceptPC(remaining - 1);
    } else {
        nextConceptEvil(remaining - 1);
    }
}

void gameRun::nextConceptPC(int line) {
    showConceptLine(view.pcTalkBox, kTagPcTalkLabel, line);
}

void gameRun::nextConceptEvil(int line) {
    showConceptLine(view.evilTalkBox, kTagEvilTalkLabel, line);
}

void gameRun::showConceptLine(engine::Sprite* box, int labelTag, int line) {
    popUp(box, labelTag, UtilsImage::getConcepTalk(talk.conceptIndex, line));
    box->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPopInSeconds, 1.0f),
        engine::DelayTime::create(kConceptLineSeconds),
        engine::CallFunc::create([this, box, line] { nextAndRmConcept(box, line); }),
    }));
}
