#include "data/Settings.h"

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"

namespace {

using nlohmann::json;
using Action = engine::KeyBindings::Action;

constexpr const char* kBrokenSuffix = ".broken";

// One row per scaling mode, used for reading and for writing, so that the two cannot drift apart.
// The message in readScaling() lists the names by hand and must follow a change here.
struct ScaleName {
    engine::ScaleMode mode;
    const char* name;
};
constexpr ScaleName kScaleNames[] = {{engine::ScaleMode::Letterbox, "letterbox"},
                                     {engine::ScaleMode::Stretch, "stretch"},
                                     {engine::ScaleMode::Integer, "integer"}};

const char* nameOf(engine::ScaleMode mode) {
    for (const ScaleName& entry : kScaleNames) {
        if (entry.mode == mode) return entry.name;
    }
    return kScaleNames[0].name;
}

// Reads one value of `document` into `out` when it is there and `accept` takes it, else logs why
// the default stays.
class Reader {
public:
    // Keeps references only: the path and the document must outlive the reader.
    Reader(const std::filesystem::path& file, const json& document) : file_(file), document_(document) {}

    bool has(const char* key) const { return document_.contains(key); }
    const json& at(const char* key) const { return document_.at(key); }
    // Only logs. The default stays because the callers leave the setting untouched after a
    // refusal.
    void reject(const std::string& key, const std::string& why) const {
        engine::log("Settings: %s: %s %s; the default stays", file_.c_str(), key.c_str(), why.c_str());
    }
    void readBool(const char* key, bool& out) const {
        if (!has(key)) return;
        if (at(key).is_boolean()) {
            out = at(key).get<bool>();
        } else {
            reject(key, "is not true or false");
        }
    }
    // A whole number in [min, max] from `object`; whether it was there and taken.
    bool readWhole(const json& object, const std::string& key, int min, int max, int& out) const {
        if (!object.contains(key)) return false;
        const json& value = object.at(key);
        // Compared as long long before the cast to int, so that 3000000000 is refused for its
        // range and not wrapped. A number written with a fraction, such as 80.0, is refused as
        // well.
        if (value.is_number_integer() && value.get<long long>() >= min && value.get<long long>() <= max) {
            out = static_cast<int>(value.get<long long>());
            return true;
        }
        reject(key, "is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }

private:
    const std::filesystem::path& file_;
    const json& document_;
};

void readWindow(const Reader& reader, Settings& settings) {
    if (!reader.has("window")) return;
    const json& window = reader.at("window");
    if (!window.is_object()) {
        reader.reject("window", "is not an object");
        return;
    }
    // Read into locals first, as width and height count only together: a file with a width of 1280
    // and no valid height leaves both unset. Both calls are made in any case, so each bad value
    // gets its own log line. The position below follows the same rule.
    int width = 0, height = 0;
    const bool hasWidth =
        reader.readWhole(window, "width", Settings::kMinimumWindowWidth, Settings::kMaximumWindowSide, width);
    const bool hasHeight = reader.readWhole(window, "height", Settings::kMinimumWindowHeight,
                                            Settings::kMaximumWindowSide, height);
    if (hasWidth && hasHeight) {
        settings.windowWidth = width;
        settings.windowHeight = height;
    }
    // Negative positions are allowed, as a window can stand on a screen to the left of or above
    // the main one.
    int x = 0, y = 0;
    const bool hasX =
        reader.readWhole(window, "x", -Settings::kMaximumWindowSide, Settings::kMaximumWindowSide, x);
    const bool hasY =
        reader.readWhole(window, "y", -Settings::kMaximumWindowSide, Settings::kMaximumWindowSide, y);
    if (hasX && hasY) {
        settings.windowX = x;
        settings.windowY = y;
    }
}

void readScaling(const Reader& reader, Settings& settings) {
    if (!reader.has("scaling")) return;
    const json& value = reader.at("scaling");
    // A value that is not a string matches no row and ends at the message below.
    for (const ScaleName& entry : kScaleNames) {
        if (value.is_string() && value.get<std::string>() == entry.name) {
            settings.scaling = entry.mode;
            return;
        }
    }
    reader.reject("scaling", "is not \"letterbox\", \"stretch\" or \"integer\"");
}

// Each action's keys are a list of key names; a list with a name that is no key keeps the default.
void readKeys(const Reader& reader, Settings& settings) {
    if (!reader.has("keys")) return;
    const json& keys = reader.at("keys");
    if (!keys.is_object()) {
        reader.reject("keys", "is not an object");
        return;
    }
    for (const auto& [name, list] : keys.items()) {
        std::optional<Action> action;
        // The action's name is looked up among the engine's own names, so a new action there is
        // readable here without a change.
        for (std::size_t i = 0; i < engine::KeyBindings::kActionCount; ++i) {
            if (name == engine::KeyBindings::nameOf(static_cast<Action>(i))) action = static_cast<Action>(i);
        }
        const std::string key = "keys." + name;
        if (!action) {
            reader.reject(key, "is not an action of the game");
            // Only this entry is passed over; the actions after it are still read.
            continue;
        }
        std::vector<int> codes;
        // An empty list is refused too, so a file cannot leave an action without a key.
        bool good = list.is_array() && !list.empty();
        for (const json& entry : list) {
            const std::optional<int> code =
                entry.is_string() ? engine::KeyBindings::keyCodeFromName(entry.get<std::string>())
                                  : std::nullopt;
            // One unknown name spoils the whole list: with one good and one bad name the action
            // keeps its default keys, not just the good one.
            if (!code) good = false;
            if (code) codes.push_back(*code);
        }
        if (good) {
            // The list replaces the default keys and is not added to them.
            settings.keys.of(*action) = codes;
        } else {
            reader.reject(key, "is not a list of key names");
        }
    }
}

void readLanguage(const Reader& reader, Settings& settings) {
    if (!reader.has("language")) return;
    const json& value = reader.at("language");
    settings.language = value.is_string() ? languageFromCode(value.get<std::string>()) : std::nullopt;
    if (!settings.language) reader.reject("language", "is not \"ko\" or \"en\"");
}

// A name read in fromDocument() must also stand in this list, or it is logged as unknown although
// its value was taken. Only the top level is checked here; readKeys() reports unknown actions
// itself.
void reportUnknownNames(const Reader& reader, const json& document) {
    static const char* const kKnown[] = {"fullscreen",    "window", "scaling",  "musicVolume",
                                         "effectsVolume", "keys",   "language", "ghost"};
    for (const auto& [name, value] : document.items()) {
        bool known = false;
        for (const char* candidate : kKnown) known = known || name == candidate;
        if (!known) reader.reject(name, "is not a setting of the game");
    }
}

Settings fromDocument(const std::filesystem::path& file, const json& document) {
    // The defaults come first: whatever the readers below do not find or refuse keeps its value
    // from here.
    Settings settings;
    const Reader reader(file, document);
    reader.readBool("fullscreen", settings.fullscreen);
    readWindow(reader, settings);
    readScaling(reader, settings);
    reader.readWhole(document, "musicVolume", 0, Settings::kFullVolume, settings.musicVolume);
    reader.readWhole(document, "effectsVolume", 0, Settings::kFullVolume, settings.effectsVolume);
    readKeys(reader, settings);
    readLanguage(reader, settings);
    reader.readBool("ghost", settings.isGhostShown);
    reportUnknownNames(reader, document);
    return settings;
}

// Kept for the player to look at; the next save writes a good file in its place.
void setBroken(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = file;
    // Appended to the whole name, so "settings.json" becomes "settings.json.broken". On POSIX
    // systems the rename replaces an earlier file of that name, so only the latest broken one is
    // kept.
    aside += kBrokenSuffix;
    std::error_code failure;
    // The form with an error code does not throw, so a failed rename still lets the game start
    // with the defaults.
    std::filesystem::rename(file, aside, failure);
    if (failure) {
        engine::log("Settings: %s cannot be read (%s) nor moved aside (%s); using the default settings",
                    file.c_str(), reason.c_str(), failure.message().c_str());
    } else {
        engine::log("Settings: %s cannot be read (%s); kept as %s, using the default settings", file.c_str(),
                    reason.c_str(), aside.c_str());
    }
}

// In the order a player reads the file.
nlohmann::ordered_json toDocument(const Settings& settings) {
    using ordered = nlohmann::ordered_json;
    ordered window = ordered::object();
    // Written only as a pair, as readWindow() accepts them only as a pair. With neither size nor
    // position known, "window" is an empty object, which reads back without complaint.
    if (settings.windowWidth && settings.windowHeight) {
        window["width"] = *settings.windowWidth;
        window["height"] = *settings.windowHeight;
    }
    if (settings.windowX && settings.windowY) {
        window["x"] = *settings.windowX;
        window["y"] = *settings.windowY;
    }
    ordered keys = ordered::object();
    // Every action is written, those with default keys included, so the player finds all the names
    // in the file. A later change of the defaults does not reach a file saved this way.
    for (std::size_t i = 0; i < engine::KeyBindings::kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        ordered names = ordered::array();
        for (int code : settings.keys.of(action)) names.push_back(engine::KeyBindings::nameOfKey(code));
        keys[engine::KeyBindings::nameOf(action)] = names;
    }
    ordered document{{"fullscreen", settings.fullscreen},       {"window", window},
                     {"scaling", nameOf(settings.scaling)},     {"musicVolume", settings.musicVolume},
                     {"effectsVolume", settings.effectsVolume}, {"keys", keys}};
    // Left out when no language was chosen, so that an unset language is still unset after saving
    // and loading.
    if (settings.language) document["language"] = codeOf(*settings.language);
    document["ghost"] = settings.isGhostShown;
    return document;
}

}  // namespace

// Compares field by field: a new setting must be added here, or two settings that differ only in
// it count as equal.
bool Settings::operator==(const Settings& other) const {
    return fullscreen == other.fullscreen && windowWidth == other.windowWidth &&
           windowHeight == other.windowHeight && windowX == other.windowX && windowY == other.windowY &&
           scaling == other.scaling && musicVolume == other.musicVolume &&
           effectsVolume == other.effectsVolume && keys.keys == other.keys.keys &&
           language == other.language && isGhostShown == other.isGhostShown;
}

Settings loadSettings(const std::filesystem::path& file) {
    engine::removeStaleTemporaries(file);
    // Only a regular file of bounded size: a FIFO would block the start, /dev/zero never ends.
    const engine::RegularFileRead read = engine::readRegularFile(file, engine::kStoreFileLimit);
    if (read.outcome == engine::RegularFileRead::Outcome::Missing) return Settings{};
    if (read.outcome == engine::RegularFileRead::Outcome::Refused) {
        setBroken(file, read.reason);
        return Settings{};
    }
    json document;
    // This parse throws on bad text, and the message of the exception becomes the logged reason.
    try {
        document = json::parse(read.bytes);
    } catch (const std::exception& error) {  // not only parse errors: 1e999 overflows
        setBroken(file, error.what());
        return Settings{};
    }
    if (!document.is_object()) {
        setBroken(file, "the top level is not a JSON object");
        return Settings{};
    }
    return fromDocument(file, document);
}

// Leaves `settings` as they are and reports a failure by its result, with the reason in the log.
// The text is indented by two spaces, for players who edit it by hand.
bool saveSettings(const std::filesystem::path& file, const Settings& settings) {
    std::string reason;
    if (engine::replaceAtomically(engine::linkedSaveFile(file), toDocument(settings).dump(2) + "\n",
                                  reason)) {
        return true;
    }
    engine::log("Settings: cannot save %s: %s", file.c_str(), reason.c_str());
    return false;
}
