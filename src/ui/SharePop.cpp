/*
 * Builds a full-screen cover for one shared stage and runs its actions. openOn() makes the pop,
 * has build() derive the link and lay out the code, texts and buttons, then hangs it on the
 * screen. Within build() the order matters: the link is needed by the code and the texts, and the
 * menu must exist before addButton() fills it. Each of the save and copy actions writes its
 * outcome into the one note label, replacing the last; close() takes the pop off its parent.
 */
#include "ui/SharePop.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/MyStages.h"
#include "data/QrCode.h"
#include "data/SharePage.h"
#include "data/ShownText.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/FileHandOver.h"
#include "engine/service/TextExport.h"
#include "engine/service/UserDefault.h"
#include "mechanics/TalkFonts.h"

namespace {

constexpr engine::Color4B kPaper{250, 250, 246, 255};
constexpr engine::Color4B kButtonColour{40, 110, 200, 255};
constexpr engine::Color4B kButtonPressedColour{25, 70, 140, 255};
constexpr engine::Color3B kInk{20, 20, 20};
constexpr engine::Color3B kButtonInk{255, 255, 255};
constexpr unsigned char kDarkModule = 0;
constexpr unsigned char kLightModule = 255;
constexpr int kBytesPerPixel = 4;
// The code fills the left of the screen; the texts and buttons stand in the column on the right.
constexpr float kCodeArea = 600.0f;
constexpr float kCodeCentreX = 320.0f;
constexpr float kCodeCentreY = 320.0f;
constexpr float kColumnLeft = 640.0f;
constexpr float kColumnWidth = 296.0f;
constexpr float kButtonHeight = 52.0f;
constexpr float kButtonGap = 14.0f;
constexpr float kFirstButtonTop = 300.0f;
constexpr int kTouchPriority = engine::TouchDispatcher::kMenuPriority - 1;  // before the screen's menus
constexpr int kMenuTouchPriority = kTouchPriority - 1;                      // its buttons before its cover
constexpr const char* kSharedFolder = "shared";

engine::Label* columnLabel(const std::string& text, float fontSize, float top, float height) {
    engine::Label* label =
        engine::Label::create(text, fontnameB, fontSize, engine::Size(kColumnWidth, height),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kColumnLeft, top);
    label->setColor(kInk);
    return label;
}

// The face is a sized sprite without a picture; a coloured layer gives it its ground and the
// label, centred in the same size, its text.
engine::Sprite* buttonFace(const std::string& text, engine::Size size, engine::Color4B colour) {
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(size);
    face->addChild(engine::LayerColor::create(colour, size.width, size.height));
    engine::Label* label = engine::Label::create(text, fontnameB, 22.0f, size, engine::TextHAlignment::Center,
                                                 engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setColor(kButtonInk);
    face->addChild(label);
    return face;
}

// The grid's pixels, `scale` pixels a module with the quiet zone around it, rows top to bottom.
std::vector<unsigned char> codePixels(const QrGrid& grid, int scale, int& side) {
    side = (grid.size + 2 * QrGrid::kQuietZone) * scale;
    // Filling with 255 makes each pixel white and opaque at once, quiet zone included. The loops
    // below then darken three colour bytes of a pixel and leave its alpha alone.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * kBytesPerPixel, kLightModule);
    for (int row = 0; row < grid.size; ++row) {
        for (int column = 0; column < grid.size; ++column) {
            if (!grid.isDark(column, row)) continue;
            for (int y = 0; y < scale; ++y) {
                // The quiet zone shifts the modules inward: with a zone of 4 and a scale of 10,
                // the module at row 0, column 0 covers pixels 40 to 49 both ways.
                const int py = (row + QrGrid::kQuietZone) * scale + y;
                for (int x = 0; x < scale; ++x) {
                    const int px = (column + QrGrid::kQuietZone) * scale + x;
                    // The cast comes before the multiplication so that the byte index is computed
                    // in std::size_t, not in int.
                    unsigned char* pixel = &rgba[(static_cast<std::size_t>(py) * side + px) * kBytesPerPixel];
                    pixel[0] = pixel[1] = pixel[2] = kDarkModule;
                }
            }
        }
    }
    return rgba;
}

}  // namespace

SharePop* SharePop::openOn(engine::Node* screen, const SharedStage& stage) {
    auto* pop = new SharePop();
    if (!pop->build(stage)) {
        // Nothing else holds the pop yet, as autorelease() comes after a successful build, so it
        // is deleted directly.
        delete pop;
        return nullptr;
    }
    pop->autorelease();
    screen->addChild(pop, kZOrder, kTag);
    return pop;
}

bool SharePop::build(const SharedStage& stage) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kPaper, screen.width, screen.height)) return false;
    // A copy, because saveFile() needs the stage long after the caller's reference may have gone.
    stage_ = stage;
    link_ = sharedLink(sharePageAddress(), stage);
    addQrCode();
    addTexts(stage);
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(kMenuTouchPriority);
    addChild(menu_);
    // `top` walks down the column by 52 + 14 = 66 a button. With the file button the tops are 300,
    // 234 and 168, and the note starts at 102. Without it the copy button moves up to 300, close
    // to 234 and the note to 168, so no gap is left.
    float top = kFirstButtonTop;
    if (offersFile()) {
        addButton(engine::textExport::keepsFiles() ? tr("share.save") : tr("share.download"), top,
                  &SharePop::saveFile);
        top -= kButtonHeight + kButtonGap;
    }
    addButton(tr("share.copy"), top, &SharePop::copyLink);
    top -= kButtonHeight + kButtonGap;
    // The menu's back item is the close button, so backing out of the menu does the same as
    // pressing it.
    menu_->setBackItem(addButton(tr("share.close"), top, &SharePop::close));
    note_ = columnLabel("", 18.0f, top - kButtonHeight - kButtonGap, 90.0f);
    addChild(note_);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void SharePop::addQrCode() {
    const std::optional<QrGrid> grid = qrGridOf(link_);
    // Without a grid a message takes the code's place and showsQrCode_ stays false; the link can
    // still be copied or saved.
    if (!grid) {
        addChild(columnLabel(tr("share.tooLong"), 22.0f, kCodeCentreY, 80.0f));
        return;
    }
    // Whole pixels for each module keep the squares even. A grid of 45 modules with its quiet zone
    // gives 600 / 45 = 13, an image 585 pixels wide that fits the area. The lower bound of 1 keeps
    // a grid too large for the area from getting a scale of 0.
    const int scale = std::max(1, static_cast<int>(kCodeArea) / (grid->size + 2 * QrGrid::kQuietZone));
    int side = 0;
    const std::vector<unsigned char> pixels = codePixels(*grid, scale, side);
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(pixels.data(), side, side);
    engine::Sprite* code = engine::Sprite::createWithTexture(texture);
    code->setPosition(kCodeCentreX, kCodeCentreY);
    addChild(code);
    showsQrCode_ = true;
}

