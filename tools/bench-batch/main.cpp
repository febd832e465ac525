// bench-batch: draws 450 sprites of one sheet headless, as one SpriteBatchNode and as 450 separate
// sprites, with the GL renderer and with the software renderer, and prints the time per frame and
// the draw calls per frame of each. The sheet is the game's "anim/pc.plist" when the asset root has
// it, otherwise one the benchmark makes in memory.
//
//   bench-batch [--assets DIR] [--frames N] [--warmup N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/FileUtils.h"

namespace {

constexpr int kSprites = 450;  // the run's courier batch capacity
constexpr const char* kSheetPlist = "anim/pc.plist";
constexpr const char* kSheetTexture = "anim/pc.png";
// The made-up sheet: a grid of square pictures.
constexpr int kMadeSheetSide = 512;  // pixels
constexpr int kMadeFrameSide = 48;   // pixels
constexpr int kMadeFramesPerRow = kMadeSheetSide / kMadeFrameSide;

struct Options {
    std::string assets = PR_DEFAULT_ASSET_ROOT;
    int frames = 300;
    int warmup = 60;
};

struct Figures {
    double msPerFrame = 0;
    int drawCalls = 0;
};

bool parseCount(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--assets" && value) {
            options.assets = value;
        } else if (option == "--frames" && value && parseCount(value, options.frames)) {
        } else if (option == "--warmup" && value && parseCount(value, options.warmup)) {
        } else {
            std::fprintf(stderr, "bench-batch: bad option or value: %s\n", option.c_str());
            return false;
        }
        ++i;
    }
    return true;
}

// The frames the sprites cycle through, all of one texture.
std::vector<engine::RefPtr<engine::SpriteFrame>> sheetFrames(bool& realSheet) {
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    realSheet = engine::FileUtils::getInstance()->isFileExist(kSheetPlist) &&
                cache->addSpriteFramesWithFile(kSheetPlist, kSheetTexture);
    if (realSheet) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kSheetTexture);
        for (const char* name : {"ani_pc_run_0.png", "img_box0.png", "img_pc_ef0_0.png", "img_obj_48.png",
                                 "img_obj_96.png", "img_ground1_6.png", "img_kick_particle.png"}) {
            if (!cache->hasFrame(name)) continue;
            engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            if (frame->getTexture() == texture) frames.emplace_back(frame);
        }
        if (!frames.empty()) return frames;
    }
    std::vector<unsigned char> pixels(kMadeSheetSide * kMadeSheetSide * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::size_t pixel = i / 4;
        pixels[i] = static_cast<unsigned char>(pixel * 7);
        pixels[i + 1] = static_cast<unsigned char>(pixel / kMadeSheetSide);
        pixels[i + 2] = 160;
        pixels[i + 3] = 255;
    }
    engine::Texture2D* texture =
        engine::Texture2D::createWithPixels(pixels.data(), kMadeSheetSide, kMadeSheetSide);
    for (int i = 0; i < kMadeFramesPerRow * kMadeFramesPerRow; ++i) {
        engine::Rect rect((i % kMadeFramesPerRow) * kMadeFrameSide, (i / kMadeFramesPerRow) * kMadeFrameSide,
                          kMadeFrameSide, kMadeFrameSide);
        frames.emplace_back(engine::SpriteFrame::create(texture, rect, engine::Vec2(),
                                                        engine::Size(kMadeFrameSide, kMadeFrameSide)));
    }
    return frames;
}

// 450 sprites spread over the design area, inside one batch or straight in the scene.
engine::Scene* buildScene(const std::vector<engine::RefPtr<engine::SpriteFrame>>& frames, bool batched) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parent = scene;
    if (batched) {
        parent = engine::SpriteBatchNode::createWithTexture(frames[0]->getTexture(), kSprites);
        scene->addChild(parent);
    }
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[i % frames.size()].get());
        sprite->setPosition(static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 640));
        sprite->setRotation(static_cast<float>(i % 360));
        parent->addChild(sprite);
    }
    return scene;
}

Figures measure(engine::Scene* scene, const Options& options) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    for (int i = 0; i < options.warmup; ++i) director->stepFrame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.frames; ++i) director->stepFrame();
    // Reading the picture back waits for the device to finish the queued frames.
    engine::Image drained;
    director->captureFrame(drained);
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return Figures{elapsed.count() / options.frames, director->getDrawCallsLastFrame()};
}

bool benchRenderer(bool software, const Options& options) {
    engine::ViewOptions viewOptions;
    viewOptions.mode = engine::ViewOptions::Mode::Offscreen;
    viewOptions.forceSoftwareRenderer = software;
    engine::GLView* view = engine::GLView::open(viewOptions);
    if (!view) {
        std::fprintf(stderr, "bench-batch: no offscreen view for the %s renderer\n",
                     software ? "software" : "GL");
        return false;
    }
    engine::Director::getInstance()->setOpenGLView(view);
    bool realSheet = false;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames = sheetFrames(realSheet);
    for (bool batched : {true, false}) {
        Figures figures = measure(buildScene(frames, batched), options);
        std::printf("%-9s %-16s %-12s %8.3f ms/frame %6d draw calls/frame\n", view->rendererName().c_str(),
                    batched ? "one batch" : "separate sprites", realSheet ? "anim/pc" : "made sheet",
                    figures.msPerFrame, figures.drawCalls);
    }
    frames.clear();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine::Director::getInstance()->stepFrame();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    engine::GLView::close();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    engine::FileUtils::getInstance()->setAssetRoot(options.assets);
    std::printf("bench-batch: %d sprites, %d frames after %d warm-up frames, 960 x 640 offscreen\n", kSprites,
                options.frames, options.warmup);
    bool ok = benchRenderer(false, options);
    ok = benchRenderer(true, options) && ok;
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::instance().drain();
    return ok ? 0 : 1;
}
