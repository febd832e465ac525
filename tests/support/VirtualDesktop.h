#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace support {

// A desktop of its own for tests of the real window: an X server without a screen to show it on
// (Xvfb) with one screen of the given size, and a window manager that frames windows with a title
// bar and edges (openbox), as a player's desktop does. While it lives, DISPLAY names it and
// SDL_VIDEODRIVER is x11, for this process and the programs it starts; both come back after.
class VirtualDesktop {
public:
    // The first tool of the two that is not installed, or "" when both are.
    static std::string missingTool();
    // Starts both and waits until the window manager runs (it says so itself; no clock involved);
    // nullptr with `whyNot` when either does not start.
    static std::unique_ptr<VirtualDesktop> start(int width, int height, std::string& whyNot);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    const std::string& display() const { return display_; }

private:
    VirtualDesktop() = default;
    bool startServer(int width, int height, std::string& whyNot);
    bool startWindowManager(std::string& whyNot);

    TempFolder folder_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    std::optional<std::string> displayBefore_;
    std::optional<std::string> videoDriverBefore_;
};

// A desktop for the running test in `desktop`: the test is skipped (and `desktop` empty) where a
// tool is not installed, and fails where one does not start.
void startDesktopForTest(int width, int height, std::unique_ptr<VirtualDesktop>& desktop);

}  // namespace support
