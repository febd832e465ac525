# The browser build (Emscripten): the game and the state hasher for WebAssembly, linked against the
# libraries scripts/web-deps.sh built from Debian's sources (found through CMAKE_PREFIX_PATH), with the
# asset root of a desktop build packed as it is. scripts/web.sh configures it.
if(NOT PR_PREBUILT_ASSETS)
  message(FATAL_ERROR "The web build packs a built asset root: pass -DPR_PREBUILT_ASSETS=DIR (scripts/web.sh does)")
endif()
set(PR_ASSET_ROOT "${PR_PREBUILT_ASSETS}")
if(NOT IS_DIRECTORY "${PR_ASSET_ROOT}/anim")
  message(FATAL_ERROR "${PR_ASSET_ROOT}: not an asset root (no anim/ folder); build the desktop tree first")
endif()

# The browser's own exceptions (WebAssembly exception handling), not Emscripten's JavaScript ones: those
# route every call that may throw past a destructor through a JavaScript trampoline, a third of the time
# of a frame without drawing (the shared stage's proof on opening).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

find_package(SDL2 REQUIRED)
# SDL2_image decodes with stb_image here, yet its package file still asks for libjpeg and libpng; the
# static library links neither, so empty stand-ins answer.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
# Built static, the SDL libraries name their targets -static; the engine links them by their usual names.
foreach(library SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/ShareLibraries.cmake)

add_subdirectory(engine)
add_subdirectory(src)
foreach(tool state-hash share-figures)
  if(EXISTS ${PROJECT_SOURCE_DIR}/tools/${tool}/CMakeLists.txt)
    add_subdirectory(tools/${tool})
  endif()
endforeach()
