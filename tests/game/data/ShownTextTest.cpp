// The texts the game shows, read from the built catalogues: Korean exactly as the game has always
// shown it, English in its place, a missing catalogue named in the log; and no text, in either
// language, overflows its box when drawn with the game's own font: talk lines, the key hint, the
// message popups and the mission panel's controls.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/ShownText.h"
#include "engine/scene/Label.h"
#include "engine/service/FileUtils.h"
#include "mechanics/TalkFonts.h"
#include "screens/MissionPanel.h"
#include "support/Hangul.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "tests/engine/service/LogCapture.h"
#include "ui/KeyHint.h"
#include "ui/basePopLay.h"
#include "ui/TextButton.h"
#include "ui/optionPop.h"
#include "ui/pausePop.h"
#include "ui/settingsPop.h"

namespace {

// Each test starts and ends in Korean, as the game starts.
class ShownTexts : public ::testing::Test {
protected:
    void SetUp() override { shownTexts::forget(); }
    void TearDown() override { shownTexts::forget(); }

    // Every key of the compiled catalogue of `language`.
    static std::vector<std::string> keysOf(Language language) {
        const std::string file = std::string("i18n/") + codeOf(language) + ".json";
        const auto read = engine::FileUtils::getInstance()->getFileData(file);
        EXPECT_TRUE(read.ok) << read.error;
        const nlohmann::json document = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
        std::vector<std::string> keys;
        for (const auto& [key, text] : document.at("texts").items()) keys.push_back(key);
        return keys;
    }

