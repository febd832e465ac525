/*
 * Puts a real run scene on a headless engine for each test and gives the test ways to step it,
 * touch it and rearrange its world. SetUp builds a fresh engine and points it at a temporary asset
 * root, which is shared by the tests of the process. Starting a run writes the stage text into
 * that root, sets the global stage index and then creates the scene, so the file has to be
 * complete before the scene is made. The remaining helpers work on the run held by the fixture, so
 * a run must be started before they are used.
 */
#include "tests/game/run/RunFixture.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/ScreenRoutes.h"
#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/service/FileUtils.h"
#include "mechanics/RunConstants.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

// One engine per test; the asset root is made once per process.
std::unique_ptr<support::HeadlessEngine> engineForTest;

// The built asset root, with its own txt/ folder for the stages the tests write. Files are hard-linked
// where the file system allows (the engine refuses symbolic links that lead out of the root). Made once
// per process and removed at its end.
class TestAssetRoot {
public:
    TestAssetRoot() {
        std::string pattern = (fs::temp_directory_path() / "parcel-rush-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary asset root");
        path_ = pattern;
        const fs::path built = support::HeadlessEngine::assetRoot();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
            const fs::path relative = fs::relative(entry.path(), built);
            // Hard links share their contents with the built files, so a stage written through one
            // would change the build itself; txt/ therefore starts empty here.
            if (*relative.begin() == "txt") continue;
            const fs::path target = path_ / relative;
            if (entry.is_directory()) {
                fs::create_directories(target);
                continue;
            }
            // The error code keeps a refused link, for example across file systems, from throwing,
            // so the copy can take its place.
            std::error_code linkFailed;
            fs::create_hard_link(entry.path(), target, linkFailed);
            if (linkFailed) fs::copy_file(entry.path(), target);
        }
        fs::create_directories(path_ / "txt");
    }
    ~TestAssetRoot() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& testAssetRoot() {
    // Built on the first call and destroyed at process exit.
    static const TestAssetRoot root;
    return root.path();
}

}  // namespace

void RunFixture::SetUp() {
    engineForTest = std::make_unique<support::HeadlessEngine>(support::HeadlessEngine::Drawing::None);
    engine::FileUtils::getInstance()->setAssetRoot(testAssetRoot());
    routeToGameScreens();
    ASSERT_TRUE(UtilsImage::loadImageByPlist("pc"));
    ASSERT_TRUE(UtilsImage::loadImageByPlist("back"));
}

void RunFixture::TearDown() {
    // The fixture does not own the run, so the pointer is dropped before the engine goes. NOWSTG
    // is a global that outlives both and is put back for the next test.
    run_ = nullptr;
    engineForTest.reset();
    NOWSTG = 0;
}

void RunFixture::startRun(const std::string& stageText, int stageIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "txt/stg%d.txt", stageIndex + 1);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene is created.
    std::ofstream(testAssetRoot() / name, std::ios::binary) << stageText;
    NOWSTG = stageIndex;
    engine::Scene* scene = gameRun::scene();
    engineForTest->runScene(scene);
    if (run_) engineForTest->stepFrames(1);  // the new scene replaces the old one in this frame
    // The cast is unchecked: it relies on the run being the scene's first child.
    run_ = static_cast<gameRun*>(scene->getChildren().front());
}

// Stage numbers count from 1 and indices from 0: stage 20 is passed on as index 19, which startRun
// writes as stg20.txt.
void RunFixture::startBuiltStage(int stageNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "txt/stg%d.txt", stageNumber);
    std::ifstream file(support::HeadlessEngine::assetRoot() / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    startRun(text.str(), stageNumber - 1);
}

void RunFixture::frames(int count) {
    engineForTest->stepFrames(count);
}

void RunFixture::touchBegan(int id, float x, float y) {
    touchAt(engine::TouchPhase::Began, id, x, y, 1);
}

void RunFixture::touchEnded(int id, float x, float y) {
    touchAt(engine::TouchPhase::Ended, id, x, y, 1);
}

void RunFixture::touchAt(engine::TouchPhase phase, int id, float x, float y, int framesFromNow) {
    engineForTest->touch(phase, id, engine::Vec2(x, y), framesFromNow);
}

void RunFixture::startAndStand() {
    startRun();
    // The frame between the two touches makes the press and the lift arrive in separate frames.
    touchBegan(99, 880, 400);
    frames();
    touchEnded(99, 880, 400);
    frames();
    ASSERT_TRUE(run().status.isStart);
    // Past x 20, where playFrame counts, and on the ground.
    for (int i = 0; i < 200 && (run().courier.pcPos.x <= 25.0f || run().courier.isAir != 0); ++i) frames();
    ASSERT_EQ(run().courier.isAir, 0);
    ASSERT_FALSE(run().courier.isJump);
    ASSERT_FALSE(run().courier.pcBox->isHit);
}

// The position is held by the courier, his box record and the physics body, and all three must
// agree. Sprites use 10 pixels per world unit with y measured down from 640, so (30, 20) is drawn
// at (300, 440). The body's velocity is left as it was.
void RunFixture::teleport(float x, float y) {
    gameRun& r = run();
    r.courier.pcPos.Set(x, y);
    r.courier.pcBox->x = x;
    r.courier.pcBox->y = y;
    r.courier.pcBox->body->SetTransform(r.courier.pcPos, 0.0f);
    r.placeCourierSprites(10.0f * x, 640.0f - 10.0f * y);
}

// Takes half extents, as Box2D does, while the record keeps full sizes and its left edge: x 30
// with half width 5 gives width 10 and drawX 25.
objBox* RunFixture::addBox(int type, int kind, float x, float y, float halfWidth, float halfHeight,
                           bool sensor, float angle) {
    auto* record = new objBox();
    record->type = type;
    record->kind = kind;
    record->x = x;
    record->y = y;
    record->width = 2 * halfWidth;
    record->height = 2 * halfHeight;
    record->drawX = x - halfWidth;
    record->isDrawn = true;
    b2BodyDef bodyDef;
    bodyDef.position.Set(x, y);
    bodyDef.angle = angle;
    record->body = run().physics.world->CreateBody(&bodyDef);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.friction = 0.0f;
    fixtureDef.isSensor = sensor;
    fixtureDef.filter.groupIndex = run::kObstacleGroup;
    // Lets code that is handed the fixture find its record.
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(record);
    record->body->CreateFixture(&fixtureDef);
    run().physics.boxes->addObject(record);
    // Gives up the reference from new; the boxes array keeps the record alive for the caller.
    record->release();
    return record;
}
