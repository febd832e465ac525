/*
 * Checks that the files and sheet frames named in the built-in manifest are there and usable, and
 * reports the first problem as one line of text. The manifest is split into kind and name, and the
 * kind picks the check: a sheet frame, a picture header, a font, the start of a sound or a stage
 * file. Picture headers and sheets that read well are remembered for the length of one check,
 * since many lines can name the same sheet. Pictures are decoded in separate steps, working from a
 * list of files. An empty string means no problem throughout.
 */
#include "app/AssetRootCheck.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "engine/scene/SheetPlist.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/AssetProbe.h"
#include "engine/service/FileUtils.h"
#include "engine/service/PictureHeader.h"
#include "engine/service/RegularFile.h"

namespace {

// Each kind is also the base name of its files: "pc" stands for anim/pc.plist and anim/pc.png.
const char* const kSheets[] = {"pc", "back", "chap", "opt", "end"};

bool isSheet(const std::string& kind) {
    for (const char* sheet : kSheets) {
        if (kind == sheet) return true;
    }
    return false;
}

// The file's bytes (the first `count` of them when given), or the one-line reason (naming the file)
// in `problem`.
std::vector<unsigned char> bytesOf(const std::string& file, std::size_t limit, std::string& problem,
                                   std::size_t count = static_cast<std::size_t>(-1)) {
    engine::FileUtils::ReadResult read = engine::FileUtils::getInstance()->getFileData(file, limit, count);
    // problem is written only on failure, so callers must pass it in empty and can test it
    // afterwards.
    if (!read.ok) problem = read.error;
    return std::move(read.bytes);
}

std::string named(const std::string& file, const std::string& reason) {
    // An empty reason stays empty, so the result of a check can be passed straight through without
    // turning a success into a message.
    if (reason.empty()) return {};
    const auto full = engine::FileUtils::getInstance()->fullPathForFilename(file);
    return "'" + file + "' (" + (full ? full->string() : file) + "): " + reason;
}

std::string fontProblem(const std::string& file) {
    engine::FileUtils::OpenResult open = engine::FileUtils::getInstance()->openFile(file);
    // The error from openFile is returned as it is, while the reason from the engine's check gets
    // the file's name added. The open handle is moved into that check.
    if (!open.file) return open.error;
    return named(file, engine::fontProblem(std::move(*open.file)));
}

std::string soundProblem(const std::string& file) {
    std::string problem;
    const std::vector<unsigned char> start =
        bytesOf(file, engine::kAssetFileLimit, problem, engine::kSoundProbeBytes);
    // Only the first kSoundProbeBytes are asked for, so a long sound is not read whole here.
    if (!problem.empty()) return problem;
    return named(file, engine::soundProblem(start));
}

// A stage file must be a regular file within its limit; its records are the loader's to report.
std::string stageProblem(const std::string& file) {
    return engine::FileUtils::getInstance()->openFile(file, engine::kStageFileLimit).error;
}

struct ManifestLine {
    std::string kind;
    std::string name;
};

std::vector<ManifestLine> manifestLines() {
    std::vector<ManifestLine> lines;
    std::istringstream manifest(kAssetManifest);
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ManifestLine entry;
        // The first two words are taken and the description after them is ignored: "image logo.png
        // the title" gives the kind "image" and the name "logo.png". A line with fewer than two
        // words is dropped.
        if (fields >> entry.kind >> entry.name) lines.push_back(std::move(entry));
    }
    return lines;
}

std::string sheetPicture(const std::string& kind) {
    return "anim/" + kind + ".png";
}

// The size each picture's header gives, read once a picture.
class PictureSizes {
public:
    // The reason the picture is missing or its header is refused, empty when it gives a size.
    const std::string& problem(const std::string& file) { return header(file).error; }
    // Failures are remembered as well as sizes, so callers must look at error before they use
    // width and height, which are 0 for a refused picture.
    const engine::PictureHeader& header(const std::string& file) {
        auto known = headers_.find(file);
        if (known != headers_.end()) return known->second;
        std::string problem;
        const std::vector<unsigned char> start =
            bytesOf(file, engine::kAssetFileLimit, problem, engine::kPictureHeaderBytes);
        engine::PictureHeader read =
            problem.empty() ? engine::readPictureHeader(start) : engine::PictureHeader{};
        // A read failure in problem already names the file; a reason from readPictureHeader does
        // not, so it goes through named().
        read.error = problem.empty() ? named(file, read.error) : problem;
        // The returned reference stays valid when more pictures are added, because a std::map does
        // not move its elements.
        return headers_.emplace(file, std::move(read)).first->second;
    }

private:
    std::map<std::string, engine::PictureHeader> headers_;
};

