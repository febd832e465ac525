#pragma once

#include <string>
#include <vector>

#include "data/SharedStage.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
}  // namespace engine

// The share screen of a proven stage: its link as a QR code (for a phone to scan from this screen),
// the link itself, shortened where it is long, and what the platform can do with it: "save .prstage"
// where files are kept (the desktop: into the data folder's shared/ folder) or handed over (the
// browser: a download), "copy link" everywhere. It covers the screen below and takes every touch, the
// menu keys and the back key until it is closed; its buttons are one menu, so keys and pads move its
// focus ring and press them, and Escape or B closes it.
//
//   SharePop::openOn(editorScene, sharedStage);
class SharePop : public engine::LayerColor {
public:
    static constexpr int kTag = 1300;
    static constexpr int kZOrder = 200;                  // over the screen's popups
    static constexpr std::size_t kShownLinkLength = 60;  // characters of the link shown

    // Adds the share screen to `screen`; nullptr when it cannot be built.
    static SharePop* openOn(engine::Node* screen, const SharedStage& stage);

    const std::string& link() const { return link_; }
    engine::Menu* menu() const { return menu_; }
    bool showsQrCode() const { return showsQrCode_; }
    bool offersFile() const;
    // The buttons' actions (the back key closes too).
    void saveFile();
    void copyLink();
    void close();
    // The last action's note on the screen ("saved: …", "link copied"), empty before one.
    std::string note() const;
    // The file saveFile wrote (or handed over), empty before.
    const std::string& savedFile() const { return savedFile_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;

private:
    SharePop() = default;
    bool build(const SharedStage& stage);
    void addQrCode();
    void addTexts(const SharedStage& stage);
    engine::MenuItemSprite* addButton(const std::string& text, float top, void (SharePop::*action)());
    std::string fileName() const;

    SharedStage stage_;
    std::string link_;
    bool showsQrCode_ = false;
    engine::Menu* menu_ = nullptr;
    engine::Label* note_ = nullptr;
    std::string savedFile_;
};
