#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <memory>

#include "data/objBox.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "mechanics/CourierState.h"
#include "mechanics/RunScenery.h"

namespace engine {
class Array;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

// The endless, self-playing run behind the title screen. It looks like the run (same courier, boxes,
// spikes, kickable boxes, ground, background and effects) but lays its own obstacles at random one
// group at a time, jumps, slides and kicks by itself at the places the generator gives, never dies,
// and moves the whole world back by 1500 world units whenever the courier has run far enough, so
// positions stay small however long it plays.
//
// It takes no touches and schedules nothing: the title screen calls update() once per frame while no
// options popup is open, and every call is one frame (dt is not used).
//
// World units are 10 design pixels, y grows downward; a world point (x, y) is drawn at
// (10·x, 640 − 10·y) inside `gameLayer`. State is public for the title screen and the tests.
class titleLay : public engine::Layer {
public:
    static titleLay* create();
    ~titleLay() override;
    void update(float dt) override;

    // --- Construction (screens/titleLay.cpp) ---------------------------------------------------
    void loadIni();
    void iniVar();
    void drawBack();
    void createWorld();
    void createBottom();

    // --- Obstacle groups and builders (screens/TitleDemoObstacles.cpp) -------------------------
    // Lays one random group from bottomNextX on.
    void makeBoxes();
    void createBoxObj(int kind, float x, float y, float width, float height, int param, int param2);
    void createBotSting(float x, float y, float width, float height);
    void createSlidBox(float x, float y, float width, float height);
    void createKobj(int type, float x, float y, float width, float height, int param);
    void createUpGearAndBox();
    // Drops bodied obstacles more than 30 units behind the courier.
    void checkBox();

    // --- The courier (screens/TitleDemoCourier.cpp) --------------------------------------------
    void checkPlayer();
    // The contacts of the courier's body: a landing ends a jump and lets him stand.
    void checkStanding();
    void checkSlidArea();
    void popNextJumpArea();
    void changeBodyWith(bool slide);
    void releaseSlid();
    void checkKobj();
    void kickAnimation();
    void kickEnd();
    void kickedBox(engine::Sprite* sprite);
    void kickedKBOX2(objBox* gear);

    // --- Effects (screens/titleLay.cpp) --------------------------------------------------------
    void checkBottomSprite();
    void upParticle();
    void downParticle();
    void iniRunParticle();
    void runParticle();
    void addRunParticle(float px, float py);
    void endParticle(engine::Node* node);
    void runParticleEnd(engine::Node* node);

    // --- State ---------------------------------------------------------------------------------
    CourierState courier{.pcPos = {20.0f, 51.235f}};
    engine::Layer* gameLayer = nullptr;
    int spawnInterval = 60;  // frames before the next group
    int linkNumber = 101;    // param of the next jump-up gear group, 101 … 130
    float bottomNextX = 96;  // courier x + 76: where new obstacles are placed from
    bool isJumpDue = false;
    std::deque<float> jumpAreas;
    float nextJumpArea = 0;  // 0: none
    std::deque<float> slideAreas;
    int spawnFrames = 0;
    std::unique_ptr<b2World> world;
    engine::RefPtr<objBox> bottomBox;
    engine::RefPtr<engine::Array> jumpUpFrames;
    engine::RefPtr<engine::Array> runFrames;
    engine::RefPtr<engine::Array> kickAniFrames;
    engine::RefPtr<engine::Array> kickEffectFrames;
    engine::RefPtr<engine::Array> boxes;
    engine::RefPtr<engine::Array> kickObjs;
    engine::RefPtr<engine::Array> runParticles;
    RunScenery::GroundRing grounds{};
    RunScenery::PictureRing backFar{};
    RunScenery::PictureRing backNear{};

private:
    titleLay() = default;
    void createCourier();
    void createCourierSprites();
    void placeCourierSprites(engine::Vec2 point);
    void startJump();
    void moveInJump(float& angle);
    void shiftWorld();
    // Removes a record's body and sprites (the record itself stays with its list).
    void dropRecord(objBox* record);
};