    support::HeadlessEngine engine_;
};

TEST_F(ShownTexts, KoreanIsWhatTheGameAlwaysShowed) {
    struct Case {
        const char* key;
        const char* korean;
    };
    const Case cases[] = {
        {"popup.quit", "게임을 종료할까요?"},
        {"popup.saveFailed", "저장하지 못했습니다.\n저장 공간을 확인해 주세요."},
        {"popup.stageLocked", "%d,%d 스테이지를 모두 클리어해야 %d,%d 스테이지가 열립니다."},
        {"talk.autoExplain", "실패한곳 까지 No Touch!.\n터치를 하면 Auto기능이 해제됩니다.!!"},
        {"concept.5.0", "고생해서 함정을 설치한 보람이 있어.  헤헤 아이 기분 좋아~"},
        {"hint.pause", "일시정지"},
    };
    EXPECT_EQ(shownTexts::current(), Language::Korean);
    for (const Case& c : cases) EXPECT_EQ(tr(c.key), c.korean) << c.key;
}

TEST_F(ShownTexts, NumbersTakeTheDirectivesInOrder) {
    EXPECT_EQ(tr("popup.stageLocked", {1, 2, 3, 4}),
              "1,2 스테이지를 모두 클리어해야 3,4 스테이지가 열립니다.");
    EXPECT_EQ(tr("error.stageUnreadable", {17}),
              "17 스테이지 파일(txt/stg%d.txt)을 읽을 수 없습니다.\n타이틀 화면으로 돌아갑니다.")
        << "a directive beyond the numbers stays";
    ASSERT_TRUE(shownTexts::use(Language::English));
    EXPECT_EQ(tr("popup.stageLocked", {5, 6, 7, 8, 9}), "Clear both stages 5 and 6 to open stages 7 and 8.");
}

using support::hasHangul;

TEST_F(ShownTexts, EnglishReplacesEveryText) {
    EXPECT_TRUE(hasHangul(tr("popup.quit")));
    ASSERT_TRUE(shownTexts::use(Language::English));
    EXPECT_EQ(tr("popup.quit"), "Quit the game?");
    EXPECT_EQ(tr("hint.jump"), "Jump");
    const std::vector<std::string> english = keysOf(Language::English);
    EXPECT_EQ(english, keysOf(Language::Korean)) << "both catalogues name the same texts";
    for (const std::string& key : english)
        EXPECT_FALSE(hasHangul(tr(key.c_str()))) << key << ": " << tr(key.c_str());
}

TEST_F(ShownTexts, AMissingCatalogueIsNamedAndShowsTheKeys) {
    const TempFolder emptyRoot;
    const std::filesystem::path root = engine::FileUtils::getInstance()->getAssetRoot();
    engine::FileUtils::getInstance()->setAssetRoot(emptyRoot.path());
    LogCapture log;
    EXPECT_FALSE(shownTexts::use(Language::English));
    engine::FileUtils::getInstance()->setAssetRoot(root);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("i18n/en.json"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(tr("popup.quit"), "popup.quit");
}

// The talk balloons' label box (282 × 80 at 22 px of the bold font, wrapped at spaces).
constexpr engine::Size kTalkBox{282.0f, 80.0f};
constexpr float kTalkTextSize = 22.0f;

float wrappedHeight(const std::string& text, float width, float size) {
    engine::Label* label = engine::Label::create(text, fontnameB, size, engine::Size(width, 0.0f),
                                                 engine::TextHAlignment::Center);
    return label->getContentSize().height;
}

TEST_F(ShownTexts, NoTalkLineNorKeyHintOverflowsItsBox) {
    for (Language language : {Language::Korean, Language::English}) {
        ASSERT_TRUE(shownTexts::use(language));
        for (const std::string& key : keysOf(language)) {
            if (key.rfind("talk.", 0) != 0 && key.rfind("concept.", 0) != 0) continue;
            EXPECT_LE(wrappedHeight(tr(key.c_str()), kTalkBox.width, kTalkTextSize), kTalkBox.height)
                << codeOf(language) << " " << key << ": " << tr(key.c_str());
        }
        for (engine::InputSource source : {engine::InputSource::Keys, engine::InputSource::Pad}) {
            const std::string line = KeyHint::text(source);
            engine::Label* hint = engine::Label::create(line, fontnameB, KeyHint::kTextSize);
            EXPECT_LE(hint->getContentSize().width, KeyHint::kTextRoom) << codeOf(language) << ": " << line;
        }
    }
}

float naturalWidth(const std::string& text, const char* font, float size) {
    return engine::Label::create(text, font, size)->getContentSize().width;
}

bool startsWith(const std::string& key, const char* prefix) {
    return key.rfind(prefix, 0) == 0;
}

// The settings screen's texts in each language: row and action names in their column, every button
// text on the narrowest button at its full size, the entries on the options and pause popups, the
// pad's buttons and the longest conflict line in their lines.
TEST_F(ShownTexts, NoSettingsTextOverflowsItsBox) {
    const float narrowest =
        std::min({settingsPop::kButton.width, settingsPop::kKeyButton.width, settingsPop::kPageButton.width});
    using Action = engine::KeyBindings::Action;
    for (Language language : {Language::Korean, Language::English}) {
        ASSERT_TRUE(shownTexts::use(language));
        SCOPED_TRACE(codeOf(language));
        for (const std::string& key : keysOf(language)) {
            const std::string text = tr(key.c_str());
            if (startsWith(key, "settings.row.") || startsWith(key, "settings.action.")) {
                const float room =
                    key == "settings.row.pad" ? settingsPop::kPadLabelWidth : settingsPop::kLabelWidth;
                EXPECT_LE(naturalWidth(text, fontnameB, settingsPop::kLabelTextSize), room)
                    << key << ": " << text;
            } else if (startsWith(key, "settings.value.")) {
                EXPECT_EQ(TextButton::fittedTextSize(text, narrowest), TextButton::kTextSize)
                    << key << ": " << text;
            }
        }
        for (const engine::Size button : {optionPop::kSettingsButton, pausePop::kSettingsButton}) {
            EXPECT_EQ(TextButton::fittedTextSize(tr("settings.title"), button.width), TextButton::kTextSize)
                << tr("settings.title");
        }
        const std::string pad = KeyHint::text(engine::InputSource::Pad);
        EXPECT_LE(naturalWidth(pad, fontnameB, settingsPop::kLineTextSize), settingsPop::kLineWidth) << pad;
        float widest = 0.0f;
        std::string longest;
        for (std::size_t a = 0; a < engine::KeyBindings::kActionCount; ++a) {
            for (std::size_t b = 0; b < engine::KeyBindings::kActionCount; ++b) {
                const std::string line = settingsPop::conflictText(
                    static_cast<Action>(a), {static_cast<Action>(b), SDL_SCANCODE_KP_ENTER});
                const float width = naturalWidth(line, fontnameB, settingsPop::kLineTextSize);
                if (width > widest) std::tie(widest, longest) = std::tuple(width, line);
            }
        }
        EXPECT_LE(widest, settingsPop::kConflictWidth) << longest;
    }
}

// The first text label under `node`, depth first.
const engine::Label* firstLabel(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label;
    for (const engine::Node* child : node->getChildren()) {
        if (const engine::Label* label = firstLabel(child)) return label;
    }
    return nullptr;
}

// Where a label in a box fails to show its whole text: taller than its box once wrapped, or a word
// wider than the box (which would be broken between letters). Empty when it fits.
std::string overflowOf(const engine::Label& label) {
    const engine::Size box = label.getDimensions();
    const float height = wrappedHeight(label.getString(), box.width, label.getFontSize());
    if (height > box.height)
        return std::to_string(height) + " px high in a box " + std::to_string(box.height);
    std::istringstream words(label.getString());
    for (std::string word; words >> word;) {
        const float width =
            engine::Label::create(word, label.getFontName(), label.getFontSize())->getContentSize().width;
        if (width > box.width) return "\"" + word + "\" is wider than the box";
    }
    return {};
}

// Every message popup's text (its numbers as large as they come: stages 17 to 20), in the popup the
// game opens it in.
TEST_F(ShownTexts, NoMessageOverflowsItsPopupInAnyLanguage) {
    int messages = 0;
    for (Language language : {Language::Korean, Language::English}) {
        ASSERT_TRUE(shownTexts::use(language));
        for (const std::string& key : keysOf(language)) {
            if (key.rfind("popup.", 0) != 0 && key.rfind("error.", 0) != 0) continue;
            ++messages;
            const std::string text = tr(key.c_str(), {17, 18, 19, 20});
            basePopLay* popup =
                basePopLay::create(text, basePopLay::kMessageWidth, basePopLay::kMessageHeight);
            ASSERT_NE(popup, nullptr) << key;
            const engine::Label* label = firstLabel(popup);
            ASSERT_NE(label, nullptr) << key;
            EXPECT_EQ(label->getString(), text);
            EXPECT_EQ(overflowOf(*label), "") << codeOf(language) << " " << key << ": " << text;
        }
    }
    EXPECT_GE(messages, 10) << "five messages in each language";
}

TEST_F(ShownTexts, AMessageTooLongForItsPopupIsCaught) {
    basePopLay* popup = basePopLay::create(std::string(40, 'W') + " " + std::string(200, 'x'),
                                           basePopLay::kMessageWidth, basePopLay::kMessageHeight);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(overflowOf(*firstLabel(popup)), "");
}

// The mission panel's controls fit their room at full size, for touches, the default keys and the pad.
TEST_F(ShownTexts, EveryMissionPanelControlFitsItsRoom) {
    for (Language language : {Language::Korean, Language::English}) {
        ASSERT_TRUE(shownTexts::use(language));
        for (engine::InputSource source :
             {engine::InputSource::Pointer, engine::InputSource::Keys, engine::InputSource::Pad}) {
            for (const std::string& text : MissionPanel::controls(source)) {
                EXPECT_FALSE(text.empty());
                const float width =
                    engine::Label::create(text, fontnameEB, MissionPanel::kTextSize)->getContentSize().width;
                EXPECT_LE(width, MissionPanel::kTextRoom) << codeOf(language) << ": " << text;
            }
        }
    }
}

// Long key names ("Left Shift", "Keypad Enter") make the line smaller, never wider than its strip.
TEST_F(ShownTexts, ALongKeyHintIsDrawnSmallerToFit) {
    const std::string line =
        "Left Shift Jump · Right Ctrl Kick · Keypad Enter Slide · Keypad Enter Auto · Scroll Lock/Escape "
        "Pause";
    const float natural = engine::Label::create(line, fontnameB, KeyHint::kTextSize)->getContentSize().width;
    ASSERT_GT(natural, KeyHint::kTextRoom);
    const float size = KeyHint::fittedTextSize(natural);
    EXPECT_LT(size, KeyHint::kTextSize);
    EXPECT_GE(size, KeyHint::kSmallestTextSize);
    EXPECT_LE(engine::Label::create(line, fontnameB, size)->getContentSize().width, KeyHint::kTextRoom);
    EXPECT_EQ(KeyHint::fittedTextSize(KeyHint::kTextRoom), KeyHint::kTextSize);
}

}  // namespace
