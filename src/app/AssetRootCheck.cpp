/*
 * Goes through the built-in manifest and returns the first problem found, as text; an empty string
 * means "no problem" from the smallest helper up to the final result. The manifest text becomes a
 * list of kind and name pairs, and all pictures are read and decoded before the first line is
 * judged. The lines are then checked in manifest order: frames against the names in their sheet,
 * other files by a probe for their kind. Sheet and picture results are remembered, so a file that
 * many lines refer to is loaded once.
 */
#include "app/AssetRootCheck.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "engine/scene/SheetPlist.h"
#include "engine/service/AssetProbe.h"
#include "engine/service/FileUtils.h"
#include "engine/service/RegularFile.h"

namespace {

// For these kinds the manifest name is a frame inside the sheet, not a file. A new sheet has to be
// added here, or lineProblem finds no match for its kind and passes its lines unchecked.
const char* const kSheets[] = {"pc", "back", "chap", "opt", "end"};

bool isSheet(const std::string& kind) {
    for (const char* sheet : kSheets) {
        if (kind == sheet) return true;
    }
    return false;
}

// The file's bytes, or the one-line reason (naming the file) in `problem`.
std::vector<unsigned char> bytesOf(const std::string& file, std::size_t limit, std::string& problem) {
    // `problem` is written only on failure, so callers hand in an empty string and test it
    // afterwards.
    engine::FileUtils::ReadResult read = engine::FileUtils::getInstance()->getFileData(file, limit);
    if (!read.ok) problem = read.error;
    return read.bytes;
}

// An empty reason stays empty, so a probe's result can be wrapped without testing it first. When
// the file cannot be resolved to a full path, the name itself stands in the brackets.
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

struct ManifestLine {
    std::string kind;
    std::string name;
};

// Only the first two words of a line count; the rest is description, so a name cannot contain
// spaces. A line with fewer than two words is left out. The order is kept, because it decides
// which problem is reported first.
std::vector<ManifestLine> manifestLines() {
    std::vector<ManifestLine> lines;
    std::istringstream manifest(kAssetManifest);
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ManifestLine entry;
        if (fields >> entry.kind >> entry.name) lines.push_back(std::move(entry));
    }
    return lines;
}

// "pc" gives "anim/pc.png". PictureCheck stores its result under this exact text and SheetCheck
// asks for it by the same text, so both must build it here.
std::string sheetPicture(const std::string& kind) {
    return "anim/" + kind + ".png";
}

// Every picture the manifest names (the sheets' and the separate images), decoded side by side at
// once: decoding is most of the check's time.
class PictureCheck {
public:
    explicit PictureCheck(const std::vector<ManifestLine>& lines) {
        std::vector<std::string> files;
        for (const ManifestLine& line : lines) {
            const std::string file = isSheet(line.kind) ? sheetPicture(line.kind) : line.name;
            // The kind is tested before emplace, so fonts, sounds and stages never enter the map.
            // The second of forty "pc" lines finds "anim/pc.png" already there and adds nothing.
            if ((isSheet(line.kind) || line.kind == "image") && problems_.emplace(file, std::string()).second)
                files.push_back(file);
        }
        std::vector<std::string> decoded;
        std::vector<std::vector<unsigned char>> pictures;
        for (const std::string& file : files) {
            std::vector<unsigned char> bytes = bytesOf(file, engine::kAssetFileLimit, problems_[file]);
            // A file that cannot be read keeps its read error and is not decoded. `decoded` and
            // `pictures` grow together, so index i means the same file in both, and in `reasons`
            // below.
            if (!problems_[file].empty()) continue;
            decoded.push_back(file);
            pictures.push_back(std::move(bytes));
        }
        const std::vector<std::string> reasons = engine::pictureProblems(pictures);
        for (std::size_t i = 0; i < decoded.size(); ++i)
            problems_[decoded[i]] = named(decoded[i], reasons[i]);
    }
    // The reason the picture is missing or does not decode, empty when it does.
    const std::string& problem(const std::string& file) const { return problems_.at(file); }

private:
    // Keyed by picture path; an empty text marks a good picture. Asking for a path the constructor
    // did not collect makes at() throw.
    std::map<std::string, std::string> problems_;
};

// Loads a sheet when its first frame is asked for and keeps the frame names, so each further frame
// costs only a lookup.
class SheetCheck {
public:
    explicit SheetCheck(const PictureCheck& pictures) : pictures_(pictures) {}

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

    // Reads and parses the plist, then asks for the picture's result, and stores the names last.
    // An entry in frames_ therefore means that the whole sheet loaded; a failed sheet leaves none.
    std::string load(const std::string& kind) {
        const std::string plist = plistOf(kind);
        std::string problem;
        const std::vector<unsigned char> bytes = bytesOf(plist, engine::kAssetFileLimit, problem);
        if (!problem.empty()) return problem;
        engine::SheetRead read = engine::readSheetPlist(bytes);
        if (!read.error.empty()) return named(plist, read.error);
        problem = pictures_.problem(sheetPicture(kind));
        if (!problem.empty()) return problem;
        std::set<std::string>& names = frames_[kind];
        for (const engine::SheetFrame& frame : read.frames) names.insert(frame.name);
        return {};
    }

    // Held by reference, so the PictureCheck has to outlive this object.
    const PictureCheck& pictures_;
    std::map<std::string, std::set<std::string>> frames_;
};

// A kind that matches none of the branches gives an empty reason.
std::string lineProblem(const std::string& kind, const std::string& name, SheetCheck& sheets,
                        const PictureCheck& pictures) {
    if (isSheet(kind)) return sheets.problem(kind, name);
    if (kind == "image") return pictures.problem(name);
    if (kind == "font") return fileProblem(name, engine::kAssetFileLimit, engine::fontProblem);
    if (kind == "sound") return fileProblem(name, engine::kAssetFileLimit, engine::soundProblem);
    std::string problem;
    // A stage file must read within its limit; its records are the loader's to report.
    if (kind == "stage") bytesOf(name, engine::kStageFileLimit, problem);
    return problem;
}

}  // namespace

std::string assetRootProblem() {
    const std::vector<ManifestLine> lines = manifestLines();
    const PictureCheck pictures(lines);
    SheetCheck sheets(pictures);
    for (const ManifestLine& line : lines) {
        std::string problem = lineProblem(line.kind, line.name, sheets, pictures);
        if (!problem.empty()) return problem;
    }
    return {};
}
