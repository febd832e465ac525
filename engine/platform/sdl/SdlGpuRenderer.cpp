/*
 * Draws triangles through an SDL renderer, putting work off so that less of it reaches the device.
 * A draw is turned into viewport pixels, split into runs and queued; a flush looks for hidden
 * triangles and merges neighbouring runs into a held draw, which goes out as geometry, rectangle
 * copies or a prescaled picture. Queued draws keep texture pointers and finished pixel positions,
 * so they are flushed before their texture is destroyed, before pixels are read and before
 * presenting. beginFrame sets the viewport and scale for the draws that follow and leaves the
 * clear pending until something is sent.
 */
#include "engine/platform/sdl/SdlGpuRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/TiledBox.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

// The device's own wait for its queue, on the renderers that draw through GL (desktop or ES).
using FinishFunction = void (*)();
FinishFunction glFinishOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters accepts every SDL driver whose name starts with "opengl", the ES
    // ones included. Other drivers get nullptr, and finish() then skips the device wait.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    return reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// Takes ownership of `renderer`, which the destructor destroys. The driver is asked once here
// whether it is software and whether it has glFinish, as neither changes during the renderer's
// life.
SdlGpuRenderer::SdlGpuRenderer(SDL_Renderer* renderer, Size designSize, ScaleMode mode)
    : renderer_(renderer),
      designSize_(designSize),
      mode_(mode),
      software_(isSoftware(renderer)),
      glFinish_(glFinishOf(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    beginFrame();
}

SdlGpuRenderer::~SdlGpuRenderer() {
    // The prescaled targets belong to this renderer and go first: SDL_DestroyRenderer frees the
    // textures still attached to it, so their pointers would be dead afterwards.
    for (const Prescaled& picture : prescaled_) SDL_DestroyTexture(picture.target);
    SDL_DestroyRenderer(renderer_);
}

// Fills output_ with the vertices in viewport pixels, y downward; colour and texel coordinates
// stay as they are. With a design height of 640 and both scales 2, the design point (10, 630)
// becomes (20, 20). The origin is the viewport's corner, not the surface's, because SDL adds the
// viewport offset itself.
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
        // The direct path: whatever was queued earlier goes out first to keep the painting order,
        // and the clear must come before the first triangle. The draw is then sent at once,
        // blended and linearly filtered.
        flush();
        clearIfPending();
        setState(native, true, true);
        scratch_.resize(output_.size());
        std::transform(output_.begin(), output_.end(), scratch_.begin(), forSdl);
        // With no index list the count must be 0 too; SDL then takes the vertices three by three
        // in order.
        SDL_RenderGeometry(renderer_, native, scratch_.data(), vertexCount, indices,
                           indices ? indexCount : 0);
        countDrawCall();
        return;
    }
    runs_.split(output_.data(), vertexCount, indices, indexCount,
                texture ? texture->getContentSize() : Size(), texture ? &texture->opacity() : nullptr);
    queue(native);
}

// Appends the runs of the latest split to the frame. The runs share one copy of the draw's
// vertices, and their indices are rebased to the frame's vertex array: with 8 vertices already
// queued, index 2 becomes 10.
void SdlGpuRenderer::queue(SDL_Texture* texture) {
    if (runs_.runs().empty()) return;
    const int firstVertex = static_cast<int>(frameVertices_.size());
    frameVertices_.insert(frameVertices_.end(), output_.begin(), output_.end());
    for (const DrawRun& run : runs_.runs()) {
        QueuedRun queued{texture, run, firstVertex, static_cast<int>(output_.size())};
        // Until here firstIndex counted within the split's own index list; from now on it counts
        // within frameIndices_, so firstIndex / 3 is the triangle's number in the whole queue.
        // hold() relies on that to ask about hidden triangles.
        queued.run.firstIndex = static_cast<int>(frameIndices_.size());
        const int* first = runs_.indices().data() + run.firstIndex;
        for (const int* index = first; index != first + run.indexCount; ++index)
            frameIndices_.push_back(firstVertex + *index);
        frame_.push_back(queued);
    }
    frameOpaque_.insert(frameOpaque_.end(), runs_.opaque().begin(), runs_.opaque().end());
}

