#pragma once

#include <string>

#include "engine/base/Ref.h"

// Tells the player once a session that progress could not be saved (a full disk, a folder made
// read-only) or will not be kept (a browser that keeps no data): a message popup over whatever screen shows,
// which the player closes while the game goes on. A screen that leaves before the player closed it hands the
// message to the next one.
class SaveFailureNotice : public engine::Ref {
public:
    static constexpr int kTag = 1190;  // the popup, on the running scene

    // Starts watching the store's saves, afresh for a new session.
    static void watch();

private:
    SaveFailureNotice() = default;
    static SaveFailureNotice& instance();
    void saveFailed(const std::string& reason);
    void showOnRunningScene();
    void confirm();

    bool told_ = false;
    const char* message_ = nullptr;
};
