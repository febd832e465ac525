#include "engine/service/SdlSideBySide.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/SideBySide.h"

namespace engine {

void prepareSdlForThreads() {
    IMG_Init(IMG_INIT_PNG);  // loads the codec
    SDL_SIMDGetAlignment();  // works out the CPU feature flags, which every new picture asks for
}

void runSdlSideBySide(std::size_t count, const std::function<void(std::size_t)>& work) {
    prepareSdlForThreads();
    runSideBySide(count, work, SDL_TLSCleanup);
}

}  // namespace engine
