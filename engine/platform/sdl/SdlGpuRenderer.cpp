#include "engine/platform/sdl/SdlGpuRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/scene/Texture2D.h"

namespace engine {

SdlGpuRenderer::SdlGpuRenderer(SDL_Renderer* renderer, Size designSize, ScaleMode mode)
    : renderer_(renderer), designSize_(designSize), mode_(mode) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    beginFrame();
}

SdlGpuRenderer::~SdlGpuRenderer() {
    SDL_DestroyRenderer(renderer_);
}

void SdlGpuRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& out = scratch_[static_cast<std::size_t>(i)];
        out.position = {v.position.x * scaleX_, (designSize_.height - v.position.y) * scaleY_};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.texCoord.x, v.texCoord.y};
    }
    auto* native = texture ? static_cast<SDL_Texture*>(texture->nativeHandle()) : nullptr;
    if (texture && !native) return;  // a texture that could not be made on this device
    SDL_RenderGeometry(renderer_, native, scratch_.data(), vertexCount, indices, indices ? indexCount : 0);
    countDrawCall();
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
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void SdlGpuRenderer::beginFrame() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Rect fitted =
        fitDesignToSurface(designSize_, Size(static_cast<float>(width), static_cast<float>(height)), mode_)
            .viewport;
    // Whole pixels, and the scale that fills them exactly.
    const SDL_Rect viewport{
        static_cast<int>(std::lround(fitted.origin.x)), static_cast<int>(std::lround(fitted.origin.y)),
        static_cast<int>(std::lround(fitted.size.width)), static_cast<int>(std::lround(fitted.size.height))};
    SDL_RenderSetViewport(renderer_, &viewport);
    scaleX_ = static_cast<float>(viewport.w) / designSize_.width;
    scaleY_ = static_cast<float>(viewport.h) / designSize_.height;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlGpuRenderer::present() {
    SDL_RenderPresent(renderer_);
}

bool SdlGpuRenderer::readPixels(Image& out) {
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
