/*
 * Reads and writes solution files: a header line that ties the solution to a game version, a stage
 * and its checksum, followed by an input script. Parsing checks the header here and leaves the
 * rest to parseInputScript; saving formats both parts and replaces the file atomically. The
 * checksum is only read and stored, not compared with a stage file.
 */
#include "app/SolutionFile.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/Fnv1a64.h"
#include "engine/service/AtomicFile.h"

namespace {

constexpr const char* kMagic = "parcel-rush-solution";

// "parcel-rush-solution version V stage N fnv1a64 HEX"; the reason when the line does not fit.
std::string parseHeader(const std::string& line, SolutionFile& out) {
    std::istringstream in(line);
    std::string magic, versionWord, stageWord, checksumWord, checksumText, rest;
    // Each step reads a fixed word and then its value, so the first part that does not fit decides
    // the error.
    if (!(in >> magic) || magic != kMagic)
        return std::string("expected the header '") + kMagic + " version ...'";
    if (!(in >> versionWord >> out.gameVersion) || versionWord != "version")
        return "expected 'version <game version>'";
    if (!(in >> stageWord >> out.stageNumber) || stageWord != "stage" || out.stageNumber < 1) {
        return "expected 'stage <number>'";
    }
    // The length must be exactly 16, the width formatSolution pads to, so a checksum with its
    // leading zeros cut off is refused.
    if (!(in >> checksumWord >> checksumText) || checksumWord != "fnv1a64" || checksumText.size() != 16) {
        return "expected 'fnv1a64 <16 hex digits>'";
    }
    // Digits only: strtoull alone would also take a sign or a "0x".
    const bool allHex = std::all_of(checksumText.begin(), checksumText.end(),
                                    [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!allHex) return "'" + checksumText + "' is not a hexadecimal checksum";
    // Sixteen hex digits are 64 bits, so the value always fits.
    out.stageChecksum = std::strtoull(checksumText.c_str(), nullptr, 16);
    if (in >> rest) return "unexpected '" + rest + "' at the end of the header";
    return {};
}

}  // namespace

std::uint64_t stageFileChecksum(std::span<const unsigned char> bytes) {
    Fnv1a64 hash;
    hash.add(bytes);
    return hash.value();
}

// Stage 3 gives "txt/stg3.txt".
std::string stageFilePath(int stageNumber) {
    return "txt/stg" + std::to_string(stageNumber) + ".txt";
}

SolutionFileResult parseSolution(const std::string& text, const std::string& fileName) {
    SolutionFile solution;
    std::string::size_type lineEnd = text.find('\n');
    // When there is no newline, lineEnd is npos, the whole text is the header and the script is
    // empty.
    std::string header = text.substr(0, lineEnd);
    // getline is not used here, so the carriage return of a CRLF file is dropped by hand.
    if (!header.empty() && header.back() == '\r') header.pop_back();
    std::string reason = parseHeader(header, solution);
    if (!reason.empty()) return {std::nullopt, fileName + ":1: " + reason};
    // The header's line stays as an empty one, so the script's line numbers are the file's.
    std::string script = lineEnd == std::string::npos ? std::string() : "\n" + text.substr(lineEnd + 1);
    InputScriptResult events = parseInputScript(script, fileName);
    // The script's error already carries the file name and line.
    if (!events.events) return {std::nullopt, events.error};
    solution.events = std::move(*events.events);
    return {solution, {}};
}

SolutionFileResult loadSolution(const std::string& path) {
    std::string text;
    std::string error = readScriptFile(path, text);
    if (!error.empty()) return {std::nullopt, error};
    return parseSolution(text, path);
}

// Accepts the ASCII characters from '!' to '~' only. The loop variable is unsigned so that bytes
// from 0x80 up compare as large values and not as negative ones.
bool isPrintableWord(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (c <= ' ' || c >= 0x7f) return false;
    }
    return true;
}

std::string formatSolution(const SolutionFile& solution) {
    // Sixteen digits and the closing zero. The format pads on the left: 0xab becomes
    // "00000000000000ab".
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016" PRIx64, solution.stageChecksum);
    std::string out = std::string(kMagic) + " version " + solution.gameVersion + " stage " +
                      std::to_string(solution.stageNumber) + " fnv1a64 " + checksum + "\n";
    // The '#' makes the parser skip these lines, so comments do not come back when the file is
    // read.
    for (const std::string& comment : solution.comments) out += "# " + comment + "\n";
    out += formatInputScript(solution.events);
    return out;
}

std::optional<std::string> saveSolution(const SolutionFile& solution, const std::string& path) {
    // The header is split at blanks, so a version such as "1.0 beta" would be read back as "1.0",
    // with "beta" where the word "stage" is expected. Such a solution is refused before the file
    // is touched.
    if (!isPrintableWord(solution.gameVersion)) {
        return path + ": not written (the version '" + solution.gameVersion + "' is not one printable word)";
    }
    std::string reason;
    if (!engine::replaceAtomically(path, formatSolution(solution), reason,
                                   engine::FileAccess::ReadableByAll)) {
        return path + ": cannot be written (" + reason + ")";
    }
    return std::nullopt;
}
