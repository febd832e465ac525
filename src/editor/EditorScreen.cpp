/*
 * Shows the stage being edited at half size and turns buttons and touches into changes of the
 * session's StageEdit. The stage, the scroll position and the file name live in editorSession(),
 * not in the screen; the nodes are only a picture of them, which redraw() builds anew after a
 * change. A stage opened from a file, a share link or the game's own folder ends in openText(),
 * which replaces the current one only when the text parses. Playing hides this layer, puts a
 * gameRun beside it, and update() brings the editor back once that run has ended.
 */
#include "editor/EditorScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/ClearRecorder.h"
#include "app/SolutionFile.h"
#include "data/GameGlobals.h"
#include "data/SharedStage.h"
#include "data/ShownText.h"
#include "data/StageSource.h"
#include "data/UtilsImage.h"
#include "editor/EditorButtons.h"
#include "editor/EditorSession.h"
#include "editor/MyStagesList.h"
#include "editor/RecordKinds.h"
#include "editor/RecordPictures.h"
#include "editor/StageFiles.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/FileHandOver.h"
#include "engine/service/FileUtils.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"
#include "mechanics/TalkFonts.h"
#include "run/Practice.h"
#include "run/gameRun.h"
#include "screens/ScreenExit.h"
#include "ui/MenuTouches.h"
#include "ui/SharePop.h"

namespace {

using editor::editorSession;
using editor::PlacedRecord;

// The view: the run's game layer at half size (two screens wide), its world y −17.6 … 64 between the
// status line and the bar.
constexpr float kZoom = 0.5f;
constexpr float kViewBottom = 172.0f;  // design px: where the game layer's y 0 (world y 64) lies
constexpr float kViewTop = 580.0f;
// 960 design px at half size are 1920 px of the game layer; at 10 px to a world unit the view is
// 192 units wide, two screens.
constexpr float kViewWorldWidth = 960.0f / (kZoom * 10.0f);
constexpr float kScrollStep = 48.0f;       // world units: half a screen
constexpr float kNudge = 1.0f;             // world units: a key's move of the selection
constexpr float kPasteOffset = 9.6f;       // world units
constexpr float kScreenWidth = 96.0f;      // world units, the length step
constexpr float kRunSpeed = 0.9f * 60.0f;  // world units per second
// Play from here: the records from the view's left edge on, moved so that edge comes this soon after
// the run-up.
constexpr float kFromHereLead = 8.0f;
constexpr float kFromHereStart = 60.0f;
constexpr int kBackAfterFrames = 60;  // one second after a death or a clear
constexpr int kPlaysAs = GivenStage::kDefaultPlaysAs;

constexpr const char* kLastSavedKey = "EDITSTAGE";  // the store's key of the stage file saved last
constexpr const char* kUploadKinds = ".txt,.prstage";
constexpr std::size_t kShownFileNameLength = 40;    // characters of a picked file's name in the line
constexpr const char* kDownloadName = "stage.txt";  // an unsaved stage's file, as the player gets it

// The run's z counts among the children of this layer's parent, while the panel and list values
// order the children of this layer itself.
constexpr int kRunZ = 10;
constexpr int kPanelZ = 5;
constexpr int kListZ = 50;

// The bar, the tools row, the palette: design px.
constexpr float kBarY = 590.0f;
// Thirteen buttons fill the bar: 6 + 13 * 70 + 12 * 3.5 = 958 of 960 px. One more needs narrower
// buttons.
constexpr float kBarButtonWidth = 70.0f;
constexpr float kBarButtonHeight = 42.0f;
constexpr float kBarGap = 3.5f;
constexpr float kToolY = 104.0f;
constexpr float kToolButtonWidth = 50.0f;
constexpr float kToolButtonHeight = 34.0f;
constexpr float kPaletteCellWidth = 71.0f;
constexpr float kPaletteCellHeight = 48.0f;
constexpr int kPaletteColumns = 13;
constexpr float kPalettePostWidth = 10.0f;  // the least width of a picture in its cell
constexpr float kFontSize = 15.0f;
constexpr float kToolFontSize = 16.0f;

constexpr engine::Color4F kCellFace{1.0f, 0.96f, 0.86f, 1.0f};
constexpr engine::Color4F kSelection{1.0f, 0.84f, 0.0f, 1.0f};
constexpr engine::Color4F kGroundFill{75 / 255.0f, 64 / 255.0f, 49 / 255.0f, 1.0f};
constexpr engine::Color4F kGroundEdge{37 / 255.0f, 22 / 255.0f, 22 / 255.0f, 1.0f};
constexpr engine::Color4B kSky{150, 214, 250, 255};
constexpr engine::Color4B kPanel{40, 30, 24, 230};

// The session's edit, not a copy. init() never resets it, so a newly made screen shows whatever
// stage the session holds.
editor::StageEdit& edit() {
    return editorSession().edit;
}

// A palette cell: the kind's picture, as the run draws it, fitted into the cell.
engine::Sprite* paletteFace(const editor::RecordKind& kind, engine::Color4F colour) {
    const engine::Size size(kPaletteCellWidth - 3, kPaletteCellHeight - 3);
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(size);
    face->addChild(editor::outlinedBox(size.width, size.height, colour));
    engine::Node* picture = engine::Node::create();
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("anim/pc.png", 8);
    picture->addChild(batch);
    picture->addChild(engine::Node::create());
    engine::Node* markers = picture->getChildren().back();
    // This record is no part of the model. Its x can be 0 because the picture is centred by its
    // covered rectangle further down.
    const PlacedRecord record{0, kind.code, 0, kind.y, kind.width, kind.height, kind.params};
    const engine::Rect covered = editor::addRecordPicture(record, batch, markers);
    // Shrinks to fit but never enlarges. The floor of 1 keeps an empty rectangle from dividing by
    // zero. A picture 116 px wide and 37 px high gets min(1, 58 / 116, 37 / 37) = 0.5.
    const float scale = std::min({1.0f, (size.width - 10) / std::max(covered.size.width, 1.0f),
                                  (size.height - 8) / std::max(covered.size.height, 1.0f)});
    // A post as tall as the screen (the finish line, a slide area) would shrink to a hairline.
    const float scaleX =
        std::min(1.0f, std::max(scale, kPalettePostWidth / std::max(covered.size.width, 1.0f)));
    picture->setScale(scale);
    // Must follow setScale(), whose value it replaces for the width alone. A post 40 px wide and
    // 640 px high has scale 37 / 640, about 0.06, but 10 / 40 = 0.25 across, so it still shows 10
    // px wide.
    picture->setScaleX(scaleX);
    const engine::Vec2 middle(covered.origin.x + covered.size.width / 2,
                              covered.origin.y + covered.size.height / 2);
    // The picture scales about its own origin, so its middle lands at scale * middle; taking that
    // from the face's middle centres it. With scaleX 0.25 and middle.x 320 the position is 34 - 80
    // = -46.
    picture->setPosition(size.width / 2 - scaleX * middle.x, size.height / 2 - scale * middle.y);
    face->addChild(picture);
    return face;
}

// Turns a length into running time at 54 world units a second: one screen of 96 units gives "1.8".
std::string secondsText(float worldUnits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(worldUnits / kRunSpeed));
    return text;
}

