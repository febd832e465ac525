/*
 * Picks the button an arrow key moves to by comparing the centres of world bounding boxes. Each
 * candidate's offset is split into a part along the arrow and a part across it, and a single pass
 * keeps the best one so far. Nothing is stored between calls.
 */
#include "engine/scene/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/MenuItemSprite.h"

namespace engine::menuFocus {

namespace {

constexpr float kAcrossWeight = 2.0f;

Vec2 centreOf(const Rect& rect) {
    return Vec2(rect.origin.x + rect.size.width * 0.5f, rect.origin.y + rect.size.height * 0.5f);
}

Vec2 directionOf(MenuCommand command) {
    switch (command) {
        case MenuCommand::Up:
            return Vec2(0.0f, 1.0f);  // design y grows upward
        case MenuCommand::Down:
            return Vec2(0.0f, -1.0f);
        case MenuCommand::Left:
            return Vec2(-1.0f, 0.0f);
        case MenuCommand::Right:
            return Vec2(1.0f, 0.0f);
        default:
            return Vec2();
    }
}

}  // namespace

MenuItemSprite* neighbour(const std::vector<MenuItemSprite*>& candidates, const MenuItemSprite& from,
                          MenuCommand command) {
    const Vec2 direction = directionOf(command);
    // A command that is not an arrow gives the zero vector and so finds no neighbour.
    if (direction == Vec2()) return nullptr;
    const Vec2 start = centreOf(from.worldBoundingBox());
    MenuItemSprite* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool bestInCone = false;
    for (MenuItemSprite* candidate : candidates) {
        if (candidate == &from) continue;
        const Vec2 offset = centreOf(candidate->worldBoundingBox()) - start;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        if (along <= 0.0f) continue;
        const bool inCone = across <= along;
        const float score = along + kAcrossWeight * across;
        // For Right, an offset of (100, 10) scores 100 + 2 * 10 = 120 and beats (60, 40) with 140.
        // An offset of (10, 20) scores only 50 but lies outside the cone, so it loses to both. On
        // an equal score the earlier candidate stays.
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            bestScore = score;
            best = candidate;
            bestInCone = inCone;
        }
    }
    return best;
}

}  // namespace engine::menuFocus
