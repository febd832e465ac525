/*
 * Writes a shared stage file, or opens one, and in both cases lets a stage through only after its
 * own solution has been replayed to the finish. Writing goes from the stage and solution files to
 * the shared text, back through the reader, then to the proof, and touches the output file last.
 * Opening reduces a file to its text and then takes the same path as a link. Failures come back as
 * a status with a line on stderr when writing, and as an error string when opening.
 */
#include "replay/SharedStageCommands.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "app/SharedStageRead.h"
#include "data/SharePage.h"
#include "data/SharedStage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitRefused = 1;
constexpr int kExitBadInput = 2;
// A .prstage file holds its data and a few characters more ("stage=", a line end).
constexpr std::size_t kSharedFileLimit = SharedStage::kMaxDataLength + 64;

int refuse(int status, const std::string& message) {
    std::fprintf(stderr, "parcel-rush: %s\n", message.c_str());
    return status;
}

// "oversized: larger than the limit of …" for a file too large, else the reader's reason.
std::string fileRefusal(const std::string& reason) {
    // An empty reason stands for a file that could not be opened. The rfind from position 0
    // matches only a prefix, so the words "larger than" further along a reason do not turn it into
    // "oversized".
    if (reason.empty()) return "cannot be opened";
    return reason.rfind("larger than", 0) == 0 ? "oversized: " + reason : reason;
}

// Reading a stage autoreleases the loader's records; outside a game's frames nothing else drains them.
struct AutoreleasedAtEnd {
    ~AutoreleasedAtEnd() { engine::AutoreleasePool::instance().drain(); }
};

bool isRegularFile(const std::string& name) {
    // The error_code overload reports a failed lookup as false instead of throwing, so text that
    // is no usable path, such as a long link, simply counts as not a file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(name, ignored);
}

}  // namespace

int makeSharedStageFile(const CommandLine& options) {
    // Declared before the other locals and therefore destroyed after them: the pool drains on
    // every return path, once the opening and the proof are gone.
    const AutoreleasedAtEnd drained;
    const engine::RegularFileRead stageFile =
        engine::readRegularFile(options.makeSharedStage, engine::kStageFileLimit);
    if (!stageFile.ok()) {
        return refuse(kExitBadInput, options.makeSharedStage + ": " +
                                         (stageFile.reason.empty() ? "cannot be opened" : stageFile.reason));
    }
    const SolutionFileResult solution = loadSolution(options.makeSharedSolution);
    if (!solution.solution) return refuse(kExitBadInput, solution.error);
    const std::vector<unsigned char> text(stageFile.bytes.begin(), stageFile.bytes.end());
    const SharedStage shared =
        makeSharedStage(text, *solution.solution, options.sharedTitle, options.sharedAuthor);
    // The file is read back as any opener reads it, so that what is written is what opens.
    const SharedStageOpening opening = readSharedStage(sharedFileText(shared));
    if (!opening.opened) return refuse(kExitRefused, options.makeSharedStage + ": refused: " + opening.error);
    // The proof runs on the stage and solution that came out of the read-back, not on the ones
    // loaded from disk.
    const StageProof proof =
        proveGivenStage(options.assetsDir, opening.opened->stage, opening.opened->solution);
    if (!proof.proven()) {
        return refuse(kExitRefused, options.makeSharedStage + ": refused: " + proof.describe() + " (" +
                                        options.makeSharedSolution + ")");
    }
    std::string reason;
    // Nothing before this point writes to the output path, so a refused stage leaves an existing
    // file there as it was.
    if (!engine::replaceAtomically(options.sharedOut, sharedFileText(shared), reason,
                                   engine::FileAccess::ReadableByAll)) {
        return refuse(kExitBadInput, options.sharedOut + ": " + reason);
    }
    const std::string link = sharedLink(sharePageAddress(), shared);
    std::printf("%s: %s\nlink (%zu characters): %s\n", options.sharedOut.c_str(), proof.describe().c_str(),
                link.size(), link.c_str());
    return kExitWritten;
}

ProvenSharedStage proveSharedStage(const std::filesystem::path& assets, const std::string& fileOrLink) {
    if (!isRegularFile(fileOrLink)) return proveSharedLink(assets, fileOrLink);
    const engine::RegularFileRead file = engine::readRegularFile(fileOrLink, kSharedFileLimit);
    if (!file.ok()) {
        ProvenSharedStage refused;
        refused.error = fileOrLink + ": refused: " + fileRefusal(file.reason);
        return refused;
    }
    // The file's text goes on as if it were a link, while its name is kept for the refusal
    // message.
    return proveSharedLink(assets, file.bytes, fileOrLink);
}

ProvenSharedStage proveSharedLink(const std::filesystem::path& assets, const std::string& link,
                                  const std::string& opened) {
    const AutoreleasedAtEnd drained;
    ProvenSharedStage proven;
    const SharedStageOpening opening = readSharedStage(link);
    if (!opening.opened) {
        proven.error = opened + ": refused: " + opening.error;
        return proven;
    }
    // Stored before it is tested, so a caller also gets the outcome of a replay that failed. When
    // the opening fails, the proof keeps its defaults, and Running does not count as proven.
    proven.proof = proveGivenStage(assets, opening.opened->stage, opening.opened->solution);
    if (!proven.proof.proven()) {
        proven.error = opened + ": refused: " + proven.proof.describe();
        return proven;
    }
    // Set only past both refusals, which makes a filled stage the sign of success.
    proven.stage = opening.opened->stage;
    return proven;
}
