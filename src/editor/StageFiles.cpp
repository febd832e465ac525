/*
 * Keeps stages as numbered text files in one folder, where the number in the name is both the
 * check and the order. read() and write() refuse a name that numberOf() does not accept before
 * they touch the disk, and report trouble as text, an empty string meaning success. names() lists
 * the folder afresh at each call, and freshName() builds on that list.
 */
#include "editor/StageFiles.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"

namespace editor {

namespace {

constexpr const char* kFolder = "stages";
constexpr const char* kPrefix = "stage-";
constexpr const char* kSuffix = ".txt";
constexpr std::size_t kMaxNumberDigits = 6;

// The number of a name "stage-<n>.txt" (n 1 to 999999 without leading zeros), 0 for any other name.
int numberOf(const std::string& name) {
    const std::string prefix = kPrefix;
    const std::string suffix = kSuffix;
    // The size test demands at least one character between prefix and suffix, so "stage-.txt" ends
    // here and digits[0] below exists.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Six digits fit an int, so atoi cannot overflow. Refusing a leading zero gives each number a
    // single spelling: "stage-7.txt" passes, "stage-07.txt" does not.
    if (digits.size() > kMaxNumberDigits || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::atoi(digits.c_str());
}

}  // namespace

StageFiles::StageFiles(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / kFolder) {}

bool StageFiles::isStageName(const std::string& name) {
    return numberOf(name) > 0;
}

std::vector<std::string> StageFiles::names() const {
    std::vector<std::string> found;
    std::error_code error;
    // A folder that does not exist yet sets the error and gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (isStageName(name) && entry.is_regular_file(error)) found.push_back(name);
    }
    // By number, not by text, which would put "stage-10.txt" before "stage-9.txt".
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return numberOf(a) < numberOf(b); });
    return found;
}

// Gaps are not filled: with stages 1, 2 and 5 present the name is "stage-6.txt".
std::string StageFiles::freshName() const {
    int highest = 0;
    for (const std::string& name : names()) highest = std::max(highest, numberOf(name));
    return kPrefix + std::to_string(highest + 1) + kSuffix;
}

StageFileRead StageFiles::read(const std::string& name) const {
    const std::filesystem::path file = folder_ / name;
    if (!isStageName(name)) return {"", file.string() + ": not a stage of the editor's"};
    const engine::RegularFileRead bytes = engine::readRegularFile(file, engine::kStageFileLimit);
    if (!bytes.ok()) {
        const std::string reason =
            bytes.outcome == engine::RegularFileRead::Outcome::Missing ? "missing" : bytes.reason;
        return {"", file.string() + ": " + reason};
    }
    return {bytes.bytes, ""};
}

std::string StageFiles::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = folder_ / name;
    if (!isStageName(name)) return file.string() + ": not a stage of the editor's";
    std::error_code error;
    // Creates the folder for the first stage; one already there is no error.
    std::filesystem::create_directories(folder_, error);
    if (error) return folder_.string() + ": " + error.message();
    std::string reason;
    if (!engine::replaceAtomically(file, text, reason, engine::FileAccess::ReadableByAll)) {
        return file.string() + ": " + reason;
    }
    return "";
}

}  // namespace editor
