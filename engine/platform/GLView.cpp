#include "engine/platform/GLView.h"

#include <memory>

#include "engine/platform/Director.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/platform/sdl/SdlSystem.h"
#include "engine/platform/sdl/SdlWindowView.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
std::unique_ptr<GLView>& theView() {
    static std::unique_ptr<GLView>* view = new std::unique_ptr<GLView>();  // lives for the process
    return *view;
}
}  // namespace

GLView* GLView::open(const ViewOptions& options) {
    close();
    GLView* view = nullptr;
    if (options.mode == ViewOptions::Mode::Window) {
        view = SdlWindowView::create(options);
    } else {
        view = HeadlessView::create(options);
    }
    if (!view) return nullptr;
    view->keys_ = options.keys;
    theView().reset(view);
    if (view->isDrawing()) TextureCache::getInstance()->setDevice(&view->getRenderer());
    return view;
}

bool GLView::hasDisplay() {
    return SdlSystem::hasDisplay();
}

GLView* GLView::getInstance() {
    return theView().get();
}

void GLView::close() {
    GLView* view = theView().get();
    if (!view) return;
    if (Director::getInstance()->getOpenGLView() == view) Director::getInstance()->setOpenGLView(nullptr);
    TextureCache::getInstance()->setDevice(nullptr);
    theView().reset();
}

bool GLView::rebuildDrawing() {
    // The old textures go with the old renderer; the cache keeps what it needs to upload them again.
    TextureCache::getInstance()->setDevice(nullptr);
    if (!remakeRenderer()) return false;
    TextureCache::getInstance()->setDevice(&getRenderer());
    return true;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/) {
    // The game asks for the phone's exact fit; a desktop window fits the design area by its own scale
    // mode (ViewOptions::scaleMode), which is exact fit when set to Stretch.
    designSize_ = Size(width, height);
}

}  // namespace engine
