// bench-batch: draws 450 rotated sprites of one sheet headless, as one SpriteBatchNode, as 450 separate
// sprites (which the renderer joins), and as 450 SDL_RenderCopyEx calls straight to SDL's renderer,
// with the GL renderer and with the software renderer. Every frame is waited for until the device
// has drawn it; it prints the wall time per frame (median, 99th percentile, worst), the process's
// CPU time and the draw calls per frame of each. The sheet is the game's "anim/pc.plist" when the
// asset root has it, otherwise one the benchmark makes in memory.
//
//   bench-batch [--assets DIR] [--frames N] [--warmup N]

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameStats.h"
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
// Integer division: 512 / 48 is 10, so the sheet holds 10 x 10 pictures and a strip of 32 pixels
// at two edges stays unused.
constexpr int kMadeFramesPerRow = kMadeSheetSide / kMadeFrameSide;

// Holds the defaults for whatever the command line leaves out; the warm-up frames are drawn but
// not timed.
struct Options {
    std::string assets = PR_DEFAULT_ASSET_ROOT;
    int frames = 300;
    int warmup = 60;
};

// Frame times add up over the whole stretch, while drawCalls is the count for a single frame.
struct Figures {
    FrameStats frames;
    int drawCalls = 0;
};

// Where each sprite stands and how it turns, the same for every way of drawing them.
engine::Vec2 spritePosition(int i) {
    // Multiples of 37 and 53 wrapped at 960 x 640 scatter the sprites without random numbers, so
    // runs are comparable. Sprite 26 has x = 962 % 960 = 2 and y = 1378 % 640 = 98.
    return {static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 640)};
}
// In degrees; sprites 360 to 449 repeat the angles 0 to 89.
float spriteRotation(int i) {
    return static_cast<float>(i % 360);
}

// Accepts a whole decimal number from 1 to 1000000 and leaves `out` as it was otherwise. An empty
// text fails on its first character and "12x" on what strtol() left unread. A number too large for
// long comes back clamped to the limits of long, so the range check refuses it too.
bool parseCount(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

// Options come in pairs of name and value. The count branches have empty bodies because
// parseCount() has already stored the number as part of the condition. An option at the end
// without a value finds `value` null, matches no branch and is reported as an error.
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
        // Steps over the value; the loop's own increment then moves on to the next option.
        ++i;
    }
    return true;
}

// The frames the sprites cycle through, all of one texture.
std::vector<engine::RefPtr<engine::SpriteFrame>> sheetFrames(bool& realSheet) {
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The existence check comes first, so the cache is asked to load the sheet only when its plist
    // is there.
    realSheet = engine::FileUtils::getInstance()->isFileExist(kSheetPlist) &&
                cache->addSpriteFramesWithFile(kSheetPlist, kSheetTexture);
    if (realSheet) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kSheetTexture);
        for (const char* name : {"ani_pc_run_0.png", "img_box0.png", "img_pc_ef0_0.png", "img_obj_48.png",
                                 "img_obj_96.png", "img_ground1_6.png", "img_kick_particle.png"}) {
            if (!cache->hasFrame(name)) continue;
            engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            // Frames of another texture are left out: the batch is made for the first frame's
            // texture, and the SDL comparison copies every sprite from one surface.
            if (frame->getTexture() == texture) frames.emplace_back(frame);
        }
        if (!frames.empty()) return frames;
    }
    std::vector<unsigned char> pixels(kMadeSheetSide * kMadeSheetSide * 4);
    // Four bytes a pixel: red, green, blue, alpha. Red and green wrap at 256, so pixel 37 has red
    // 259 - 256 = 3 and row 300 has green 44. Every pixel is opaque.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::size_t pixel = i / 4;
        pixels[i] = static_cast<unsigned char>(pixel * 7);
        pixels[i + 1] = static_cast<unsigned char>(pixel / kMadeSheetSide);
        pixels[i + 2] = 160;
        pixels[i + 3] = 255;
    }
    engine::Texture2D* texture =
        engine::Texture2D::createWithPixels(pixels.data(), kMadeSheetSide, kMadeSheetSide);
    // Goes row by row: picture 23 is in column 3 of row 2, so its corner is at (144, 96).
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
    // The scene itself takes the sprites unless a batch is put in between; the rest of the
    // function is the same for both ways.
    engine::Node* parent = scene;
    if (batched) {
        parent = engine::SpriteBatchNode::createWithTexture(frames[0]->getTexture(), kSprites);
        scene->addChild(parent);
    }
    for (int i = 0; i < kSprites; ++i) {
        // Cycles through the frames, so there must be at least one; with 100 of them sprite 123
        // shows frame 23.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[i % frames.size()].get());
        sprite->setPosition(spritePosition(i));
        sprite->setRotation(spriteRotation(i));
        parent->addChild(sprite);
    }
    return scene;
}