// The player's stage files lie in the folder that holds the settings store, so both share one
// place to be written to.
editor::StageFiles playerFiles() {
    return editor::StageFiles(engine::UserDefault::storeFile().parent_path());
}

}  // namespace

// --- Set-up -------------------------------------------------------------------------------------------

engine::Scene* EditorScreen::scene() {
    // A layer that fails to set itself up leaves an empty scene rather than a null one.
    engine::Scene* scene = engine::Scene::create();
    if (EditorScreen* layer = create()) scene->addChild(layer);
    return scene;
}

// The RefPtr takes over the reference made by `new`, so a failed init() releases the layer on
// return; on success that reference goes to the pool and the caller must add the layer to a parent
// to keep it.
EditorScreen* EditorScreen::create() {
    engine::RefPtr<EditorScreen> layer = engine::adoptRef(new EditorScreen());
    if (!layer->init()) return nullptr;
    return layer.handToPool();
}

EditorScreen::EditorScreen() = default;

// Covers a screen torn down in mid-play, when stopPlay() has not run and the given stage would
// still be set.
EditorScreen::~EditorScreen() {
    if (run_) stageSource::beginRun();  // the next run plays its own stage file
}

bool EditorScreen::init() {
    if (!engine::Layer::init()) return false;
    UtilsImage::removeAllPlist();
    UtilsImage::preloadSheetTextures({"pc", "back", "end"});
    UtilsImage::loadImageByPlist("pc");
    UtilsImage::loadImageByPlist("back");
    isSoundInGame = false;

    addChild(engine::LayerColor::create(kSky), -1);
    stageLayer_ = engine::Node::create();
    stageLayer_->setScale(kZoom);
    addChild(stageLayer_, 0);
    stageContent_ = engine::Node::create();
    stageLayer_->addChild(stageContent_);
    // A sibling of stageContent_, not its child: redraw() empties stageContent_, and a selection
    // change can redraw the marks alone.
    selectionMarks_ = engine::Node::create();
    stageLayer_->addChild(selectionMarks_, 1);

    // The menu has to exist before the three build calls, since addButton() and buildPalette() add
    // their items to it. The status label below likewise has to exist before redraw(), which ends
    // by writing into it.
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    buildBar();
    buildTools();
    buildPalette();
    addChild(menu_, kPanelZ + 1);

    status_ = engine::Label::create(" ", fontnameB, kToolFontSize, engine::Size(940, 26),
                                    engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    status_->setAnchorPoint(engine::Vec2(0, 0));
    status_->setPosition(10, 142);
    addChild(status_, kPanelZ + 1);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdateWithPriority(1);  // after the run's own update, as the desktop's frame observer is
    redraw();
    showStageStatus();
    return true;
}

engine::MenuItemSprite* EditorScreen::addButton(const std::string& text, engine::Vec2 corner,
                                                engine::Size size, std::function<void()> action) {
    // The comparison is strict: bar buttons (70 px) take the smaller font for their longer words,
    // tool buttons (exactly 50 px) the larger one.
    const float font = size.width > kToolButtonWidth ? kFontSize : kToolFontSize;
    auto* item = engine::MenuItemSprite::create(editor::buttonFace(text, size, editor::kButtonFace, font),
                                                editor::buttonFace(text, size, editor::kButtonPressed, font),
                                                editor::buttonFace(text, size, editor::kButtonOff, font),
                                                [action = std::move(action)](engine::Ref*) { action(); });
    item->setAnchorPoint(engine::Vec2(0, 0));
    item->setPosition(corner);
    menu_->addChild(item);
    return item;
}

void EditorScreen::buildBar() {
    engine::LayerColor* panel = engine::LayerColor::create(kPanel, 960, 640 - kViewTop);
    panel->setPosition(0, kViewTop);
    addChild(panel, kPanelZ);
    const engine::Size size(kBarButtonWidth, kBarButtonHeight);
    float x = 6;
    // Gives the corner of the next free place and moves on by one button and gap: x is 6, then
    // 79.5, then 153. The order of the calls below is therefore the order on the bar.
    const auto next = [&x] {
        const float at = x;
        x += kBarButtonWidth + kBarGap;
        return engine::Vec2(at, kBarY);
    };
    addButton(tr("editor.title"), next(), size, [this] { keyBackClicked(); });
    addButton(tr("editor.new"), next(), size, [this] { newStage(); });
    addButton(tr("editor.open"), next(), size, [this] { openList(); });
    addButton(tr("editor.save"), next(), size, [this] { save(); });
    // Undo, redo, paste and the several switch are kept in members because refreshButtons()
    // changes their look with the state of the edit.
    undoButton_ = addButton(tr("editor.undo"), next(), size, [this] {
        edit().undo();
        redraw();
    });
    redoButton_ = addButton(tr("editor.redo"), next(), size, [this] {
        edit().redo();
        redraw();
    });
    addButton(tr("editor.copy"), next(), size, [this] {
        edit().copySelection();
        refreshButtons();
    });
    pasteButton_ = addButton(tr("editor.paste"), next(), size, [this] {
        edit().paste(kPasteOffset);
        redraw();
    });
    addButton(tr("editor.delete"), next(), size, [this] {
        edit().deleteSelection();
        redraw();
    });
    severalButton_ = addButton(tr("editor.several"), next(), size, [this] {
        selectingSeveral_ = !selectingSeveral_;
        refreshButtons();
    });
    addButton(tr("editor.play"), next(), size, [this] { play(false); });
    addButton(tr("editor.playHere"), next(), size, [this] { play(true); });
    // Always answers: without a clear it says one is needed (the line under the view says whether).
    addButton(tr("editor.share"), next(), size, [this] { share(); });
}

// The keys' and pads' way to do what a drag does: scroll, move and size the selection, its parameter,
// the stage's length, and the next or previous record in the view.
void EditorScreen::buildTools() {
    // The panels stack without overlap: the palette takes y 0 to 100, this one 100 to 172, where
    // the view begins. Inside it the tool buttons reach from 104 to 138 and the status line from
    // 142 to 168.
    engine::LayerColor* panel =
        engine::LayerColor::create(kPanel, 960, kViewBottom - 2 * kPaletteCellHeight - 4);
    panel->setPosition(0, 2 * kPaletteCellHeight + 4);
    addChild(panel, kPanelZ);
    engine::LayerColor* palettePanel = engine::LayerColor::create(kPanel, 960, 2 * kPaletteCellHeight + 4);
    addChild(palettePanel, kPanelZ);

    const engine::Size size(kToolButtonWidth, kToolButtonHeight);
    struct Tool {
        const char* key;
        std::function<void()> action;
    };
    // World y grows downward, so moving up is a negative step. The actions need not redraw, as the
    // button made from each does so after running it. Sixteen buttons at steps of 59 px end at 6 +
    // 15 * 59 + 50 = 941 px.
    const Tool tools[] = {
        {shownText("editor.scrollLeft"), [this] { scrollBy(-kScrollStep); }},
        {shownText("editor.scrollRight"), [this] { scrollBy(kScrollStep); }},
        {shownText("editor.moveLeft"), [this] { edit().moveSelection(-kNudge, 0); }},
        {shownText("editor.moveRight"), [this] { edit().moveSelection(kNudge, 0); }},
        {shownText("editor.moveUp"), [this] { edit().moveSelection(0, -kNudge); }},
        {shownText("editor.moveDown"), [this] { edit().moveSelection(0, kNudge); }},
        {shownText("editor.narrower"), [this] { edit().resizeSelection(-editor::kTileWidth, 0); }},
        {shownText("editor.wider"), [this] { edit().resizeSelection(editor::kTileWidth, 0); }},
        {shownText("editor.lower"), [this] { edit().resizeSelection(0, -editor::kTileWidth); }},
        {shownText("editor.taller"), [this] { edit().resizeSelection(0, editor::kTileWidth); }},
        {shownText("editor.paramDown"), [this] { edit().changeParam(-1); }},
        {shownText("editor.paramUp"), [this] { edit().changeParam(1); }},
        {shownText("editor.shorter"), [this] { edit().setLength(edit().model().length() - kScreenWidth); }},
        {shownText("editor.longer"), [this] { edit().setLength(edit().model().length() + kScreenWidth); }},
        {shownText("editor.previous"), [this] { edit().selectNeighbour(editorSession().scrollX, -1); }},
        {shownText("editor.next"), [this] { selectNext(); }},
    };
    float x = 6;
    for (const Tool& tool : tools) {
        // The button keeps its own copy of the action, because the tools array ends with this
        // function while the button lives on.
        std::function<void()> action = tool.action;
        addButton(tr(tool.key), engine::Vec2(x, kToolY), size, [this, action] {
            action();
            redraw();
        });
        x += kToolButtonWidth + 9;
    }
}

// Lays the kinds out in two rows of 13, the first row on top: kind 0 sits at (4, 50), kind 13 at
// (4, 2). The row term 1 - i / 13 is unsigned and holds only for i below 26, so more kinds need
// another layout. The index a cell passes to placeKind() is the kind's place in recordKinds(), so
// both must keep using the same order.
void EditorScreen::buildPalette() {
    const auto kinds = editor::recordKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float x = 4 + static_cast<float>(i % kPaletteColumns) * kPaletteCellWidth;
        const float y = 2 + static_cast<float>(1 - i / kPaletteColumns) * kPaletteCellHeight;
        auto* item = engine::MenuItemSprite::create(paletteFace(kinds[i], kCellFace),
                                                    paletteFace(kinds[i], kSelection),
                                                    [this, i](engine::Ref*) { placeKind(i); });
        item->setAnchorPoint(engine::Vec2(0, 0));
        item->setPosition(x, y);
        menu_->addChild(item);
    }
}

