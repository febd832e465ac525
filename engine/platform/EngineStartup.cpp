/*
 * Prepares folders, view and Director for a program that steps frames itself.
 */
#include "engine/platform/EngineStartup.h"

#include "engine/platform/Director.h"
#include "engine/service/FileUtils.h"
#include "engine/service/UserDefault.h"

namespace engine {

GLView* startEngine(const ViewOptions& view, const std::filesystem::path& assetRoot,
                    const std::filesystem::path& dataFolder) {
    UserDefault::setDataFolder(dataFolder);
    FileUtils::getInstance()->setAssetRoot(assetRoot);
    GLView* glView = GLView::open(view);
    // GLView::open has already closed any earlier view, so a failure leaves none open, while both
    // folder settings stay in place.
    if (!glView) return nullptr;
    Director* director = Director::getInstance();
    director->setOpenGLView(glView);
    glView->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight, ResolutionPolicy::ExactFit);
    return glView;
}

}  // namespace engine
