#pragma once

#include <optional>
#include <string>

#include "data/Language.h"

// The language a start speaks: the command line's, else the saved setting's, else the locale's.
Language chooseLanguage(std::optional<Language> commandLine, std::optional<Language> saved,
                        const std::string& locale);
// The locale that names the language of messages, as C programs take it: LC_ALL, else LC_MESSAGES,
// else LANG (the first one set and not empty); empty when none is.
std::string messagesLocale();