// Passes the queued runs on to the held draw and empties the queue. The last held draw may still
// be unsent afterwards; flush() sends it too.
void SdlGpuRenderer::sendFrame() {
    if (frame_.empty()) return;
    hidden_.find(frameVertices_.data(), frameIndices_.data(), frameOpaque_, viewportWidth_, viewportHeight_);
    // coverSize_ is empty when the viewport leaves bars. The clear is then still needed to blacken
    // them, even if the pictures cover the whole viewport.
    const bool noBars = coverSize_.width > 0 && coverSize_.height > 0;
    if (noBars && hidden_.coversOutput()) clearPending_ = false;
    // Must come before the loop, since hold() may already send a draw and a later clear would wipe
    // it out.
    clearIfPending();
    const bool skip = hiddenDrawsSkipped();
    for (const QueuedRun& queued : frame_) hold(queued, skip);
    if (skip) countHiddenTriangles(hidden_.hiddenCount());
    frame_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    frameOpaque_.clear();
}

// Adds one run to the held draw, sending the held one first when the two cannot share a texture
// and state. Only the latest held draw can grow, so the painting order is kept.
void SdlGpuRenderer::hold(const QueuedRun& queued, bool skipHidden) {
    const DrawRun& run = queued.run;
    const int firstTriangle = run.firstIndex / 3, endTriangle = firstTriangle + run.indexCount / 3;
    int shown = 0;
    for (int t = firstTriangle; t < endTriangle; ++t) shown += skipHidden && hidden_.hidden(t) ? 0 : 1;
    // A fully hidden run neither ends the held draw nor changes its state, so the runs on either
    // side of it can still be merged.
    if (shown == 0) return;
    const bool sameState = held_.blended == run.blended && held_.linear == run.linear;
    // A small run may join a held draw whose state already does at least as much: an opaque,
    // unfiltered run fits a blended, linear draw. A large run joins only in an identical state, so
    // that a big opaque area does not pay for blending or filtering it does not need.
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
    // The held draw takes the union of both needs. A small opaque run followed by a small blended
    // one goes out blended as a whole.
    held_.blended = held_.blended || run.blended;
    held_.linear = held_.linear || run.linear;
    held_.large = held_.large || run.large;
    // Taken before the vertices are appended. It moves frame indices to held ones: with 12
    // vertices held and a run whose firstVertex is 20, base is -8 and frame index 22 becomes 14,
    // the run's third vertex. Vertices of hidden triangles are copied as well, so that this one
    // offset serves the whole run.
    const int base = static_cast<int>(held_.vertices.size()) - queued.firstVertex;
    const auto firstVertex = frameVertices_.begin() + queued.firstVertex;
    std::transform(firstVertex, firstVertex + queued.vertexCount, std::back_inserter(held_.vertices), forSdl);
    for (int t = firstTriangle; t < endTriangle; ++t) {
        if (skipHidden && hidden_.hidden(t)) continue;
        for (int corner = 0; corner < 3; ++corner)
            held_.indices.push_back(base + frameIndices_[3 * t + corner]);
    }
}

// The order matters: sendFrame() fills the held draw and sendHeld() sends what is left in it.
void SdlGpuRenderer::flush() {
    sendFrame();
    sendHeld();
}

void SdlGpuRenderer::sendHeld() {
    if (!held_.any) return;
    // Set before the choice of path, because the copies and the prescaled picture also draw from
    // the held texture in this state.
    setState(held_.texture, held_.blended, held_.linear);
    if (software_ && held_.texture) {
        sendAsCopies();
    } else if (!sendPrescaled()) {
        SDL_RenderGeometry(renderer_, held_.texture, held_.vertices.data(),
                           static_cast<int>(held_.vertices.size()), held_.indices.data(),
                           static_cast<int>(held_.indices.size()));
    }
    // Counts one call for the held draw, even where sendAsCopies() splits it into several SDL
    // calls.
    countDrawCall();
    held_.any = false;
    held_.vertices.clear();
    held_.indices.clear();
}

