#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Node;
class Scene;
class Sprite;
}  // namespace engine
class MissionPanel;

// The prologue before stage 1: the courier runs across while two story pictures follow one another,
// then the mission panel (how to play with the device in hand) fades in, the pictures slide away, a last
// picture zooms off and the run of stage 1 starts. It takes no touches and no back key, so it cannot be
// skipped; it plays no sound.
//
// The courier moves by frames, not by time: the pictures change at the same courier positions at any
// frame rate. World units are 10 px, y counted down from the top of the screen.
class prologSeen : public engine::Layer {
public:
    static engine::Scene* scene();
    static prologSeen* create();
    ~prologSeen() override;
    bool init() override;
    void update(float dt) override;

    // The ending, one call-back after the other.
    void evalSpdRunEnd();
    void nextRunEnd();
    void nextSeen();

    // The dust at the courier's heels.
    void iniRunParticle();
    void runParticle();
    void addRunParticle(float px, float py);
    void runParticleEnd(engine::Node* puff);

    engine::Sprite* coverImage = nullptr;
    engine::Sprite* charImage0 = nullptr;
    engine::Sprite* charImage1 = nullptr;
    MissionPanel* panelImage = nullptr;
    engine::Sprite* finalImage = nullptr;
    engine::Sprite* courier = nullptr;
    float courierX = 0.0f;  // world units
    float courierY = 0.0f;
    engine::RefPtr<engine::Array> dustPool;
    bool endStarted = false;
    int dustCounter = 0;

private:
    prologSeen() = default;
    void buildPictures();
    void buildCourier();
};
