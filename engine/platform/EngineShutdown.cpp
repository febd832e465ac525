/*
 * Empties the engine's shared caches and closes the view in one fixed sequence.
 */
#include "engine/platform/EngineShutdown.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/AudioEngine.h"

namespace engine {

void shutdownEngine() {
    Director::getInstance()->end();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FontCache::getInstance()->clear();
    AudioEngine::getInstance()->end();
    AutoreleasePool::instance().drain();
    // Closing detaches the view from the Director and takes the device from the texture cache, so
    // both are still used here.
    GLView::close();
}

}  // namespace engine