// Reads a sheet when its first frame is asked for and answers later frames of that sheet from the
// stored names. It keeps a reference to the PictureSizes, which must outlive it.
class SheetCheck {
public:
    explicit SheetCheck(PictureSizes& pictures) : pictures_(pictures) {}

    // The reason when the sheet of `kind` does not read or has no frame `frame`.
    std::string problem(const std::string& kind, const std::string& frame) {
        auto sheet = frames_.find(kind);
        if (sheet == frames_.end()) {
            std::string problem = load(kind);
            if (!problem.empty()) return problem;
            // A load without a problem has always added the entry, so this second search finds it.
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
        const engine::PictureHeader& picture = pictures_.header(sheetPicture(kind));
        // This must come before the frame check, which would otherwise compare the frames with a
        // picture of 0 x 0.
        if (!picture.error.empty()) return picture.error;
        problem = engine::frameOutsideTexture(read.frames, picture.width, picture.height);
        if (!problem.empty()) return named(plist, problem + " " + sheetPicture(kind));
        // Names are stored only after the checks have passed, so a sheet in frames_ is a usable
        // one. The entry is made even for a sheet without frames, which problem() relies on.
        std::set<std::string>& names = frames_[kind];
        for (const engine::SheetFrame& frame : read.frames) names.insert(frame.name);
        return {};
    }

    PictureSizes& pictures_;
    std::map<std::string, std::set<std::string>> frames_;
};

std::string lineProblem(const ManifestLine& line, SheetCheck& sheets, PictureSizes& pictures) {
    if (isSheet(line.kind)) return sheets.problem(line.kind, line.name);
    if (line.kind == "image") return pictures.problem(line.name);
    if (line.kind == "font") return fontProblem(line.name);
    if (line.kind == "sound") return soundProblem(line.name);
    if (line.kind == "stage") return stageProblem(line.name);
    // A kind that matches none of the above is passed over without a problem.
    return {};
}

}  // namespace

std::string assetRootProblem() {
    PictureSizes pictures;
    // Both share one PictureSizes, so a picture that is used by a sheet and also listed as an
    // image has its header read once.
    SheetCheck sheets(pictures);
    for (const ManifestLine& line : manifestLines()) {
        std::string problem = lineProblem(line, sheets, pictures);
        if (!problem.empty()) return problem;
    }
    return {};
}

std::vector<std::string> manifestPictures() {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const ManifestLine& line : manifestLines()) {
        const std::string file = isSheet(line.kind) ? sheetPicture(line.kind) : line.name;
        // The kind is tested before the insert, so fonts, sounds and stages do not enter seen.
        // Fifty frames of "pc" give anim/pc.png once, at the place of its first mention.
        if ((isSheet(line.kind) || line.kind == "image") && seen.insert(file).second) files.push_back(file);
    }
    return files;
}

std::string texturesProblem(const std::vector<std::string>& pictures) {
    // reasons[i] belongs to pictures[i]. A reason that already starts with the quoted file name is
    // returned as it is, so that the name does not appear twice.
    const std::vector<std::string> reasons = engine::TextureCache::getInstance()->addImages(pictures);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (reasons[i].empty()) continue;
        // A file that cannot be read is named already.
        return reasons[i].rfind("'" + pictures[i] + "'", 0) == 0 ? reasons[i]
                                                                 : named(pictures[i], reasons[i]);
    }
    return {};
}

// files_ must be declared before outcomes_ in the class: members are initialised in that order,
// and the copy has to be made before pictures is moved from.
PictureDecodingCheck::PictureDecodingCheck(std::vector<std::string> pictures)
    : files_(pictures), outcomes_(engine::pictureProblemsInBackground(std::move(pictures))) {}

std::string PictureDecodingCheck::problem() {
    // get() waits for the background work and empties the future, so the outcome is reported once
    // and a later call returns an empty string.
    if (!outcomes_.valid()) return {};
    const std::vector<engine::PictureProblem> outcomes = outcomes_.get();
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // The unread reason is returned as it stands, while the undecoded one gets its file's name
        // from the same position in files_.
        if (!outcomes[i].unread.empty()) return outcomes[i].unread;
        if (!outcomes[i].undecoded.empty()) return named(files_[i], outcomes[i].undecoded);
    }
    return {};
}
