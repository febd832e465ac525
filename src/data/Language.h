#pragma once

#include <optional>
#include <string>

// The languages the game speaks. Its texts are written in Korean; the catalogues give the others.
enum class Language { Korean, English };

// "ko" or "en"; nothing for any other code.
std::optional<Language> languageFromCode(const std::string& code);
const char* codeOf(Language language);
// The language a first start takes from a locale name ("ko_KR.UTF-8", a browser's "ko-KR"): Korean
// for a name starting with "ko", English for any other (an empty one included).
Language languageOfLocale(const std::string& locale);