namespace {

// One sprite quad as SDL's own copy of a texel rectangle.
struct Copy {
    // In texels, with a positive size; mirroring is carried by `flip`, not by a negative width or
    // height.
    SDL_Rect source;
    SDL_FRect target;
    SDL_RendererFlip flip;
    SDL_Color color;
};

// Whether the two triangles from `corners` (six indices into `vertices`) are such a quad: they tile a
// box, have one colour, and each corner's texel follows from its place in the box alone (no turn, no
// shear), on whole texels.
bool copyOf(const std::vector<SDL_Vertex>& vertices, const int* corners, Size textureSize, Copy& copy) {
    Vec2 positions[6];
    for (int i = 0; i < 6; ++i) {
        const SDL_FPoint p = vertices[static_cast<std::size_t>(corners[i])].position;
        positions[i] = {p.x, p.y};
    }
    Rect box;
    if (!trianglesTileBox(positions, box)) return false;
    const SDL_Vertex& first = vertices[static_cast<std::size_t>(corners[0])];
    SDL_FPoint low{0, 0}, high{0, 0};  // texture coordinates at the box's left/top and right/bottom
    bool lowX = false, lowY = false, highX = false, highY = false;
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(corners[i])];
        const SDL_Color c = v.color, f = first.color;
        if (c.r != f.r || c.g != f.g || c.b != f.b || c.a != f.a) return false;
        // trianglesTileBox() has put each corner exactly on a box edge, so a vertex that is not at
        // the minimum is at the maximum. The first vertex on an edge stores that edge's texture
        // coordinate and later ones must repeat it; a turned or sheared picture fails here.
        float& u = v.position.x == box.getMinX() ? low.x : high.x;
        bool& seenU = v.position.x == box.getMinX() ? lowX : highX;
        float& w = v.position.y == box.getMinY() ? low.y : high.y;
        bool& seenV = v.position.y == box.getMinY() ? lowY : highY;
        if ((seenU && u != v.tex_coord.x) || (seenV && w != v.tex_coord.y)) return false;
        u = v.tex_coord.x;
        w = v.tex_coord.y;
        seenU = seenV = true;
    }
    const float left = std::min(low.x, high.x) * textureSize.width,
                right = std::max(low.x, high.x) * textureSize.width;
    const float top = std::min(low.y, high.y) * textureSize.height,
                bottom = std::max(low.y, high.y) * textureSize.height;
    // Multiplying a texture coordinate by the size can miss the whole texel by a rounding error,
    // hence the small tolerance.
    const auto whole = [](float value) { return std::fabs(value - std::round(value)) < 1e-3f; };
    if (!whole(left) || !whole(right) || !whole(top) || !whole(bottom)) return false;
    copy.source = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                   static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
    copy.target = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    // A coordinate that falls from left to right means a mirrored picture. On a texture 128 wide,
    // 0.5 at the left and 0.25 at the right give texels 32 to 64, so source x 32, width 32 and a
    // horizontal flip.
    copy.flip = static_cast<SDL_RendererFlip>((low.x > high.x ? SDL_FLIP_HORIZONTAL : 0) |
                                              (low.y > high.y ? SDL_FLIP_VERTICAL : 0));
    copy.color = first.color;
    // A quad that samples a single texel line or point has an empty source rectangle and stays a
    // pair of triangles.
    return copy.source.w > 0 && copy.source.h > 0;
}

}  // namespace

