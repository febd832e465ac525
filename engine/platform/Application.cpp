/*
 * Tracks the one live Application in a file-level pointer, set by the constructor and cleared by
 * the destructor, and drives the start: run() launches, then hands control to the Director's loop.
 */
#include "engine/platform/Application.h"

#include <cassert>

#include "engine/platform/Director.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application* Application::getInstance() {
    return current;
}

Application::Application() {
    assert(!current && "only one Application at a time");
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

bool Application::launch() {
    if (launched_) return true;
    // Set before the hook runs, so a launch() made from inside the hook does not start it again.
    launched_ = true;
    return applicationDidFinishLaunching();
}

int Application::run() {
    if (!launch()) return 1;
    return Director::getInstance()->mainLoop();
}

}  // namespace engine
