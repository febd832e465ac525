// The two talk balloons in the run: which courier line shows on which event and for how long, and the
// rival's concept talks during auto-play.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/ShownText.h"
#include "data/UtilsImage.h"
#include "engine/scene/Sprite.h"
#include "mechanics/RunConstants.h"
#include "run/TalkTexts.h"
#include "tests/game/run/death/AttemptFixture.h"
#include "tests/game/run/obstacles/ObstacleFixture.h"

using namespace run;

namespace {

constexpr float kGroundTop = 53.5f;
constexpr int kPopInFrames = 6;  // 0.1 s

std::string hazardAt(float x) {
    return stageRecord(13, x, kGroundTop - 2, 4, 4);
}

template <std::size_t N>
bool inTable(const std::array<const char*, N>& table, const std::string& line, std::size_t first = N) {
    const auto end = table.begin() + std::min(first, N);
    return std::find_if(table.begin(), end, [&line](const char* key) { return tr(key) == line; }) != end;
}

class TalkBoxes : public AttemptFixture {
protected:
    // A first attempt that dies at the hazard, and the restart.
    void failOnce(float hazardX, int stageNumber = 1) {
        startStage(hazardAt(hazardX), stageNumber);
        startByTouch();
        dieAndWait();
        restart();
    }
    // Frames while the courier's box stays up; how many.
    int framesShown() {
        int shown = 0;
        while (run().view.pcTalkBox->isVisible() && shown < 1000) {
            frames();
            ++shown;
        }
        return shown;
    }
};

TEST_F(TalkBoxes, RestartHintOnTheFirstStageIsOneOfTheFirstFourAndStays) {
    startStage(hazardAt(60));
    std::set<std::string> hints;
    for (int attempt = 0; attempt < 8; ++attempt) {
        startByTouch();
        dieAndWait();
        restart();
        ASSERT_TRUE(run().view.pcTalkBox->isVisible());
        EXPECT_TRUE(run().talk.isPcTalkVisible);
        EXPECT_FALSE(run().view.evilTalkBox->isVisible());
        EXPECT_TRUE(inTable(STR_AUTO, pcTalkText(), 4)) << pcTalkText();
        hints.insert(pcTalkText());
    }
    EXPECT_GT(hints.size(), 1u);
    // It stays up, fully grown, until the run starts.
    const std::string hint = pcTalkText();
    frames(600);
    EXPECT_TRUE(run().view.pcTalkBox->isVisible());
    EXPECT_FLOAT_EQ(run().view.pcTalkBox->getScale(), 1.0f);
    EXPECT_EQ(pcTalkText(), hint);
}

TEST_F(TalkBoxes, RestartHintOnOtherStagesComesFromTheWholeTable) {
    startStage(hazardAt(60), 6);
    std::set<std::string> hints;
    for (int attempt = 0; attempt < 12; ++attempt) {
        startByTouch();
        dieAndWait();
        restart();
        EXPECT_TRUE(inTable(STR_AUTO, pcTalkText())) << pcTalkText();
        hints.insert(pcTalkText());
    }
    EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const std::string& hint) {
        return !inTable(STR_AUTO, hint, 4);
    })) << "some hint beyond the first four";
}

// Starting by hand replaces the hint by the courier's answer for 0.1 s + 1.0 s; a first attempt, with
// no hint up, starts without a line.
TEST_F(TalkBoxes, StartByTouchAnswersTheHintForOneSecond) {
    startStage(hazardAt(100));
    startByTouch();
    EXPECT_FALSE(run().view.pcTalkBox->isVisible());
    dieAndWait();
    restart();
    game.touch(engine::TouchPhase::Began, 1, {880, 400});
    frames();
    EXPECT_TRUE(inTable(STR_AUTO_REP, pcTalkText())) << pcTalkText();
    EXPECT_TRUE(run().talk.isPcTalkVisible);
    const int shown = framesShown();
    EXPECT_NEAR(shown, kPopInFrames + 60, 1);
    EXPECT_FALSE(run().talk.isPcTalkVisible);
}

