#include "engine/platform/sdl/SdlGpuRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

// The device's own wait for its queue, on the renderers that draw through GL (desktop or ES).
using FinishFunction = void (*)();
FinishFunction glFinishOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    return reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
}

}  // namespace

SdlGpuRenderer::SdlGpuRenderer(SDL_Renderer* renderer, Size designSize, ScaleMode mode)
    : renderer_(renderer), designSize_(designSize), mode_(mode), glFinish_(glFinishOf(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    beginFrame();
}

SdlGpuRenderer::~SdlGpuRenderer() {
    SDL_DestroyRenderer(renderer_);
}

void SdlGpuRenderer::toOutput(const Vertex* vertices, int vertexCount) {
    output_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vertex& pixel = output_[static_cast<std::size_t>(i)];
        pixel = v;
        pixel.position = {v.position.x * scaleX_, (designSize_.height - v.position.y) * scaleY_};
    }
}

namespace {

SDL_Vertex forSdl(const Vertex& v) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.texCoord.x, v.texCoord.y};
    return out;
}

}  // namespace

void SdlGpuRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    auto* native = texture ? static_cast<SDL_Texture*>(texture->nativeHandle()) : nullptr;
    if (texture && !native) return;  // a texture that could not be made on this device
    toOutput(vertices, vertexCount);
    if (!drawShortcuts()) {
        flush();
        clearIfPending();
        setState(native, true, true);
        scratch_.resize(output_.size());
        std::transform(output_.begin(), output_.end(), scratch_.begin(), forSdl);
        SDL_RenderGeometry(renderer_, native, scratch_.data(), vertexCount, indices,
                           indices ? indexCount : 0);
        countDrawCall();
        return;
    }
    runs_.split(output_.data(), vertexCount, indices, indexCount,
                texture ? texture->getContentSize() : Size(), texture ? &texture->opacity() : nullptr);
    queue(native);
}

void SdlGpuRenderer::queue(SDL_Texture* texture) {
    if (runs_.runs().empty()) return;
    const int firstVertex = static_cast<int>(frameVertices_.size());
    frameVertices_.insert(frameVertices_.end(), output_.begin(), output_.end());
    for (const DrawRun& run : runs_.runs()) {
        QueuedRun queued{texture, run, firstVertex, static_cast<int>(output_.size())};
        queued.run.firstIndex = static_cast<int>(frameIndices_.size());
        const int* first = runs_.indices().data() + run.firstIndex;
        for (const int* index = first; index != first + run.indexCount; ++index)
            frameIndices_.push_back(firstVertex + *index);
        frame_.push_back(queued);
    }
    frameOpaque_.insert(frameOpaque_.end(), runs_.opaque().begin(), runs_.opaque().end());
}

void SdlGpuRenderer::sendFrame() {
    if (frame_.empty()) return;
    hidden_.find(frameVertices_.data(), frameIndices_.data(), frameOpaque_, viewportWidth_, viewportHeight_);
    const bool noBars = coverSize_.width > 0 && coverSize_.height > 0;
    if (noBars && hidden_.coversOutput()) clearPending_ = false;
    clearIfPending();
    const bool skip = hiddenDrawsSkipped();
    for (const QueuedRun& queued : frame_) hold(queued, skip);
    if (skip) countHiddenTriangles(hidden_.hiddenCount());
    frame_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    frameOpaque_.clear();
}