// --- Drawing ------------------------------------------------------------------------------------------

void EditorScreen::redraw() {
    editor::EditorSession& session = editorSession();
    const float length = edit().model().length();
    // The one place that limits scrolling; other code may set scrollX freely and then call
    // redraw(). A stage 960 units long allows -48 to 912, one of 30 units -48 to 0, so half a
    // screen of empty space can show at the left.
    session.scrollX = std::clamp(session.scrollX, -kScrollStep, std::max(length - kScrollStep, 0.0f));
    stageLayer_->setPosition(-session.scrollX * 10 * kZoom, kViewBottom);

    // This also removes the nodes batch_ and markers_ point to, so both are set again below before
    // anything is drawn through them.
    stageContent_->removeAllChildrenWithCleanup(true);
    // The ground from the start of the stage to its end, as the run draws its bands.
    engine::DrawNode* ground = engine::DrawNode::create();
    const float end = 10 * length;
    // These are game layer pixels with y upward. The ground's top at 100 px is world y (640 - 100)
    // / 10 = 54.
    ground->drawPolygon({{0, 0}, {end, 0}, {end, 80}, {0, 80}}, kGroundFill, 0, kGroundFill);
    ground->drawPolygon({{0, 80}, {end, 80}, {end, 100}, {0, 100}}, kGroundEdge, 0, kGroundEdge);
    stageContent_->addChild(ground);
    batch_ = engine::SpriteBatchNode::create("anim/pc.png", 450);
    stageContent_->addChild(batch_, 1);
    markers_ = engine::Node::create();
    stageContent_->addChild(markers_, 2);
    // Only what the view shows, and a screen to each side for the drags.
    const float left = session.scrollX - kScreenWidth;
    const float right = session.scrollX + kViewWorldWidth + kScreenWidth;
    for (const PlacedRecord& record : edit().model().placedRecords()) {
        // A record is left out only when it lies wholly outside, so one that reaches in from
        // either side is still drawn. At scrollX 0 the range is -96 to 288.
        if (record.right() < left || record.left() > right) continue;
        editor::addRecordPicture(record, batch_, markers_);
    }
    drawSelection();
    refreshButtons();
    showStageStatus();
}