// The auto button hides the hint; on stage indices 0 to 3 the courier explains auto-play for 2.5 s.
TEST_F(TalkBoxes, AutoStartExplainsItselfOnTheFirstFourStagesOnly) {
    for (int stageNumber : {1, 4, 5, 12}) {
        SCOPED_TRACE("stage " + std::to_string(stageNumber));
        failOnce(300, stageNumber);
        ASSERT_TRUE(run().view.pcTalkBox->isVisible());
        startByAuto();
        ASSERT_TRUE(run().autoPlay.isAuto);
        EXPECT_FALSE(run().view.evilTalkBox->isVisible());
        if (stageNumber <= 4) {
            EXPECT_TRUE(run().view.pcTalkBox->isVisible());
            EXPECT_EQ(pcTalkText(), tr(kAutoExplainText));
            EXPECT_NEAR(framesShown() + 1, kPopInFrames + 150, 1);
        } else {
            EXPECT_FALSE(run().view.pcTalkBox->isVisible());
            EXPECT_FALSE(run().talk.isPcTalkVisible);
        }
    }
}

// Within 150 units of the failure the courier warns for 1.5 s, but only for a failure 2500 px or more
// into the stage and only when no courier line is up.
TEST_F(TalkBoxes, NearFailureWarningNeedsAFarFailureAndAFreeBox) {
    struct Case {
        const char* name;
        int stageNumber;
        float hazardX;
        bool warned;
    };
    const Case cases[] = {
        {"failure at 2400 px", 5, 245, false},
        {"failure at 2550 px", 5, 260, true},
        {"explanation still up", 1, 260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failOnce(c.hazardX, c.stageNumber);
        startByAuto();
        ASSERT_TRUE(framesUntil([&] { return run().autoPlay.isAutoNearEnd; }));
        EXPECT_EQ(inTable(STR_DEADPOS, pcTalkText()), c.warned) << pcTalkText();
        if (c.warned) {
            EXPECT_NEAR(framesShown() + 1, kPopInFrames + 90, 1);
        }
    }
}

// A line of a concept talk, noted in the frame its box is shown (at scale 0, before it grows).
struct Line {
    int frame;
    bool inRivalBox;
    std::string text;
};

class ConceptTalks : public TalkBoxes {
protected:
    // Steps `count` frames (or until the courier dies) and notes every line shown.
    std::vector<Line> watch(int count) {
        std::vector<Line> lines;
        for (int i = 0; i < count && !run().death.isDie; ++i) {
            frames();
            ++frame;
            if (justShown(run().view.evilTalkBox)) lines.push_back({frame, true, evilTalkText()});
            if (justShown(run().view.pcTalkBox)) lines.push_back({frame, false, pcTalkText()});
        }
        return lines;
    }
    static bool justShown(const engine::Sprite* box) { return box->isVisible() && box->getScale() == 0.0f; }

    // The lines a script plays, in order: the first always in the rival's box, scripts 0 and 2 all
    // there, the others alternating.
    static std::vector<Line> scriptLines(int script) {
        std::vector<Line> lines;
        for (int line = conceptTalkLastLine(script); line >= 0; --line) {
            const bool monologue = script == 0 || script == 2;
            const bool rival = monologue || (lines.size() % 2 == 0);
            lines.push_back({0, rival, UtilsImage::getConcepTalk(script, line)});
        }
        return lines;
    }
    // `lines` from index `first` are one whole talk of `script`, each line 2.1 s after the one before.
    static void expectTalk(const std::vector<Line>& lines, std::size_t first, int script) {
        const std::vector<Line> expected = scriptLines(script);
        ASSERT_GE(lines.size(), first + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i) + " of script " + std::to_string(script));
            const Line& line = lines[first + i];
            EXPECT_EQ(line.inRivalBox, expected[i].inRivalBox);
            EXPECT_EQ(line.text, expected[i].text);
            if (i > 0) {
                EXPECT_NEAR(line.frame - lines[first + i - 1].frame, kConceptLineFrames, 1);
            }
        }
    }

    static constexpr int kConceptLineFrames = kPopInFrames + 120;  // 0.1 s + 2.0 s
    int frame = 0;                                                 // frames watched since the auto start
};

