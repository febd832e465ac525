/*
 * Fits the design area to a surface and converts points between the two. fitDesignToSurface picks
 * the scale and centres the picture; the conversions then work from the resulting viewport and
 * scales alone, flipping y because the design counts upward and the surface downward. Points in
 * the bars are clamped to the viewport first and then take the plain conversion.
 */
#include "engine/platform/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Rect centred(Size picture, Size surface) {
    return Rect((surface.width - picture.width) * 0.5f, (surface.height - picture.height) * 0.5f,
                picture.width, picture.height);
}

ViewFit uniform(Size design, Size surface, float scale) {
    ViewFit fit;
    fit.scaleX = fit.scaleY = scale;
    fit.viewport = centred(Size(design.width * scale, design.height * scale), surface);
    return fit;
}

}  // namespace

ViewFit fitDesignToSurface(Size design, Size surface, ScaleMode mode) {
    if (design.width <= 0.0f || design.height <= 0.0f || surface.width <= 0.0f || surface.height <= 0.0f) {
        // An empty design or surface gets scale 1, which keeps the later divisions by the scale
        // away from zero.
        return ViewFit{Rect(0.0f, 0.0f, surface.width, surface.height), 1.0f, 1.0f};
    }
    // A 960 × 640 design on 1920 × 1080 gives min(2, 1.6875) = 1.6875: Letterbox draws 1620 × 1080
    // from x 150, while Integer rounds down to 1 and draws 960 × 640 from (480, 220).
    const float fitting = std::min(surface.width / design.width, surface.height / design.height);
    switch (mode) {
        case ScaleMode::Stretch:
            return ViewFit{Rect(0.0f, 0.0f, surface.width, surface.height), surface.width / design.width,
                           surface.height / design.height};
        case ScaleMode::Integer:
            if (fitting >= 1.0f) return uniform(design, surface, std::floor(fitting));
            return uniform(design, surface, fitting);
        case ScaleMode::Letterbox:
            break;
    }
    return uniform(design, surface, fitting);
}

std::optional<Vec2> ViewFit::surfaceToDesign(Vec2 surfacePoint) const {
    if (!viewport.containsPoint(surfacePoint)) return std::nullopt;
    // Dividing the viewport's height by its scale gives back the design height, so the fit need
    // not store it.
    const float designHeight = viewport.size.height / scaleY;
    return Vec2((surfacePoint.x - viewport.origin.x) / scaleX,
                designHeight - (surfacePoint.y - viewport.origin.y) / scaleY);
}

Vec2 ViewFit::surfaceToDesignClamped(Vec2 surfacePoint) const {
    const Vec2 inside(std::clamp(surfacePoint.x, viewport.getMinX(), viewport.getMaxX()),
                      std::clamp(surfacePoint.y, viewport.getMinY(), viewport.getMaxY()));
    return surfaceToDesign(inside).value_or(Vec2());
}

std::optional<Vec2> ViewFit::sideBarToDesign(Vec2 surfacePoint) const {
    const bool beside = surfacePoint.x < viewport.getMinX() || surfacePoint.x > viewport.getMaxX();
    const bool level = surfacePoint.y >= viewport.getMinY() && surfacePoint.y <= viewport.getMaxY();
    if (!beside || !level) return std::nullopt;
    return surfaceToDesignClamped(surfacePoint);
}

Vec2 ViewFit::designToSurface(Vec2 designPoint) const {
    const float designHeight = viewport.size.height / scaleY;
    return Vec2(viewport.origin.x + designPoint.x * scaleX,
                viewport.origin.y + (designHeight - designPoint.y) * scaleY);
}

}  // namespace engine