void EditorScreen::drawSelection() {
    selectionMarks_->removeAllChildrenWithCleanup(true);
    for (int id : edit().selection()) {
        // The selection holds ids, not records; an id the model no longer knows is passed over.
        const std::optional<PlacedRecord> record = edit().model().find(id);
        if (!record) continue;
        const editor::Bounds b = editor::StageEdit::boundsOf(*record);
        engine::DrawNode* mark = engine::DrawNode::create();
        // Turns world units with y downward into layer pixels with y upward: a top of 44 becomes
        // 200 and a bottom of 54 becomes 100. The border of 4 px shows as 2 px at half size.
        const float l = 10 * b.left, r = 10 * b.right, t = 640 - 10 * b.top, u = 640 - 10 * b.bottom;
        mark->drawPolygon({{l, u}, {r, u}, {r, t}, {l, t}}, engine::Color4F{1, 0.84f, 0, 0.15f}, 4.0f,
                          kSelection);
        selectionMarks_->addChild(mark);
    }
}

void EditorScreen::refreshButtons() {
    undoButton_->setEnabled(edit().canUndo());
    redoButton_->setEnabled(edit().canRedo());
    pasteButton_->setEnabled(edit().hasCopy());
    // The several switch has no pressed state of its own, so being 8 percent larger is what shows
    // that it is on.
    severalButton_->setScale(selectingSeveral_ ? 1.08f : 1.0f);
}

