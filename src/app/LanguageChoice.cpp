/*
 * Both functions go through their sources by priority and stop at the first that answers, so the
 * locale matters only when neither optional holds a language.
 */
#include "app/LanguageChoice.h"

#include <cstdlib>

Language chooseLanguage(std::optional<Language> commandLine, std::optional<Language> saved,
                        const std::string& locale) {
    if (commandLine) return *commandLine;
    if (saved) return *saved;
    return languageOfLocale(locale);
}

std::string messagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}
