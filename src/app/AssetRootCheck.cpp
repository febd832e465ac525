#include "app/AssetRootCheck.h"

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/AssetManifest.h"
#include "engine/scene/SheetPlist.h"
#include "engine/service/AssetProbe.h"
#include "engine/service/FileUtils.h"
#include "engine/service/RegularFile.h"

namespace {

const char* const kSheets[] = {"pc", "back", "chap", "opt", "end"};

bool isSheet(const std::string& kind) {
    for (const char* sheet : kSheets) {
        if (kind == sheet) return true;
    }
    return false;
}

// The file's bytes, or the one-line reason (naming the file) in `problem`.
std::vector<unsigned char> bytesOf(const std::string& file, std::size_t limit, std::string& problem) {
    engine::FileUtils::ReadResult read = engine::FileUtils::getInstance()->getFileData(file, limit);
    if (!read.ok) problem = read.error;
    return read.bytes;
}

std::string named(const std::string& file, const std::string& reason) {
    if (reason.empty()) return {};
    const auto full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    return "'" + file + "' (" + (full ? full->string() : file) + "): " + reason;
}

// A file checked by `probe`; the reason when it is missing or does not load.
template <class Probe>
std::string fileProblem(const std::string& file, std::size_t limit, Probe probe) {
    std::string problem;
    const std::vector<unsigned char> bytes = bytesOf(file, limit, problem);
    if (!problem.empty()) return problem;
    return named(file, probe(bytes));
}

class SheetCheck {
public:
    // The reason when the sheet of `kind` does not read or has no frame `frame`.
    std::string problem(const std::string& kind, const std::string& frame) {
        auto sheet = frames_.find(kind);
        if (sheet == frames_.end()) {
            std::string problem = load(kind);
            if (!problem.empty()) return problem;
            sheet = frames_.find(kind);
        }
        if (sheet->second.count(frame) == 0) return named(plistOf(kind), "has no frame \"" + frame + "\"");
        return {};
    }

private:
    static std::string plistOf(const std::string& kind) { return "anim/" + kind + ".plist"; }

    std::string load(const std::string& kind) {
        const std::string plist = plistOf(kind);
        std::string problem;
        const std::vector<unsigned char> bytes = bytesOf(plist, engine::kAssetFileLimit, problem);
        if (!problem.empty()) return problem;
        engine::SheetRead read = engine::readSheetPlist(bytes);
        if (!read.error.empty()) return named(plist, read.error);
        problem = fileProblem("anim/" + kind + ".png", engine::kAssetFileLimit, engine::pictureProblem);
        if (!problem.empty()) return problem;
        std::set<std::string>& names = frames_[kind];
        for (const engine::SheetFrame& frame : read.frames) names.insert(frame.name);
        return {};
    }

    std::map<std::string, std::set<std::string>> frames_;
};

std::string lineProblem(const std::string& kind, const std::string& name, SheetCheck& sheets) {
    if (isSheet(kind)) return sheets.problem(kind, name);
    if (kind == "image") return fileProblem(name, engine::kAssetFileLimit, engine::pictureProblem);
    if (kind == "font") return fileProblem(name, engine::kAssetFileLimit, engine::fontProblem);
    if (kind == "sound") return fileProblem(name, engine::kAssetFileLimit, engine::soundProblem);
    std::string problem;
    // A stage file must read within its limit; its records are the loader's to report.
    if (kind == "stage") bytesOf(name, engine::kStageFileLimit, problem);
    return problem;
}

}  // namespace

std::string assetRootProblem() {
    std::istringstream manifest(kAssetManifest);
    SheetCheck sheets;
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, name;
        if (!(fields >> kind >> name)) continue;
        std::string problem = lineProblem(kind, name, sheets);
        if (!problem.empty()) return problem;
    }
    return {};
}