// The text lasts until the next showStageStatus(). redraw() ends with that call, so a message for
// the player has to be set after any redraw, not before it.
void EditorScreen::setStatus(std::string text) {
    statusLine_ = std::move(text);
    status_->setString(statusLine_);
}

// What is selected, the stage's length, and whether it has its clear.
void EditorScreen::showStageStatus() {
    const editor::EditorSession& session = editorSession();
    std::string text;
    if (edit().selection().size() == 1) {
        const std::optional<PlacedRecord> record = edit().model().find(*edit().selection().begin());
        // Null both for a record missing from the model and for one that matches no kind; either
        // is named "other".
        const editor::RecordKind* kind = record ? editor::kindOf(*record) : nullptr;
        text = kind ? tr(kind->nameKey) : tr("editor.kind.other");
        // Only the first parameter is shown, and only when the record has one.
        if (record && !record->params.empty()) text += " · " + tr("editor.param", {record->params[0]});
    } else if (!edit().selection().empty()) {
        text = tr("editor.selected", {static_cast<int>(edit().selection().size())});
    } else {
        text = tr("editor.records", {edit().model().recordCount()});
    }
    text += " · " + tr("editor.length") + " " + secondsText(edit().model().length()) + tr("editor.seconds");
    text += " · " + (session.hasClear() ? tr("editor.cleared") : tr("editor.notCleared"));
    if (!session.fileName.empty()) text += " · " + session.fileName;
    setStatus(text);
}

// --- Coordinates ---------------------------------------------------------------------------------------

engine::Vec2 EditorScreen::worldAt(engine::Vec2 screen) const {
    // Undoes the layer's offset and zoom, then turns y over. At scrollX 48 the layer stands at
    // -240, so the screen point (240, 372) is layer (960, 400) and world (96, 24).
    const float layerX = (screen.x - stageLayer_->getPositionX()) / kZoom;
    const float layerY = (screen.y - kViewBottom) / kZoom;
    return engine::Vec2(layerX / 10, (640 - layerY) / 10);
}

// The exact inverse of worldAt(): world (96, 24) at scrollX 48 gives (-240 + 480, 172 + 200) =
// (240, 372). A change to one formula needs the same change in the other.
engine::Vec2 EditorScreen::screenAt(engine::Vec2 world) const {
    return engine::Vec2(stageLayer_->getPositionX() + kZoom * 10 * world.x,
                        kViewBottom + kZoom * (640 - 10 * world.y));
}

bool EditorScreen::inStageView(engine::Vec2 screen) const {
    // The 10 px below the view count too, which is world y down to 66. Only the height is tested,
    // as the view spans the whole width.
    return screen.y > kViewBottom - 10 && screen.y < kViewTop;
}

// The next record to the right of the selection (or of the view's left edge), the view following it.
void EditorScreen::selectNext() {
    edit().selectNeighbour(editorSession().scrollX, 1);
    if (edit().selection().empty()) return;
    const std::optional<PlacedRecord> record = edit().model().find(*edit().selection().begin());
    // Scrolls only when the record's x lies beyond the right edge, and then puts it half a screen
    // into the view: at scrollX 0, a record at 250 gives scrollX 202. The caller's redraw()
    // applies the scroll limits.
    if (record && record->x > editorSession().scrollX + kViewWorldWidth)
        editorSession().scrollX = record->x - kScrollStep;
}

void EditorScreen::scrollBy(float worldUnits) {
    editorSession().scrollX += worldUnits;
    redraw();
}

// --- Touches in the view ----------------------------------------------------------------------------