// SDL's software renderer copies a rectangle of texels far faster than it fills two triangles: the
// held draw's sprite quads go as copies, everything else as triangles, in the order given.
void SdlGpuRenderer::sendAsCopies() {
    int width = 0, height = 0;
    SDL_QueryTexture(held_.texture, nullptr, nullptr, &width, &height);
    const Size textureSize(static_cast<float>(width), static_cast<float>(height));
    const std::vector<int>& indices = held_.indices;
    std::vector<int>& triangles = copyScratch_;
    triangles.clear();
    // Sends the triangles gathered so far. It runs before each copy, so that a copy never
    // overtakes triangles that were given earlier.
    const auto sendTriangles = [&] {
        if (triangles.empty()) return;
        SDL_RenderGeometry(renderer_, held_.texture, held_.vertices.data(),
                           static_cast<int>(held_.vertices.size()), triangles.data(),
                           static_cast<int>(triangles.size()));
        triangles.clear();
    };
    constexpr int kQuadIndices = 6;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Copy copy;
        // Tries the triangle at i together with the next one. If they are no quad, only the first
        // is put aside and the next pair starts one triangle later, so a quad after a lone
        // triangle is still found.
        if (i + kQuadIndices <= indices.size() && copyOf(held_.vertices, &indices[i], textureSize, copy)) {
            sendTriangles();
            // A copy has no vertex colours, so the quad's single colour goes through the texture's
            // modulation. SDL_RenderGeometry ignores modulation, so triangles sent between copies
            // are not tinted by it.
            SDL_SetTextureColorMod(held_.texture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(held_.texture, copy.color.a);
            SDL_RenderCopyExF(renderer_, held_.texture, &copy.source, &copy.target, 0.0, nullptr, copy.flip);
            // Skips the quad's second triangle; the loop's own step skips the first.
            i += 3;
            continue;
        }
        triangles.insert(triangles.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                         indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    sendTriangles();
    // Modulation stays with the texture, so it goes back to neutral for later users of it.
    SDL_SetTextureColorMod(held_.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(held_.texture, 255);
}

namespace {

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool isWhole(float value) {
    return value == std::round(value);
}

}  // namespace

// A large opaque picture scaled with a linear filter (the sky strip stretched over the screen) reads
// four texels a pixel every frame. Drawn once by the same device, with the same corners, into a
// texture of the viewport's size and then copied one to one without blending, it gives the very same
// pixels for one texel each. Only where its edges lie on whole pixels, so that the copy writes
// exactly the pixels the picture covers.
bool SdlGpuRenderer::sendPrescaled() {
    constexpr std::size_t kQuadIndices = 6;
    // Takes a held draw of exactly one quad. False here or below means that nothing was drawn and
    // sendHeld() must send the triangles.
    if (!picturesPrescaled() || !held_.texture || !held_.linear || held_.blended || !held_.large ||
        held_.indices.size() != kQuadIndices)
        return false;
    std::vector<SDL_Vertex> corners;
    Vec2 positions[kQuadIndices];
    for (std::size_t i = 0; i < kQuadIndices; ++i) {
        corners.push_back(held_.vertices[static_cast<std::size_t>(held_.indices[i])]);
        positions[i] = {corners.back().position.x, corners.back().position.y};
    }
    Rect box;
    if (!trianglesTileBox(positions, box)) return false;
    // Only the visible part has to lie on whole pixels: a box from x -10.5 to 970 in a viewport
    // 960 wide is cut to 0 and 960 and passes.
    const float left = std::max(box.getMinX(), 0.0f), top = std::max(box.getMinY(), 0.0f);
    const float right = std::min(box.getMaxX(), static_cast<float>(viewportWidth_));
    const float bottom = std::min(box.getMaxY(), static_cast<float>(viewportHeight_));
    if (right <= left || bottom <= top || !isWhole(left) || !isWhole(top) || !isWhole(right) ||
        !isWhole(bottom))
        return false;
    SDL_Texture* target = prescaledTarget(corners);
    if (!target) return false;
    const SDL_Rect covered{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top)};
    // Source and destination are the same rectangle, because the target has the viewport's size
    // and its pixels sit where the screen's do.
    SDL_RenderCopy(renderer_, target, &covered, &covered);
    countPrescaledPicture();
    return true;
}

// Finds or makes the prescaled picture for the held draw. The texture, the viewport size and all
// six corners must match exactly, so a picture that moves or changes colour gets a new target.
SDL_Texture* SdlGpuRenderer::prescaledTarget(const std::vector<SDL_Vertex>& corners) {
    for (const Prescaled& picture : prescaled_) {
        if (picture.source == held_.texture && picture.width == viewportWidth_ &&
            picture.height == viewportHeight_ &&
            std::equal(corners.begin(), corners.end(), picture.corners.begin(), picture.corners.end(),
                       sameVertex))
            return picture.target;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            viewportWidth_, viewportHeight_);
    if (!target) return nullptr;
    // Drawing into the target must leave the screen's viewport as it was, so it is saved here and
    // put back once the screen is the target again.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The corners are already laid out in index order, so no index list is passed. sendHeld() has
    // set the source to unblended, linear drawing, which makes these the pixels the direct draw
    // would give.
    SDL_RenderGeometry(renderer_, held_.texture, corners.data(), static_cast<int>(corners.size()), nullptr,
                       0);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &viewport);
    // The copy to the screen must carry the pixels over unchanged, so it neither blends nor
    // filters.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    // When the list is full, the picture made first makes room, however recently it was used.
    if (prescaled_.size() == kMaxPrescaled) {
        SDL_DestroyTexture(prescaled_.front().target);
        prescaled_.erase(prescaled_.begin());
    }
    prescaled_.push_back({held_.texture, corners, viewportWidth_, viewportHeight_, target});
    return target;
}

void SdlGpuRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    // SDL_RenderClear ignores the viewport, so the bars turn black too.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Blending is taken with each queued draw; the sampling filter is the texture's own state, so the
// draws already queued with the texture go first.
void SdlGpuRenderer::setState(SDL_Texture* texture, bool blended, bool linear) {
    const SDL_BlendMode blend = blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // Without a texture SDL_RenderGeometry blends by the renderer's draw mode, and there is no
    // filter to set.
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_ScaleMode wanted = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    // Leaving early when the filter is already right avoids the flush below, which would break up
    // SDL's batch of draws.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
}

// The pixels are copied into a static texture, with rows of width × 4 bytes and no padding. On
// failure the result is nullptr, and drawTriangles() drops draws of a texture whose handle is
// null.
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
    // Queued and held draws keep the bare pointer, so they are sent while the texture still
    // exists.
    if (queued || held_.texture == handle) flush();
    // Targets made from this texture go with it. The cache compares pointers, so a new texture at
    // the same address could otherwise match an old picture.
    for (auto picture = prescaled_.begin(); picture != prescaled_.end();) {
        if (picture->source != handle) {
            ++picture;
            continue;
        }
        SDL_DestroyTexture(picture->target);
        picture = prescaled_.erase(picture);
    }
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

// Reads the output size afresh, so a resized surface takes effect from here. It does not empty the
// queue: draws queued earlier keep the scale they were converted with.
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
    // A 960 × 640 design letterboxed on 1000 × 700 fits at 1000 × 666.67, which becomes 667 rows;
    // scaleY is then 667 / 640, so the design's edges land exactly on the viewport's.
    scaleX_ = static_cast<float>(viewport.w) / designSize_.width;
    scaleY_ = static_cast<float>(viewport.h) / designSize_.height;
    // A picture can stand for the clear only where the viewport is the whole output (no bars).
    const bool noBars = viewport.x == 0 && viewport.y == 0 && viewport.w == width && viewport.h == height;
    coverSize_ = noBars ? output : Size();
    clearPending_ = true;
}

void SdlGpuRenderer::present() {
    flush();
    // A frame without any draws has not been cleared yet, and would otherwise show old content.
    clearIfPending();
    SDL_RenderPresent(renderer_);
}

// Pushes the work through each layer in turn: the own queue, SDL's batch, then the device where
// glFinish was found. A clear still pending is not issued here.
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
    // The width is widened to size_t first, so the product is not computed in int. If the read
    // fails below, `out` keeps this size.
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // The whole output, bars included: SDL reads only the viewport otherwise.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4);
    // Put back before the result is checked, so that a failed read leaves later draws their
    // viewport.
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
