/*
 * Runs stages headless for tests, on a temporary asset root filled from the built assets. The root
 * is made once per process and shared by every harness, so a stage file written by one test stays
 * there until it is overwritten or the process ends. A test writes its stage first and then starts
 * it, which steps frames until the run appears.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/DirectStageStart.h"
#include "app/RunStateDump.h"
#include "app/ScreenRoutes.h"
#include "editor/EditorRoute.h"
#include "engine/platform/Director.h"
#include "engine/service/FileUtils.h"
#include "run/gameRun.h"

namespace support {

namespace {

// Everything of the built asset root but the stage files, which each test writes itself.
constexpr const char* kSharedAssetFolders[] = {"anim", "images", "fonts", "snd", "i18n"};
constexpr int kMaxFramesToEnterRun = 10;

std::filesystem::path makeAssetRoot() {
    // mkdtemp replaces the X's in place, so the string afterwards holds the path of the folder it
    // made.
    std::string pattern = (std::filesystem::temp_directory_path() / "parcel-rush-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("GameHarness: cannot make a temporary asset root");
    std::filesystem::path root = pattern;
    for (const char* folder : kSharedAssetFolders) {
        std::filesystem::path from = HeadlessEngine::assetRoot() / folder;
        if (!std::filesystem::is_directory(from)) {
            throw std::runtime_error("GameHarness: " + from.string() + " is missing; build the assets first");
        }
        std::filesystem::copy(from, root / folder, std::filesystem::copy_options::recursive);
    }
    // The stage folder starts empty, but it must exist because opening an output file creates no
    // folders.
    std::filesystem::create_directories(root / "txt");
    return root;
}

// Removes the copied asset root when the test process ends.
struct AssetRootOwner {
    std::filesystem::path root = makeAssetRoot();
    ~AssetRootOwner() {
        std::error_code ignored;
        // The error code overload reports a failed removal without throwing, which would end the
        // process from a destructor.
        std::filesystem::remove_all(root, ignored);
    }
};

}  // namespace

const std::filesystem::path& GameHarness::assetRoot() {
    // Built on the first call; if that throws, the next call tries again.
    static AssetRootOwner owner;
    return owner.root;
}

GameHarness::GameHarness(HeadlessEngine::Drawing drawing)
    : engine_(std::make_unique<HeadlessEngine>(drawing)) {
    engine::FileUtils::getInstance()->setAssetRoot(assetRoot());
    routeToGameScreens();
    routeToEditor();
}

GameHarness::~GameHarness() = default;

void GameHarness::writeStage(int stageNumber, const std::string& text) {
    std::ofstream file(assetRoot() / "txt" / ("stg" + std::to_string(stageNumber) + ".txt"),
                       std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("GameHarness: cannot write the stage file");
}

gameRun& GameHarness::startStage(int stageNumber) {
    engine_->runScene(directStageScene(stageNumber));
    if (!stepUntil([this] { return run() != nullptr; }, kMaxFramesToEnterRun)) {
        throw std::runtime_error("GameHarness: the run of stage " + std::to_string(stageNumber) +
                                 " did not start");
    }
    return *run();
}

gameRun* GameHarness::run() const {
    // Null while no run is on the running scene, which is what startStage waits on.
    return const_cast<gameRun*>(findRunningRun(engine_->director().getRunningScene()));
}

// Steps before it asks, so one frame passes even if the condition already holds; with maxFrames 0
// it returns false without asking.
bool GameHarness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_->stepFrames(1);
        if (done()) return true;
    }
    return false;
}

}  // namespace support
