#pragma once

#include <initializer_list>
#include <string>

#include "data/Language.h"

// Every text the game shows is named in the code by a key ("popup.quit"), inside tr() where it is
// shown or inside shownText() where it is only kept (a table of lines). The texts themselves live in
// the translation catalogues assets/i18n/<code>.po, compiled into i18n/<code>.json of the asset
// root; the catalogue check collects both keywords (xgettext) and fails when a catalogue lacks one.

// Marks `key` as the key of a text the game shows; the key itself, for tables translated where shown.
constexpr const char* shownText(const char* key) {
    return key;
}

// The text of `key` in the player's language. The catalogue is read when first asked for; a key it
// lacks (which the catalogue check prevents) or a catalogue that cannot be read shows the key.
std::string tr(const char* key);
// The same with each "%d" of the text replaced by the next of `numbers` (a "%d" beyond them stays).
// No printf: a translation with other directives cannot read what is not there.
std::string tr(const char* key, std::initializer_list<int> numbers);
// The same with the text's "%s" replaced by `name` (a key's name, which no catalogue can know).
std::string tr(const char* key, const std::string& name);

namespace shownTexts {

// Speaks `language` from now on (Korean until told otherwise), its texts and its pictures with words
// (data/LanguagePictures.h). Reads its catalogue at once: false, after one log line naming the file
// and the reason, when it cannot be read.
bool use(Language language);
Language current();
// Back to Korean, its catalogue read again when next asked for: as a fresh process starts.
void forget();

}  // namespace shownTexts