void SdlGpuRenderer::hold(const QueuedRun& queued, bool skipHidden) {
    const DrawRun& run = queued.run;
    const int firstTriangle = run.firstIndex / 3, endTriangle = firstTriangle + run.indexCount / 3;
    int shown = 0;
    for (int t = firstTriangle; t < endTriangle; ++t) shown += skipHidden && hidden_.hidden(t) ? 0 : 1;
    if (shown == 0) return;
    const bool sameState = held_.blended == run.blended && held_.linear == run.linear;
    const bool fitsHeldState = !run.large && (held_.blended || !run.blended) && (held_.linear || !run.linear);
    // Small draws go together in the state they need together.
    const bool bothSmall = !run.large && !held_.large;
    if (!held_.any || held_.texture != queued.texture || !(sameState || fitsHeldState || bothSmall)) {
        sendHeld();
        held_.any = true;
        held_.texture = queued.texture;
        held_.blended = run.blended;
        held_.linear = run.linear;
        held_.large = run.large;
    }
    held_.blended = held_.blended || run.blended;
    held_.linear = held_.linear || run.linear;
    held_.large = held_.large || run.large;
    const int base = static_cast<int>(held_.vertices.size()) - queued.firstVertex;
    const auto firstVertex = frameVertices_.begin() + queued.firstVertex;
    std::transform(firstVertex, firstVertex + queued.vertexCount, std::back_inserter(held_.vertices), forSdl);
    for (int t = firstTriangle; t < endTriangle; ++t) {
        if (skipHidden && hidden_.hidden(t)) continue;
        for (int corner = 0; corner < 3; ++corner)
            held_.indices.push_back(base + frameIndices_[3 * t + corner]);
    }
}

void SdlGpuRenderer::flush() {
    sendFrame();
    sendHeld();
}

void SdlGpuRenderer::sendHeld() {
    if (!held_.any) return;
    setState(held_.texture, held_.blended, held_.linear);
    SDL_RenderGeometry(renderer_, held_.texture, held_.vertices.data(),
                       static_cast<int>(held_.vertices.size()), held_.indices.data(),
                       static_cast<int>(held_.indices.size()));
    countDrawCall();
    held_.any = false;
    held_.vertices.clear();
    held_.indices.clear();
}

void SdlGpuRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Blending is taken with each queued draw; the sampling filter is the texture's own state, so the
// draws already queued with the texture go first.
void SdlGpuRenderer::setState(SDL_Texture* texture, bool blended, bool linear) {
    const SDL_BlendMode blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_ScaleMode wanted = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
}

void* SdlGpuRenderer::createTexture(const unsigned char* rgba, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log("Renderer: cannot make a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SdlGpuRenderer::destroyTexture(void* handle) {
    const bool queued = std::any_of(frame_.begin(), frame_.end(),
                                    [handle](const QueuedRun& run) { return run.texture == handle; });
    if (queued || held_.texture == handle) flush();
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void SdlGpuRenderer::beginFrame() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Size output(static_cast<float>(width), static_cast<float>(height));
    const Rect fitted = fitDesignToSurface(designSize_, output, mode_).viewport;
    // Whole pixels, and the scale that fills them exactly.
    const SDL_Rect viewport{
        static_cast<int>(std::lround(fitted.origin.x)), static_cast<int>(std::lround(fitted.origin.y)),
        static_cast<int>(std::lround(fitted.size.width)), static_cast<int>(std::lround(fitted.size.height))};
    SDL_RenderSetViewport(renderer_, &viewport);
    viewportWidth_ = viewport.w;
    viewportHeight_ = viewport.h;
    scaleX_ = static_cast<float>(viewport.w) / designSize_.width;
    scaleY_ = static_cast<float>(viewport.h) / designSize_.height;
    // A picture can stand for the clear only where the viewport is the whole output (no bars).
    const bool noBars = viewport.x == 0 && viewport.y == 0 && viewport.w == width && viewport.h == height;
    coverSize_ = noBars ? output : Size();
    clearPending_ = true;
}

void SdlGpuRenderer::present() {
    flush();
    clearIfPending();
    SDL_RenderPresent(renderer_);
}

void SdlGpuRenderer::finish() {
    flush();
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

bool SdlGpuRenderer::readPixels(Image& out) {
    flush();
    clearIfPending();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // The whole output, bars included: SDL reads only the viewport otherwise.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4);
    SDL_RenderSetViewport(renderer_, &viewport);
    if (read != 0) {
        log("Renderer: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // The screen is opaque, whatever alpha the device's framebuffer keeps.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

std::string SdlGpuRenderer::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

}  // namespace engine
