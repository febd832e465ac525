/*
 * Turns what the running scene draws into lists of upright rectangle copies, one list a frame, and
 * times SDL drawing those lists again. The scene visits a Recorder, which appends to the newest
 * list and adds the quads it skips to a count shared by the whole object. The replay only reads
 * the lists. They hold borrowed texture pointers and the renderer is looked up from an open
 * window, so the replay has to come before the engine shuts down.
 */
#include "PlainSdlFrames.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/platform/Director.h"
#include "engine/platform/TiledBox.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"

namespace {

constexpr float kDesignHeight = 640.0f;

// The game's SDL renderer: the one of the window its headless view opened.
SDL_Renderer* gameRenderer() {
    // SDL numbers windows upward from 1 and gives null for an id not in use, so gaps are passed
    // over; with no renderer among the first 16 ids the result is null.
    constexpr Uint32 kFirstWindows = 16;
    for (Uint32 id = 1; id <= kFirstWindows; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr) return renderer;
    }
    return nullptr;
}

}  // namespace

void PlainSdlFrames::Recorder::drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices,
                                             int /*vertexCount*/, const int* indices, int indexCount) {
    if (!indices) return;
    constexpr int kQuadIndices = 6;
    // Six indices make one quad, and a shorter remainder is dropped: 15 indices give two quads.
    for (int i = 0; i + kQuadIndices <= indexCount; i += kQuadIndices) {
        engine::Vec2 corners[kQuadIndices];
        for (int c = 0; c < kQuadIndices; ++c) {
            const engine::Vec2 p = vertices[indices[i + c]].position;
            // The scene's y grows upward and SDL's downward, so a corner at y 600 lands at 40.
            corners[c] = {p.x, kDesignHeight - p.y};
        }
        engine::Rect box;
        if (!engine::trianglesTileBox(corners, box)) {
            ++turned_;
            continue;
        }
        Copy copy;
        copy.x = box.origin.x;
        copy.y = box.origin.y;
        copy.w = box.size.width;
        copy.h = box.size.height;
        // An SDL copy takes a single colour, so the first corner's stands for the whole quad.
        copy.color = vertices[indices[i]].color;
        if (texture) {
            copy.texture = static_cast<SDL_Texture*>(texture->nativeHandle());
            // Texture coordinates at the box's left / top and right / bottom.
            float left = 0, right = 0, top = 0, bottom = 0;
            for (int c = 0; c < kQuadIndices; ++c) {
                const engine::Vec2 uv = vertices[indices[i + c]].texCoord;
                (corners[c].x == box.getMinX() ? left : right) = uv.x * texture->getContentSize().width;
                (corners[c].y == box.getMinY() ? top : bottom) = uv.y * texture->getContentSize().height;
            }
            // A mirrored quad has its larger coordinate on the left or top: left 150 and right 100
            // give flipX, sourceX 100 and sourceW 50, as SDL needs a positive size.
            copy.flipX = left > right;
            copy.flipY = top > bottom;
            copy.sourceX = std::fmin(left, right);
            copy.sourceY = std::fmin(top, bottom);
            copy.sourceW = std::fabs(right - left);
            copy.sourceH = std::fabs(bottom - top);
        }
        out_.push_back(copy);
    }
}

void PlainSdlFrames::record() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The list must exist first, because the recorder keeps a reference to it; a later
    // emplace_back may move it, so each recorder serves one visit.
    frames_.emplace_back();
    Recorder recorder(frames_.back(), turned_);
    scene->visit(recorder, engine::AffineTransform::identity());
}

long PlainSdlFrames::copiesPerFrame() const {
    long copies = 0;
    for (const std::vector<Copy>& frame : frames_) copies += static_cast<long>(frame.size());
    // Whole-number division rounds down: 10 copies over 3 frames give 3.
    return frames_.empty() ? 0 : copies / frames();
}

FrameStats PlainSdlFrames::replay(int rounds) const {
    FrameStats stats;
    SDL_Renderer* renderer = gameRenderer();
    if (!renderer) return stats;
    SDL_RenderSetViewport(renderer, nullptr);
    Uint32 pixel = 0;
    const SDL_Rect probe{0, 0, 1, 1};
    for (int round = 0; round < rounds; ++round) {
        for (const std::vector<Copy>& frame : frames_) {
            stats.begin();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            // Colour quads change the draw colour, so black is set again before each clear.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const Copy& copy : frame) {
                const SDL_FRect target{copy.x, copy.y, copy.w, copy.h};
                if (!copy.texture) {
                    SDL_SetRenderDrawColor(renderer, copy.color.r, copy.color.g, copy.color.b, copy.color.a);
                    SDL_RenderFillRectF(renderer, &target);
                    continue;
                }
                const SDL_Rect source{
                    static_cast<int>(std::lround(copy.sourceX)), static_cast<int>(std::lround(copy.sourceY)),
                    static_cast<int>(std::lround(copy.sourceW)), static_cast<int>(std::lround(copy.sourceH))};
                SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
                SDL_SetTextureColorMod(copy.texture, copy.color.r, copy.color.g, copy.color.b);
                SDL_SetTextureAlphaMod(copy.texture, copy.color.a);
                const int flip =
                    (copy.flipX ? SDL_FLIP_HORIZONTAL : 0) | (copy.flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer, copy.texture, &source, &target, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
            SDL_RenderPresent(renderer);
            // Reading a pixel back makes SDL finish the queued drawing, so the measured time
            // includes it; 4 is the byte length of the one-pixel row.
            SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            stats.end();
        }
    }
    // The textures belong to the game, so their tint and alpha go back to neutral.
    for (const std::vector<Copy>& frame : frames_) {
        for (const Copy& copy : frame) {
            if (!copy.texture) continue;
            SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(copy.texture, 255);
        }
    }
    return stats;
}