// Every script, started as a talk starts: its lines in order, in the right boxes, 2.1 s each.
TEST_F(ConceptTalks, EveryScriptPlaysItsLinesInTheRightBoxes) {
    failOnce(100, 5);
    run().disVisiblePCTalk();
    for (int script = 0; script < kConceptScriptCount; ++script) {
        run().talk.conceptIndex = script;
        run().nextConceptEvil(conceptTalkLastLine(script));
        std::vector<Line> lines = {{frame, true, evilTalkText()}};
        const std::vector<Line> later = watch(4 * kConceptLineFrames + 10);
        lines.insert(lines.end(), later.begin(), later.end());
        expectTalk(lines, 0, script);
        EXPECT_EQ(lines.size(), scriptLines(script).size()) << "script " << script;
        EXPECT_FALSE(run().view.evilTalkBox->isVisible());
        EXPECT_FALSE(run().view.pcTalkBox->isVisible());
    }
}

// In a long auto-play the first talk comes 400 frames after the start and the next one 800 frames
// after the last line of the first has gone.
TEST_F(ConceptTalks, ComeFourHundredFramesAfterTheStartAndEightHundredAfterTheLast) {
    failOnce(2300, 5);
    startByAuto();
    frame = 1;  // the frame of the auto button's release
    const std::vector<Line> lines = watch(2300);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().frame, 400);
    // Split into talks: a talk's lines follow each other by 2.1 s.
    std::vector<std::size_t> talkStarts = {0};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].frame - lines[i - 1].frame > kConceptLineFrames + 2) talkStarts.push_back(i);
    }
    ASSERT_GE(talkStarts.size(), 2u);
    std::vector<int> scripts;
    for (std::size_t t = 0; t < talkStarts.size(); ++t) {
        const std::size_t first = talkStarts[t];
        const std::size_t end = t + 1 < talkStarts.size() ? talkStarts[t + 1] : lines.size();
        int script = -1;
        for (int s = 0; s < kConceptScriptCount; ++s) {
            if (scriptLines(s).size() == end - first && scriptLines(s).front().text == lines[first].text)
                script = s;
        }
        ASSERT_GE(script, 0) << "talk " << t << " begins with " << lines[first].text;
        expectTalk(lines, first, script);
        if (t > 0) {
            const int lastLineGone = lines[first - 1].frame + kConceptLineFrames;
            EXPECT_NEAR(lines[first].frame - lastLineGone, 800, 1) << "talk " << t;
        }
    }
}

// A touch ends auto-play and with it the talk; a near-failure warning ends it too, and no talk follows.
TEST_F(ConceptTalks, TouchOrWarningEndsTheTalk) {
    struct Case {
        const char* name;
        float hazardX;
        bool touch;
        bool (*courierLine)(const std::string&);
    };
    const Case cases[] = {
        {"touch", 2300, true, [](const std::string& text) { return text == tr(kAutoOffText); }},
        // The notice falls 450 frames after the start, in the middle of the first talk.
        {"warning", 20 + 0.9f * 450 + 150 + 5, false,
         [](const std::string& text) { return inTable(STR_DEADPOS, text); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failOnce(c.hazardX, 5);
        startByAuto();
        ASSERT_TRUE(framesUntil([&] { return run().view.evilTalkBox->isVisible(); }, 420));
        frames(30);
        if (c.touch) tap(880, 400);
        if (!c.touch) {
            ASSERT_TRUE(framesUntil([&] { return run().autoPlay.isAutoNearEnd; }, 200));
        }
        EXPECT_FALSE(run().view.evilTalkBox->isVisible());
        EXPECT_TRUE(run().view.pcTalkBox->isVisible());
        EXPECT_TRUE(c.courierLine(pcTalkText())) << pcTalkText();
        const std::vector<Line> after = watch(1000);
        EXPECT_TRUE(
            std::none_of(after.begin(), after.end(), [](const Line& line) { return line.inRivalBox; }));
    }
}

}  // namespace
