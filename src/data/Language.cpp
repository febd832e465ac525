/*
 * Maps languages to their codes through one table used in both directions, so a new language needs
 * its row here.
 */
#include "data/Language.h"

namespace {

struct LanguageCode {
    Language language;
    const char* code;
};
constexpr LanguageCode kCodes[] = {{Language::Korean, "ko"}, {Language::English, "en"}};

}  // namespace

std::optional<Language> languageFromCode(const std::string& code) {
    for (const LanguageCode& entry : kCodes) {
        if (code == entry.code) return entry.language;
    }
    return std::nullopt;
}

const char* codeOf(Language language) {
    for (const LanguageCode& entry : kCodes) {
        if (entry.language == language) return entry.code;
    }
    return kCodes[0].code;
}

// rfind() with position 0 only tests the start of the name, so "en_ko" gives English.
Language languageOfLocale(const std::string& locale) {
    return locale.rfind(codeOf(Language::Korean), 0) == 0 ? Language::Korean : Language::English;
}
