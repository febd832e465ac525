/*
 * Keeps a pointer to a router it does not own; get() throws std::logic_error until install() has
 * run.
 */
#include "ui/SceneRouter.h"

#include <stdexcept>

namespace {
SceneRouter* installed = nullptr;
}  // namespace

SceneRouter& SceneRouter::get() {
    if (!installed)
        throw std::logic_error("a screen change was asked for before a scene router was installed");
    return *installed;
}

void SceneRouter::install(SceneRouter& router) {
    installed = &router;
}
