/*
 * Runs a single-layer scene on the headless engine, turns taps on nodes into screen taps followed
 * by stepped frames, and reads back label text and loaded frames.
 */
#include "tests/game/screens/popups/PopupScreen.h"

#include "data/GameGlobals.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

PopupScreen::PopupScreen() {
    // Globals outlive a test, so without this reset one test's values would leak into the next.
    NOWSTG = 0;
    STGCL.fill(0);
    CATO = 50;
    MUSIC = 1;
    SOUND = 1;
    engine::Scene* scene = engine::Scene::create();
    screen_ = engine::Layer::create();
    scene->addChild(screen_);
    engine_.runScene(scene);
}

PopupScreen::~PopupScreen() = default;

void PopupScreen::tapCentreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Local centre first, then world space, so parent offsets and scale count: a 100 × 40 node
    // gives local (50, 20).
    tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void PopupScreen::tap(engine::Vec2 location) {
    engine_.tap(location);
    frames(2);
}

std::string labelTextIn(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    for (const engine::Node* child : node->getChildren()) {
        std::string text = labelTextIn(child);
        // An empty label counts as no match, so the search moves on to the next sibling.
        if (!text.empty()) return text;
    }
    return "";
}

bool frameLoaded(const char* frameName) {
    return engine::SpriteFrameCache::getInstance()->hasFrame(frameName);
}
