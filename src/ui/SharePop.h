#pragma once

#include <string>
#include <vector>

#include "data/SharedStage.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The share screen of a proven stage: its link as a QR code (for a phone to scan from this screen),
// the link itself, shortened where it is long, and what the platform can do with it: "save .prstage"
// where files are kept (the desktop: into the data folder's shared/ folder), "copy link" everywhere.
// It covers the screen below and takes every touch and the back key until it is closed.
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
    bool showsQrCode() const { return showsQrCode_; }
    bool offersFile() const;
    // The buttons' actions (the back key closes too).
    void saveFile();
    void copyLink();
    void close();
    // The last action's note on the screen ("saved: …", "link copied"), empty before one.
    std::string note() const;
    // The file saveFile wrote, empty before.
    const std::string& savedFile() const { return savedFile_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;

private:
    struct Button {
        engine::Rect area;
        void (SharePop::*action)();
    };

    SharePop() = default;
    bool build(const SharedStage& stage);
    void addQrCode();
    void addTexts(const SharedStage& stage);
    void addButton(const std::string& text, float top, void (SharePop::*action)());

    SharedStage stage_;
    std::string link_;
    bool showsQrCode_ = false;
    std::vector<Button> buttons_;
    engine::Label* note_ = nullptr;
    std::string savedFile_;
};
