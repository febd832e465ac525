// Which language a start speaks: the command line over the saved setting over the locale, and the
// locale as C programs read it (LC_ALL, LC_MESSAGES, LANG).

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/LanguageChoice.h"

namespace {

// The two optionals stand for the command line and the saved setting; nullopt means that source
// says nothing and the next one decides. The locale is always given as text, and an empty one
// falls to English like any locale that is not Korean.
TEST(LanguageChoice, CommandLineThenSettingThenLocale) {
    struct Case {
        std::optional<Language> commandLine;
        std::optional<Language> saved;
        const char* locale;
        Language expected;
    };
    // In the last four rows the source that should win disagrees with every source below it. With
    // English on the command line, for example, the setting and the locale both say Korean, so a
    // swapped order fails.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "ko_KR.UTF-8", Language::Korean},
        {std::nullopt, std::nullopt, "ko", Language::Korean},
        {std::nullopt, std::nullopt, "ko-KR", Language::Korean},  // a browser's tag
        {std::nullopt, std::nullopt, "en_US.UTF-8", Language::English},
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", Language::English},
        {std::nullopt, std::nullopt, "C.UTF-8", Language::English},
        {std::nullopt, std::nullopt, "", Language::English},
        {std::nullopt, Language::English, "ko_KR.UTF-8", Language::English},
        {std::nullopt, Language::Korean, "en_US.UTF-8", Language::Korean},
        {Language::English, Language::Korean, "ko_KR.UTF-8", Language::English},
        {Language::Korean, Language::English, "en_US.UTF-8", Language::Korean},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseLanguage(c.commandLine, c.saved, c.locale), c.expected) << "locale " << c.locale;
    }
}

// Restores the three variables the test changes.
class LocaleVariables : public ::testing::Test {
protected:
    // The value is copied into a string before unsetenv, because the pointer from getenv need not
    // stay valid once the environment changes.
    void SetUp() override {
        for (int i = 0; i < kCount; ++i) {
            const char* value = std::getenv(kNames[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < kCount; ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    static constexpr int kCount = 3;
    static constexpr const char* kNames[kCount] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    // nullopt means the variable was unset, which differs from set but empty; TearDown needs the
    // difference to unset it rather than set it to "".
    std::optional<std::string> saved_[kCount];
};

// The variables are set from the lowest rank to the highest and none is cleared in between, so
// each new result shows one variable overriding those already set.
TEST_F(LocaleVariables, TheFirstSetOfLcAllLcMessagesLang) {
    EXPECT_EQ(messagesLocale(), "");
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(messagesLocale(), "en_GB.UTF-8");
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    EXPECT_EQ(messagesLocale(), "ko_KR.UTF-8");
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(messagesLocale(), "ko_KR.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(messagesLocale(), "fr_FR.UTF-8");
}

}  // namespace