// Shows the scene, draws the warm-up frames untimed, then times each of the measured ones. Only
// the first call for the process finds no running scene and has to start the director with one.
Figures measure(engine::Scene* scene, const Options& options) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    for (int i = 0; i < options.warmup; ++i) director->stepFrame();
    Figures figures;
    for (int i = 0; i < options.frames; ++i) {
        figures.frames.begin();
        director->stepFrame();  // the headless view waits for the device at the end of each frame
        figures.frames.end();
    }
    // Nothing here changes the scene between frames, so the last frame's count stands for them
    // all.
    figures.drawCalls = director->getDrawCallsLastFrame();
    return figures;
}

// SDL's own way: one SDL_RenderCopyEx a sprite, on a renderer of its own, each frame read back by
// one pixel so that it is waited for as the engine's frames are.
Figures measureRenderCopyEx(bool software, const std::vector<SDL_Rect>& sources, SDL_Surface* sheet,
                            const Options& options) {
    Figures figures;
    SDL_Window* window =
        SDL_CreateWindow("bench-batch", 0, 0, 960, 640, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // Each step is tried only if the one before it worked, so the single check of `texture` below
    // covers window, renderer and texture.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
               : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, sheet) : nullptr;
    // Without a texture the figures stay empty; the caller still prints its line, with 0 draw
    // calls and zero times.
    if (!texture) {
        std::fprintf(stderr, "bench-batch: no SDL renderer for the comparison: %s\n", SDL_GetError());
    } else {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        Uint32 pixel = 0;
        const SDL_Rect probe{0, 0, 1, 1};
        // One loop for both stretches: with 60 warm-up and 300 measured frames, 0 to 59 run
        // untimed and 60 to 359 are timed.
        for (int frame = 0; frame < options.warmup + options.frames; ++frame) {
            if (frame >= options.warmup) figures.frames.begin();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < kSprites; ++i) {
                const SDL_Rect& source = sources[i % sources.size()];
                const engine::Vec2 at = spritePosition(i);
                // spritePosition() gives the sprite's centre with y pointing up, SDL wants the top
                // left corner with y pointing down. A 48 x 48 picture at (37, 53) goes to x = 37 -
                // 24 = 13 and y = 640 - 53 - 24 = 563.
                const SDL_FRect target{at.x - source.w / 2.0f, 640.0f - at.y - source.h / 2.0f,
                                       static_cast<float>(source.w), static_cast<float>(source.h)};
                // The null centre makes SDL turn the sprite about the middle of its target, which
                // fits the positions taken as centres.
                SDL_RenderCopyExF(renderer, texture, &source, &target, spriteRotation(i), nullptr,
                                  SDL_FLIP_NONE);
            }
            SDL_RenderPresent(renderer);
            // The pixel's value is not used; the read has to come before end() so that the wait
            // counts as part of the frame.
            SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            if (frame >= options.warmup) figures.frames.end();
        }
        // The number of calls made above, not what SDL passes on to the driver after any joining
        // of its own.
        figures.drawCalls = kSprites;
        // Texture, renderer, window: the reverse of their creation, since destroying a renderer
        // also frees its textures.
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    return figures;
}