bool EditorScreen::onTouchBegan(const engine::Touch& touch) {
    // Refuses the touch during play, under the open list, outside the view, or while another
    // finger's gesture is under way, so the gesture members below describe one finger at a time.
    if (isPlaying() || listPanel_ || gesture_ != Gesture::None || !inStageView(touch.location)) return false;
    gestureTouch_ = touch.id;
    gestureStart_ = worldAt(touch.location);
    const std::optional<int> hit = edit().recordAt(gestureStart_.x, gestureStart_.y);
    // With the several switch on, a touch on a record only changes the selection. The touch is
    // still claimed, but with no gesture its moves do nothing.
    if (hit && selectingSeveral_) {
        edit().select(*hit, true);
        gesture_ = Gesture::None;
        drawSelection();
        showStageStatus();
        return true;
    }
    if (hit) {
        // A record already selected keeps the whole selection, so a drag moves the group; any
        // other record becomes the sole selection first. The selection must be settled before
        // beginDrag().
        if (!edit().selection().count(*hit)) edit().select(*hit, false);
        edit().beginDrag();
        gesture_ = Gesture::Drag;
    } else if (selectingSeveral_) {
        gesture_ = Gesture::Band;
    } else {
        edit().clearSelection();
        // The pan is measured from this scroll position, not from the last move.
        panStartScroll_ = editorSession().scrollX;
        gesture_ = Gesture::Pan;
    }
    drawSelection();
    showStageStatus();
    return true;
}

void EditorScreen::onTouchMoved(const engine::Touch& touch) {
    if (touch.id != gestureTouch_) return;
    // Measured in screen px from where the finger came down, because worldAt() depends on the
    // layer's position and a pan moves the layer. One world unit is 5 px here, so 50 px to the
    // right are 10 units; dy changes sign because world y grows downward.
    const engine::Vec2 startScreen = touch.startLocation;
    const float dxWorld = (touch.location.x - startScreen.x) / (10 * kZoom);
    const float dyWorld = -(touch.location.y - startScreen.y) / (10 * kZoom);
    if (gesture_ == Gesture::Drag) {
        // The distance is the total since beginDrag(), not the step since the last move.
        edit().dragBy(dxWorld, dyWorld);
        redraw();
    } else if (gesture_ == Gesture::Pan) {
        // The stage follows the finger: from scroll 100, a drag of 10 units to the right gives 90.
        // Starting from panStartScroll_ each time means that scroll cut off at a limit does not
        // add up; moving the finger back returns the stage to its old place.
        editorSession().scrollX = panStartScroll_ - dxWorld;
        redraw();
    }
}

void EditorScreen::onTouchEnded(const engine::Touch& touch) {
    if (touch.id != gestureTouch_) return;
    onTouchMoved(touch);  // where it ended counts, should it have moved since its last move
    if (gesture_ == Gesture::Drag) edit().endDrag();
    if (gesture_ == Gesture::Band) {
        const engine::Vec2 end = worldAt(touch.location);
        // The band may be drawn in any direction, so its corners are sorted first: from (50, 40)
        // to (20, 60) asks for x 20 to 50 and y 40 to 60.
        edit().selectAll(edit().recordsIn(std::min(gestureStart_.x, end.x), std::min(gestureStart_.y, end.y),
                                          std::max(gestureStart_.x, end.x),
                                          std::max(gestureStart_.y, end.y)));
    }
    gesture_ = Gesture::None;
    // From here on, later events of this finger fail the id test in the two handlers above.
    gestureTouch_ = -1;
    redraw();
}

// --- Commands ----------------------------------------------------------------------------------------

void EditorScreen::placeKind(std::size_t kind) {
    // New records go to the middle of the view: at scrollX 0 that is x 96.
    edit().place(kind, editorSession().scrollX + kViewWorldWidth / 2);
    redraw();
}

void EditorScreen::newStage() {
    edit().reset(editor::StageModel::newStage());
    // With no name, the next save takes a fresh one instead of writing over the file of the stage
    // that was open before.
    editorSession().fileName.clear();
    editorSession().scrollX = 0;
    redraw();
}

void EditorScreen::save() {
    editor::EditorSession& session = editorSession();
    const editor::StageFiles files = playerFiles();
    // The name is kept even when the write fails, so another try goes to the same file.
    if (session.fileName.empty()) session.fileName = files.freshName();
    const std::string problem = files.write(session.fileName, edit().model().toText());
    if (!problem.empty()) {
        setStatus(tr("editor.saveFailed") + " " + problem);
        return;
    }
    // Only after a write that succeeded; the failing path above leaves the edit's saved mark as it
    // was.
    edit().markSaved();
    // The store's save is what the browser copies its persistent storage after, stage files and all.
    engine::UserDefault::getInstance()->setStringForKey(kLastSavedKey, session.fileName);
    showStageStatus();
    setStatus(tr("editor.saved") + " " + session.fileName);
}

