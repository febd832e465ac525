#pragma once

#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The empty, invisible layer of the transitional scene of every screen switch. The leaving screen
// replaces itself with this scene; once it has entered (so the old screen is gone), it is replaced
// by T's scene. The two screens therefore never hold their resources at the same time.
template <class T>
class ChangeScene : public engine::Layer {
public:
    static ChangeScene* create() {
        engine::RefPtr<ChangeScene> layer = engine::adoptRef(new ChangeScene());
        if (!layer->init()) return nullptr;
        return layer.handToPool();
    }

    // The scene a leaving screen hands to the Director.
    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(create());
        return scene;
    }

    // Leaves for T: what a screen calls once it has stopped what it owns.
    static void go() { engine::Director::getInstance()->replaceScene(scene()); }

    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        engine::Director::getInstance()->replaceScene(T::scene());
    }

private:
    ChangeScene() = default;
};