void SharePop::addTexts(const SharedStage& stage) {
    addChild(columnLabel(tr("share.heading"), 30.0f, 610.0f, 40.0f));
    addChild(columnLabel(stage.title, 24.0f, 560.0f, 64.0f));
    addChild(columnLabel(stage.author, 20.0f, 492.0f, 30.0f));
    // The shortening is for display; copyLink() takes the whole link_.
    addChild(columnLabel(shortenedText(link_, kShownLinkLength), 15.0f, 452.0f, 120.0f));
}

engine::MenuItemSprite* SharePop::addButton(const std::string& text, float top, void (SharePop::*action)()) {
    const engine::Size size(kColumnWidth, kButtonHeight);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        buttonFace(text, size, kButtonColour), buttonFace(text, size, kButtonPressedColour),
        [this, action](engine::Ref*) { (this->*action)(); });
    item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The item is anchored at its lower left corner, so its height is taken off the top edge the
    // caller gave.
    item->setPosition(kColumnLeft, top - kButtonHeight);
    menu_->addChild(item);
    return item;
}

bool SharePop::offersFile() const {
    // Either route is enough for the button; where both exist, saveFile() prefers to keep the
    // file.
    return engine::textExport::keepsFiles() || engine::fileHandOver::isOffered();
}

std::string SharePop::fileName() const {
    return "stage-" + myStages::idOf(stage_.stageText, stage_.title, stage_.author) + ".prstage";
}

// The desktop writes the file into the data folder; the browser hands it to the player as a download.
void SharePop::saveFile() {
    const std::string text = sharedFileText(stage_);
    if (!engine::textExport::keepsFiles()) {
        engine::fileHandOver::offer({fileName(), std::vector<unsigned char>(text.begin(), text.end())});
        // Here savedFile_ is a bare file name, since the program does not know where the browser
        // puts the download; the desktop branch stores a path.
        savedFile_ = fileName();
        note_->setString(tr("share.downloaded") + "\n" + savedFile_);
        return;
    }
    const std::filesystem::path folder = engine::UserDefault::storeFile().parent_path() / kSharedFolder;
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // gives the player its reason. A folder that already exists is no error.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / fileName();
    std::string reason;
    // On failure savedFile_ keeps what it held before, so it names the last file that was written,
    // not the last one tried.
    if (!engine::replaceAtomically(file, text, reason, engine::FileAccess::ReadableByAll)) {
        note_->setString(tr("share.notSaved") + "\n" + reason);
        return;
    }
    savedFile_ = file.string();
    note_->setString(tr("share.saved") + "\n" + savedFile_);
}

void SharePop::copyLink() {
    note_->setString(engine::textExport::copyText(link_) ? tr("share.copied") : tr("share.notCopied"));
}

void SharePop::close() {
    // Input is switched off while the pop is still on the screen. The removal stays last because
    // it may free this object, after which no member may be touched.
    setTouchEnabled(false);
    setKeypadEnabled(false);
    removeFromParentAndCleanup(true);
}

std::string SharePop::note() const {
    return note_->getString();
}

bool SharePop::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;  // its buttons are asked first; nothing below it takes a touch while it is open
}

void SharePop::registerWithTouchDispatcher() {
    // Registered as a swallowing delegate: together with onTouchBegan() returning true, a touch
    // its buttons did not take stops here.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, kTouchPriority, true, this);
}

void SharePop::keyBackClicked() {
    close();
}