// "My stages": the player's, the shared ones opened, the game's twenty; files in and out where the
// platform hands them over.
void EditorScreen::openList() {
    if (listPanel_) return;
    MyStagesList::Actions actions;
    actions.openPlayerStage = [this](const std::string& name) { openPlayerStage(name); };
    actions.openSharedStage = [this](const std::string& data) { openSharedStage(data); };
    actions.openGameStage = [this](int stage) { openGameStage(stage); };
    actions.upload = [this] { askForFile(); };
    actions.download = [this] { handOverStage(); };
    actions.close = [this] { closeList(); };
    listPanel_ = MyStagesList::create(std::move(actions));
    // Without a panel the menu must keep its touches, since only closeList() gives them back and
    // it does nothing when no list is open.
    if (!listPanel_) return;
    addChild(listPanel_, kListZ, MyStagesList::kTag);
    detachMenuTouches(menu_);
}

// Does nothing when the list is not open, so callers need not ask first. Giving the touches back
// belongs to the detach in openList(); one without the other leaves the buttons dead.
void EditorScreen::closeList() {
    if (!listPanel_) return;
    listPanel_->removeFromParentAndCleanup(true);
    listPanel_ = nullptr;
    reattachMenuTouches(menu_);
}

// A stage text from anywhere opens only as the loader reads it, unmended; `source` names it in the
// line under the view when it does not. `fileName` is the player's stage file it saves to: empty for
// any other source, which so becomes a new stage of the player's (saving never writes back to it).
void EditorScreen::openText(std::string_view text, const std::string& source, const std::string& fileName) {
    closeList();
    std::string error;
    std::optional<editor::StageModel> model = editor::StageModel::fromText(text, source, error);
    // Parsing comes before reset(), so a text that fails leaves the current stage, its file name
    // and its scroll position untouched.
    if (!model) {
        setStatus(error);
        return;
    }
    edit().reset(std::move(*model));
    editorSession().fileName = fileName;
    editorSession().scrollX = 0;
    redraw();
}

// The name is passed twice, as the source for messages and as the file that saving writes to.
void EditorScreen::openPlayerStage(const std::string& name) {
    const editor::StageFileRead file = playerFiles().read(name);
    if (!file.error.empty()) {
        closeList();
        setStatus(file.error);
        return;
    }
    openText(file.text, name, name);
}

void EditorScreen::openGameStage(int stageNumber) {
    const engine::FileUtils::ReadResult file =
        engine::FileUtils::getInstance()->getFileData(stageFilePath(stageNumber), engine::kStageFileLimit);
    if (!file.ok) {
        closeList();
        setStatus(file.error);
        return;
    }
    openText(std::string(file.bytes.begin(), file.bytes.end()), stageFilePath(stageNumber), "");
}

// A shared stage the player opened (and so proved) before, its stage text taken from its link.
void EditorScreen::openSharedStage(const std::string& shareData) {
    const SharedStageRead read = decodeSharedStage(shareData);
    if (!read.stage) {
        closeList();
        setStatus(read.error);
        return;
    }
    const std::vector<unsigned char>& text = read.stage->stageText;
    // The title serves only as the source named in an error; the empty file name makes the stage a
    // new one.
    openText(std::string(text.begin(), text.end()), read.stage->title, "");
}

void EditorScreen::askForFile() {
    closeList();
    // Returns without a file. What the player picks arrives later, and update() collects it in a
    // frame when no run is on.
    engine::fileHandOver::ask(kUploadKinds);
    setStatus(tr("editor.choosingFile"));
}

// A file the player picked: a stage file, bounded as any stage file the game reads. Its name, from the
// player's system, is only shown.
void EditorScreen::openPickedFile(const engine::fileHandOver::File& file) {
    const std::string shownName = shortenedText(file.name, kShownFileNameLength);
    // Tested before the bytes are copied and parsed.
    if (file.bytes.size() > engine::kStageFileLimit) {
        setStatus(shownName + ": " + tr("editor.fileTooLarge"));
        return;
    }
    openText(std::string(file.bytes.begin(), file.bytes.end()), shownName, "");
}

void EditorScreen::handOverStage() {
    closeList();
    const std::string& name = editorSession().fileName;
    // Hands over the stage as it stands in the editor, unsaved changes included, not the file last
    // written.
    const std::string text = edit().model().toText();
    const std::string fileName = name.empty() ? kDownloadName : name;
    engine::fileHandOver::offer({fileName, std::vector<unsigned char>(text.begin(), text.end())});
    setStatus(tr("editor.downloaded") + " " + fileName);
}

// The share screen of the stage and the solution of its clear; only a cleared stage has one.
void EditorScreen::share() {
    const editor::EditorSession& session = editorSession();
    // This test has to come before session.solution is dereferenced below.
    if (!session.hasClear()) {
        setStatus(tr("editor.shareNeedsClear"));
        return;
    }
    SharedStage stage;
    const std::string text = edit().model().toText();
    stage.stageText.assign(text.begin(), text.end());
    stage.solutionText = formatSolution(*session.solution);
    const std::string& name = session.fileName;
    // Cuts off the last extension only: "a.b.txt" becomes "a.b". Without a dot rfind() gives npos
    // and the whole name stays.
    stage.title = name.empty() ? tr("editor.playTitle") : name.substr(0, name.rfind('.'));
    SharePop::openOn(this, stage);
}

