/*
 * Turns script text into events in frame order, and events back into text. Loading reads the whole
 * file first, then parses it line by line, and the first bad line ends the parse with no events at
 * all. The formatter writes the same words the parser accepts, so a script can make the round
 * trip. Key events stay as scancodes until keyEventOf gives them a meaning under the bindings in
 * use.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/service/RegularFile.h"

namespace {

// "key" alone does not tell which key event it is, so BackKey stands for all three until parseLine
// reads the next word.
std::optional<ScriptEvent::Kind> kindFromWord(const std::string& word) {
    if (word == "began") return ScriptEvent::Kind::Began;
    if (word == "moved") return ScriptEvent::Kind::Moved;
    if (word == "ended") return ScriptEvent::Kind::Ended;
    if (word == "key") return ScriptEvent::Kind::BackKey;
    return std::nullopt;
}

const char* wordFromKind(ScriptEvent::Kind kind) {
    switch (kind) {
        case ScriptEvent::Kind::Began:
            return "began";
        case ScriptEvent::Kind::Moved:
            return "moved";
        case ScriptEvent::Kind::Ended:
            return "ended";
        case ScriptEvent::Kind::BackKey:
        case ScriptEvent::Kind::KeyDown:
        case ScriptEvent::Kind::KeyUp:
            return "key";
    }
    return "?";
}

// Parses one non-empty line; returns the reason when it does not fit.
std::string parseLine(const std::string& line, ScriptEvent& event) {
    std::istringstream in(line);
    std::string word;
    // The failed read is tested first, so the range is checked only on a number that was really
    // there. Both 0 and kLastFrame are accepted.
    if (!(in >> event.frame) || event.frame < 0 || event.frame > kLastFrame) {
        return "expected a frame number (0 to " + std::to_string(kLastFrame) + ")";
    }
    if (!(in >> word)) return "expected began, moved, ended or key";
    auto kind = kindFromWord(word);
    if (!kind) return "unknown event '" + word + "' (began, moved, ended or key)";
    event.kind = *kind;
    if (event.kind == ScriptEvent::Kind::BackKey) {
        if (!(in >> word) || (word != "back" && word != "down" && word != "up")) {
            return "expected 'key back', 'key down NAME' or 'key up NAME'";
        }
        if (word == "back") {
            if (in >> word) return "unexpected '" + word + "' at the end of the line";
            return {};
        }
        // Only "down" and "up" get this far, since "back" has returned and other words were
        // refused.
        event.kind = word == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
        std::string name;
        // Takes the rest of the line rather than one word, because key names may hold spaces, as
        // in "Left Shift".
        std::getline(in >> std::ws, name);
        // Trims trailing blanks and the carriage return of a CRLF file. For a name of blanks only,
        // npos + 1 wraps to 0 and the name becomes empty.
        name = name.substr(0, name.find_last_not_of(" \t\r") + 1);
        const std::optional<int> code = engine::KeyBindings::keyCodeFromName(name);
        if (!code) return "'" + name + "' is not a key name (Space, Return, Left, Escape, …)";
        event.keyCode = *code;
        return {};
    } else {
        // A touch needs all three numbers: "120 began 480 320 0" is touch 0 going down at (480,
        // 320) on frame 120.
        if (!(in >> event.x >> event.y >> event.touchId)) return "expected x, y and a touch id";
        if (!std::isfinite(event.x) || !std::isfinite(event.y)) return "x and y must be finite";
    }
    if (in >> word) return "unexpected '" + word + "' at the end of the line";
    return {};
}

}  // namespace

InputScriptResult parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        // Blank and comment-only lines are skipped but still counted, so the number in an error
        // matches the line in the file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptEvent event;
        std::string reason = parseLine(line, event);
        if (!reason.empty()) {
            return {std::nullopt, fileName + ":" + std::to_string(lineNumber) + ": " + reason};
        }
        events.push_back(event);
    }
    // Lines may come in any frame order. The sort must be stable: with frames 30, 10, 10 the two
    // events of frame 10 come first and keep their written order, so a began stays ahead of an
    // ended on the same frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return {events, {}};
}

InputScriptResult loadInputScript(const std::string& path) {
    std::string text;
    std::string error = readScriptFile(path, text);
    // The reader's error already names the path, so it is passed on as it is.
    if (!error.empty()) return {std::nullopt, error};
    return parseInputScript(text, path);
}

// The text is replaced only on a successful read; on an error the caller's string keeps what it
// held.
std::string readScriptFile(const std::string& path, std::string& text) {
    engine::RegularFileRead file = engine::readRegularFile(path, engine::kScriptFileLimit);
    switch (file.outcome) {
        case engine::RegularFileRead::Outcome::Missing:
            return path + ": cannot be opened (no such file)";
        case engine::RegularFileRead::Outcome::Refused:
            return path + ": cannot be read (" + file.reason + ")";
        case engine::RegularFileRead::Outcome::Read:
            text = std::move(file.bytes);
            return {};
    }
    return path + ": cannot be read";
}

engine::PlatformEvent keyEventOf(const ScriptEvent& event, const engine::KeyBindings& keys) {
    // The meaning is looked up at this point, so one script can act differently under other
    // bindings.
    const engine::KeyMeaning meaning = keys.meaningOf(event.keyCode);
    // Adding the key code to the base gives each key its own touch id, and the down and up of one
    // key share it.
    return engine::PlatformEvent::key(event.kind == ScriptEvent::Kind::KeyDown,
                                      engine::KeyBindings::kKeyTouchIdBase + event.keyCode, meaning.command,
                                      meaning.touchPoint, engine::InputSource::Keys, event.keyCode);
}

std::string formatInputScript(const std::vector<ScriptEvent>& events) {
    std::string out;
    // Nine significant digits give back every float exactly.
    char line[96];
    for (const ScriptEvent& event : events) {
        // The back key has neither a name nor coordinates, so its line ends after the word.
        if (event.kind == ScriptEvent::Kind::BackKey) {
            std::snprintf(line, sizeof line, "%ld key back\n", event.frame);
        } else if (event.kind == ScriptEvent::Kind::KeyDown || event.kind == ScriptEvent::Kind::KeyUp) {
            std::snprintf(line, sizeof line, "%ld key %s %s\n", event.frame,
                          event.kind == ScriptEvent::Kind::KeyDown ? "down" : "up",
                          engine::KeyBindings::nameOfKey(event.keyCode).c_str());
        } else {
            std::snprintf(line, sizeof line, "%ld %s %.9g %.9g %d\n", event.frame, wordFromKind(event.kind),
                          event.x, event.y, event.touchId);
        }
        out += line;
    }
    return out;
}