// The fixed column widths keep the lines of all renderers and ways of drawing aligned.
void printFigures(const char* renderer, const char* how, bool realSheet, const Figures& figures) {
    std::printf("%-9s %-18s %-10s %5d draw calls/frame; %s\n", renderer, how,
                realSheet ? "anim/pc" : "made sheet", figures.drawCalls, figures.frames.summary().c_str());
}

// The sprites' rectangles in the sheet and the sheet's pixels, for drawing them without the engine.
SDL_Surface* sheetSurface(const std::vector<engine::RefPtr<engine::SpriteFrame>>& frames,
                          std::vector<SDL_Rect>& sources) {
    // One texture stands for all frames, which sheetFrames() sees to; `frames` must not be empty.
    engine::Texture2D* texture = frames[0]->getTexture();
    for (const auto& frame : frames) {
        const engine::Rect r = frame->getRect();
        sources.push_back({static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                           static_cast<int>(r.size.width), static_cast<int>(r.size.height)});
    }
    // A texture that still holds its pixels, such as a made sheet, is copied; otherwise the
    // sheet's file is read again from the asset root. The caller owns the surface either way.
    if (!texture->pixels().empty()) {
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(
            0, texture->getPixelsWide(), texture->getPixelsHigh(), 32, SDL_PIXELFORMAT_RGBA32);
        // A single copy works because the rows have no padding: 512 pixels of 4 bytes are 2048
        // bytes a row on both sides.
        std::memcpy(made->pixels, texture->pixels().data(), texture->pixels().size());
        return made;
    }
    const std::string path =
        (std::filesystem::path(engine::FileUtils::getInstance()->getAssetRoot()) / kSheetTexture).string();
    return IMG_Load(path.c_str());
}

// Runs the two engine measurements, takes the engine's view down, then runs the SDL one with the
// same sheet. False only when the offscreen view cannot be opened; a missing SDL comparison does
// not count as a failure.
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
    // The director needs its view before the sheet's textures and the scenes are made.
    engine::Director::getInstance()->setOpenGLView(view);
    bool realSheet = false;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames = sheetFrames(realSheet);
    for (bool batched : {true, false}) {
        printFigures(view->rendererName().c_str(), batched ? "one batch" : "separate sprites", realSheet,
                     measure(buildScene(frames, batched), options));
    }
    // Taken while the engine's textures are still there, because the SDL measurement starts after
    // they are gone.
    std::vector<SDL_Rect> sources;
    SDL_Surface* sheet = sheetSurface(frames, sources);
    // The order matters from here to close(): first the frames held here go, then an empty scene
    // takes the place of the one with the sprites and a frame is stepped with it, then the caches
    // are emptied, and only then is the view detached and closed.
    frames.clear();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine::Director::getInstance()->stepFrame();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Copied, since the view cannot be asked once it is closed.
    const std::string rendererName = view->rendererName();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    engine::GLView::close();
    // SDL counts how often a subsystem is started, so this start is paired with the
    // SDL_QuitSubSystem() below.
    if (sheet && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        printFigures(rendererName.c_str(), "SDL_RenderCopyEx", realSheet,
                     measureRenderCopyEx(software, sources, sheet, options));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (sheet) SDL_FreeSurface(sheet);
    return true;
}

}  // namespace

// Returns 2 for bad options, 1 if either renderer had no view, otherwise 0.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    engine::FileUtils::getInstance()->setAssetRoot(options.assets);
    std::printf("bench-batch: %d sprites, %d frames after %d warm-up frames, 960 x 640 offscreen\n", kSprites,
                options.frames, options.warmup);
    bool ok = benchRenderer(false, options);
    // The call stands before `&& ok` so that the software renderer is measured even when the GL
    // one failed.
    ok = benchRenderer(true, options) && ok;
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::instance().drain();
    return ok ? 0 : 1;
}