// --- Play --------------------------------------------------------------------------------------------

void EditorScreen::play(bool fromView) {
    if (isPlaying()) return;
    std::string text = edit().model().toText();
    if (fromView) {
        // The records from the view's left edge on, the view's edge brought to the run-up's end.
        const float from = editorSession().scrollX + kFromHereLead;
        // Moves the cut so that `from` lands on world x 60. With the view at scrollX 100, from is
        // 108 and shift 48: a record at 108 goes to 60, one at 158 to 110.
        const float shift = from - kFromHereStart;
        std::vector<PlacedRecord> kept;
        // Taken by value, so the shift changes a copy and the edited stage stays as it is. A
        // record that straddles the cut is kept whole and may begin left of 60.
        for (PlacedRecord record : edit().model().placedRecords()) {
            if (record.right() < from) continue;
            record.x -= shift;
            kept.push_back(record);
        }
        text = editor::StageModel::withRecords(kept).toText();
    }
    GivenStage given;
    given.text.assign(text.begin(), text.end());
    given.title = tr("editor.playTitle");
    given.playsAs = kPlaysAs;
    // Checked before playNext(), so a stage that cannot be played leaves the editor on screen with
    // the reason and nothing waiting for the next run.
    const std::string problem = givenStageProblem(given);
    if (!problem.empty()) {
        setStatus(problem);
        return;
    }
    stageSource::playNext(std::move(given));
    // A clear of a cut stage does not prove the whole one, so enterRun() records only plays from
    // the start.
    playFromStart_ = !fromView;
    enterRun();
}

void EditorScreen::enterRun() {
    NOWSTG = kPlaysAs - 1;
    // Clears a practice start left from elsewhere, so that the run begins at the stage's
    // beginning. Like NOWSTG, it is set before the run is created.
    nextPracticeStart() = PracticeStart{};
    if (playFromStart_) {
        recorder_ = std::make_unique<ClearRecorder>([](SolutionFile solution) {
            // The solution is stored together with the text it solves. The model cannot change
            // during play, as the editor takes no touches then, so this is the text that was
            // played.
            editorSession().solution = std::move(solution);
            editorSession().solvedText = editorSession().edit.model().toText();
        });
    }
    gameRun* run = gameRun::create();
    if (!run) return;
    run_ = run;
    framesAfterEnd_ = 0;
    setVisible(false);
    setKeypadEnabled(false);  // the run's back key pauses it
    detachMenuTouches(menu_);
    // The run is a sibling, not a child, because this layer has just been made invisible and would
    // hide it too. The parent owns it; run_ only borrows it until stopPlay().
    getParent()->addChild(run, kRunZ);
    isSoundInGame = true;
}

// Two modes: without a run it looks for a picked file, with one it watches for the end. It keeps
// running while the layer is hidden, and that is what brings the editor back.
void EditorScreen::update(float /*dt*/) {
    if (!run_) {
        if (std::optional<engine::fileHandOver::File> file = engine::fileHandOver::takeArrived())
            openPickedFile(*file);
        return;
    }
    if (recorder_) {
        // Follows the run's own update of the same frame, which the priority set in init()
        // ensures.
        recorder_->afterFrame(engine::Director::getInstance()->getFrameCount(), run_);
    }
    // Death, a clear and an unreadable stage all count as the end. The count goes up once a frame
    // from the first such frame, and at 60 the editor returns.
    if (run_->death.isDie || run_->finish.isFinishing || run_->status.isStageUnreadable) ++framesAfterEnd_;
    if (framesAfterEnd_ >= kBackAfterFrames) stopPlay();
}

// Undoes enterRun(): the run is removed and run_ cleared, the given stage is dropped, then
// visibility, keys and menu touches come back. Clearing run_ also makes a second call, and the
// destructor's test, do nothing.
void EditorScreen::stopPlay() {
    if (!run_) return;
    recorder_.reset();
    engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
    isSoundInGame = false;
    run_->removeFromParentAndCleanup(true);
    run_ = nullptr;
    stageSource::beginRun();
    setVisible(true);
    setKeypadEnabled(true);
    reattachMenuTouches(menu_);
    redraw();
}

// Closes what lies on top first: the share screen handles the key itself, then the list, and only
// with neither open does the editor go back to the title. The bar's title button comes through
// here as well.
void EditorScreen::keyBackClicked() {
    if (getChildByTag(SharePop::kTag)) return;  // the back key closes the share screen, not the editor
    if (listPanel_) {
        closeList();
        return;
    }
    leaveScreen(this, &SceneRouter::openTitle);
}
