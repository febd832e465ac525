/*
 * Places the background and ground sprites and keeps them going round in rings. In each ring a
 * picture's predecessor is the one with the next lower index, and the first follows the last, so
 * drawBack and addGroundStrips must fill the arrays in left-to-right order before scrollBack or
 * recycleGrounds runs. scrollBack moves its pictures on every call, while recycleGrounds touches a
 * strip only when it has to wrap.
 */
#include "mechanics/RunScenery.h"

#include <cstdio>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

// One ring of pictures: how far it drifts per frame and where a wrapped picture joins its
// predecessor's right edge (negative: it overlaps, positive: a gap).
struct RingRule {
    const std::array<float, 4>& widths;
    // Entry i is the distance between picture i and the picture before it; entry 0 joins picture
    // 3.
    std::array<float, 4> joins;
    float stepPerFrame;  // pixels
};

const RingRule kFarRule{RunScenery::kFarWidths, {-88.0f, -278.0f, -48.0f, -127.0f}, 1.0f};
const RingRule kNearRule{RunScenery::kNearWidths, {36.0f, 56.0f, 56.0f, 56.0f}, 3.0f};

constexpr float kSkyScaleX = 33.2f;
constexpr float kSkyScaleY = 3.0f;
constexpr float kHorizonY = 99.0f;
constexpr float kNearY = 100.0f;
constexpr float kFarY = 0.0f;
// These places hold for the first lap only. Later the joins set the spacing, which differs
// slightly: picture 1 starts at 705, while its join would give 136 + 848 − 278 = 706.
constexpr std::array<float, 4> kFarStartX = {136.0f, 705.0f, 1543.0f, 2268.0f};
constexpr std::array<float, 4> kNearStartX = {17.0f, 625.0f, 1256.0f, 1764.0f};
constexpr float kGroundWrapMargin = 10.0f;  // pixels left of the screen's edge
constexpr float kGroundStripY = 95.0f;
constexpr int kGroundStripZ = 49;

// The bottom-left anchor makes x the picture's left edge, which the wrap test in scrollRing relies
// on.
engine::Sprite* addPicture(engine::Node* parent, const char* frameName, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(x, y);
    parent->addChild(sprite, 0);
    return sprite;
}

void addRing(engine::Node* parent, const char* frameFormat, const std::array<float, 4>& startX, float y,
             RunScenery::PictureRing& ring) {
    char name[32];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, frameFormat, i);
        ring[i] = addPicture(parent, name, startX[i], y);
    }
}

// Every wrap is placed from the positions of this frame's move, never from another wrap of the same
// frame, so two pictures that leave in one frame keep their spacing.
void scrollRing(RunScenery::PictureRing& ring, const RingRule& rule) {
    std::array<float, 4> moved;
    for (int i = 0; i < 4; ++i) moved[i] = ring[i]->getPositionX() - rule.stepPerFrame;
    for (int i = 0; i < 4; ++i) {
        const int before = (i + 3) % 4;
        float x = moved[i];
        // On frame 190 near picture 0 is at 17 − 570 = −553 and its right edge at −2, so it joins
        // picture 3, now at 1194: 1194 + 482 + 36 = 1712. A right edge exactly at 0 does not wrap
        // yet.
        if (moved[i] + rule.widths[i] < 0.0f) x = moved[before] + rule.widths[before] + rule.joins[i];
        ring[i]->setPositionX(x);
    }
}

}  // namespace

void RunScenery::drawBack(engine::Node* parent, float lift, PictureRing& far, PictureRing& near) {
    engine::Sprite* sky = addPicture(parent, "img_bg3_0.png", 0.0f, kHorizonY + lift);
    sky->setScaleX(kSkyScaleX);
    sky->setScaleY(kSkyScaleY);
    addPicture(parent, "img_bg2_0.png", 0.0f, kHorizonY + lift);
    addRing(parent, "img_bg1_%d.png", kFarStartX, kFarY, far);
    addRing(parent, "img_bg0_%d.png", kNearStartX, kNearY + lift, near);
}

void RunScenery::scrollBack(PictureRing& far, PictureRing& near) {
    scrollRing(far, kFarRule);
    scrollRing(near, kNearRule);
}

void RunScenery::addGroundStrips(engine::SpriteBatchNode* batch, GroundRing& grounds) {
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("img_ground1_6.png");
        strip->setAnchorPoint(engine::Vec2(0, 0.5f));
        strip->setPosition(kGroundPitch * static_cast<float>(i), kGroundStripY);
        batch->addChild(strip, kGroundStripZ);
        grounds[i] = strip;
    }
}

void RunScenery::recycleGrounds(GroundRing& grounds, float courierX) {
    // At courier x 50.5 this is 295, so strip 0, whose right end is 295, moves from 0 to 1180 +
    // 295 = 1475.
    const float left = 10.0f * (courierX - kScrollStartX) - kGroundWrapMargin;
    std::array<float, 5> x;
    // Positions are copied before any strip moves. If two neighbours are due in one call, the
    // second gets the place it already has and moves on the next call.
    for (int i = 0; i < 5; ++i) x[i] = grounds[i]->getPositionX();
    for (int i = 0; i < 5; ++i) {
        if (x[i] + kGroundPitch <= left) grounds[i]->setPositionX(x[(i + 4) % 5] + kGroundPitch);
    }
}
