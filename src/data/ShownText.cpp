/*
 * Looks up the game's texts by key in one catalogue held for the whole process. The first tr()
 * after a start or a forget() reads the catalogue, while use() reads it at once. A failed read
 * leaves an empty catalogue, so lookups go on and give the keys themselves. The two tr() forms
 * with values fetch the text first and then fill in its marks.
 */
#include "data/ShownText.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "data/LanguagePictures.h"
#include "engine/base/Log.h"
#include "engine/service/FileUtils.h"

namespace {

using Texts = std::unordered_map<std::string, std::string>;

struct Catalogue {
    Language language = Language::Korean;
    std::optional<Texts> texts;  // none until read; empty when it could not be read
};

Catalogue& catalogue() {
    static Catalogue current;
    return current;
}

// The texts of the catalogue of `language`, or the reason it cannot be read.
std::optional<Texts> readCatalogue(Language language, std::string& why) {
    const std::string file = std::string("i18n/") + codeOf(language) + ".json";
    const engine::FileUtils::ReadResult read = engine::FileUtils::getInstance()->getFileData(file);
    if (!read.ok) {
        why = read.error;
        return std::nullopt;
    }
    // The last argument turns exceptions off: broken JSON gives a discarded value, which the
    // object test below refuses.
    const nlohmann::json document =
        nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!document.is_object() || !document.contains("texts") || !document.at("texts").is_object()) {
        why = file + ": not a catalogue (a JSON object with an object \"texts\")";
        return std::nullopt;
    }
    Texts texts;
    for (const auto& [key, text] : document.at("texts").items()) {
        // One bad entry refuses the whole catalogue, so it is not shown half translated.
        if (!text.is_string()) {
            why = file + ": the text of " + key + " is not a string";
            return std::nullopt;
        }
        texts[key] = text.get<std::string>();
    }
    return texts;
}

bool load(Catalogue& current) {
    std::string why;
    current.texts = readCatalogue(current.language, why);
    if (current.texts) return true;
    engine::log("Texts: %s; the keys are shown instead", why.c_str());
    // Empty rather than none: otherwise each later tr() would read the file and log the failure
    // again.
    current.texts = Texts{};
    return false;
}

}  // namespace

std::string tr(const char* key) {
    Catalogue& current = catalogue();
    if (!current.texts) load(current);
    const auto found = current.texts->find(key);
    return found == current.texts->end() ? std::string(key) : found->second;
}

std::string tr(const char* key, const std::string& name) {
    static constexpr std::string_view kNameMark = "%s";
    std::string text = tr(key);
    // Just the first mark is replaced; a text without one is returned unchanged.
    const std::size_t at = text.find(kNameMark);
    if (at != std::string::npos) text.replace(at, kNameMark.size(), name);
    return text;
}

std::string tr(const char* key, std::initializer_list<int> numbers) {
    static constexpr const char* kNumberMark = "%d";
    std::string text = tr(key);
    std::size_t at = 0;
    for (int number : numbers) {
        at = text.find(kNumberMark, at);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(number);
        text.replace(at, std::char_traits<char>::length(kNumberMark), digits);
        // Goes on behind the digits just written: "%d / %d" with 3 and 20 becomes "3 / %d", then
        // "3 / 20".
        at += digits.size();
    }
    return text;
}

namespace shownTexts {

bool use(Language language) {
    usePicturesOf(language);
    // The language is set before its catalogue is read, so current() names it even when this
    // returns false.
    catalogue() = Catalogue{language, std::nullopt};
    return load(catalogue());
}

Language current() {
    return catalogue().language;
}

void forget() {
    usePicturesOf(Language::Korean);
    catalogue() = Catalogue{};
}

}  // namespace shownTexts
