/*
 * Shows one stage's tallies, plain play beside practice, as a table and as a plot of where the
 * deaths happened. create() builds the fixed pieces once, with blank labels and empty draw nodes,
 * and showStage() fills them; the previous and next buttons call showStage() again on the same
 * popup. Drawing the silhouette also measures the stage and sets stageLength_, which the table's
 * percentages and the plot's scale divide by, so it has to come first. In the column arrays index
 * 0 is plain and 1 is practice.
 */
#include "ui/StageStatsPop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/ShownText.h"
#include "data/StageStatsFile.h"
#include "data/loadTxt.h"
#include "data/objBox.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "mechanics/ObstacleConstants.h"
#include "mechanics/TalkFonts.h"
#include "ui/MenuTouches.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr engine::Rect kPanelCapInsets{16.0f, 16.0f, 51.0f, 51.0f};  // the popup frames' corners
constexpr const char* kOuterFrame = "images/popup/img_popup_0.png";
constexpr const char* kInnerFrame = "images/popup/img_popup_1.png";
constexpr engine::Color3B kInk{0, 0, 0};
constexpr engine::Color3B kSoftInk{90, 80, 70};
constexpr engine::Color3B kPressedInk{120, 120, 120};
constexpr int kFramesPerSecond = 60;
constexpr int kPercent = 100;

// The panel and its pieces, design pixels.
const engine::Rect kOuter(60.0f, 12.0f, 840.0f, 570.0f);  // under the stage select's banner
const engine::Rect kInner(70.0f, 92.0f, 820.0f, 480.0f);
constexpr float kTitleY = 526.0f;
constexpr float kTitleSize = 32.0f;
constexpr float kTitleHeight = 44.0f;
constexpr float kTableLeft = 110.0f;
constexpr float kNameWidth = 290.0f;
constexpr float kValueLeft[2] = {420.0f, 640.0f};  // plain, practice
constexpr float kValueWidth = 200.0f;
constexpr float kHeaderY = 490.0f;
constexpr float kFirstRowY = 456.0f;
constexpr float kRowPitch = 33.0f;
constexpr float kRowHeight = 32.0f;
constexpr float kTableSize = 24.0f;
constexpr float kCaptionY = 284.0f;
constexpr float kCaptionSize = 22.0f;
constexpr float kCaptionWidth = 440.0f;
constexpr float kCaptionHeight = 30.0f;

// The plot: the silhouette strip, and the deaths' bars standing on it.
const engine::Rect kStrip(110.0f, 110.0f, 740.0f, 70.0f);
constexpr float kBarsBottom = 184.0f;
constexpr float kBarsHeight = 94.0f;  // the place of the most deaths
constexpr float kMinColumnWidth = 4.0f;
constexpr float kMinBoxWidth = 2.0f;  // the narrowest box of a long stage still shows
constexpr float kBestMarkWidth = 2.0f;
constexpr engine::Color4F kStripColour{0.93f, 0.9f, 0.84f, 1.0f};
constexpr engine::Color4F kSilhouetteColour{0.22f, 0.2f, 0.26f, 1.0f};
constexpr engine::Color4F kPlainDeathColour{0.8f, 0.16f, 0.16f, 1.0f};
constexpr engine::Color4F kPracticeDeathColour{1.0f, 0.6f, 0.0f, 1.0f};
constexpr engine::Color4F kBestMarkColour{0.16f, 0.62f, 0.24f, 1.0f};
constexpr float kLegendSquare = 16.0f;
constexpr float kLegendSquareLift = 7.0f;  // the square's bottom above the caption's
constexpr float kLegendGap = 6.0f;
constexpr float kLegendWidth = 110.0f;
constexpr float kLegendSize = 20.0f;
constexpr float kLegendX[2] = {560.0f, 700.0f};

// The buttons.
const engine::Size kButtonSize(160.0f, 56.0f);
constexpr float kButtonY = 26.0f;
constexpr float kButtonX[3] = {210.0f, 480.0f, 750.0f};  // previous, close, next: centres
constexpr float kButtonTextSize = 26.0f;
constexpr float kPressedScale = 0.95f;

// The row number also indexes values_, so the captions and the figures follow the same enum.
// Whatever has no case of its own gets the caption for time: a new row needs a case here, a value
// in fillTable() and room above the plot.
const char* rowKey(int row) {
    switch (row) {
        case StageStatsPop::kAttempts:
            return shownText("stats.attempts");
        case StageStatsPop::kDeaths:
            return shownText("stats.deaths");
        case StageStatsPop::kClears:
            return shownText("stats.clears");
        case StageStatsPop::kBestDistance:
            return shownText("stats.best");
        default:
            return shownText("stats.time");
    }
}

engine::Label* label(const std::string& text, const char* font, float size, engine::Rect box,
                     engine::TextHAlignment alignment, engine::Color3B colour) {
    engine::Label* made =
        engine::Label::create(text, font, size, box.size, alignment, engine::TextVAlignment::Center);
    // The lower left anchor lets box.origin be used as the position; the text is centred
    // vertically within the box's height.
    made->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    made->setPosition(box.origin);
    made->setColor(colour);
    return made;
}

engine::Node* frame(const char* path, engine::Rect box) {
    engine::Node* node = engine::NineSliceSprite::create(path, kPanelCapInsets);
    if (!node) node = engine::Node::create();  // the texts still show without the picture
    node->setContentSize(box.size);
    node->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    node->setPosition(box.origin);
    return node;
}

void fillRect(engine::DrawNode* node, float left, float bottom, float width, float height,
              engine::Color4F colour) {
    // The corners go round from the lower left. The border has a width of 0, so the last colour
    // adds nothing to the rectangle's size.
    node->drawPolygon(
        {{left, bottom}, {left + width, bottom}, {left + width, bottom + height}, {left, bottom + height}},
        colour, 0.0f, colour);
}

// A framed button face with its text; pressed, smaller and greyer.
engine::Sprite* buttonFace(const std::string& text, bool isPressed) {
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(kButtonSize);
    face->addChild(frame(kInnerFrame, engine::Rect(0.0f, 0.0f, kButtonSize.width, kButtonSize.height)));
    face->addChild(label(text, fontnameEB, kButtonTextSize,
                         engine::Rect(0.0f, 0.0f, kButtonSize.width, kButtonSize.height),
                         engine::TextHAlignment::Center, isPressed ? kPressedInk : kInk));
    if (isPressed) face->setScale(kPressedScale);
    return face;
}

engine::MenuItemSprite* button(const std::string& text, int index,
                               engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(buttonFace(text, false), buttonFace(text, true), std::move(callback));
    // Anchored at the middle of the bottom edge, so kButtonX holds centres while kButtonY is the
    // bottom.
    item->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    item->setPosition(kButtonX[index], kButtonY);
    return item;
}

// Records of these types are left out of the silhouette and out of the stage's measured height and
// length. The finish line is among them, yet its x is still used, which is why drawSilhouette()
// reads it before asking here.
bool isMarker(int type) {
    using namespace run;
    return type == kTypeGuidePoint || type == kTypeSlideArea || type == kTypeFinishLine ||
           type == kTypeFinishBox || type == kTypeIgnored;
}

std::string timeText(std::int64_t frames) {
    // Whole seconds, the rest dropped: 59 frames show as 0:00, 300 frames as 0:05 and 4500 frames
    // as 1:15.
    const std::int64_t seconds = frames / kFramesPerSecond;
    const std::int64_t minutes = seconds / 60;
    const std::string secondsPart = std::to_string(seconds % 60);
    std::string text = std::to_string(minutes % 60) + ":" + (secondsPart.size() < 2 ? "0" : "") + secondsPart;
    // From an hour on, the hours go in front and the minutes are padded too. 223500 frames are
    // 3725 seconds, or 62 minutes and 5 seconds: the text is 2:05 so far and becomes 1:02:05.
    // Hours are not wrapped into days.
    if (minutes >= 60) {
        const std::string minutesPart = std::to_string(minutes % 60);
        text = std::to_string(minutes / 60) + ":" + (minutesPart.size() < 2 ? "0" : "") + text;
    }
    return text;
}

}  // namespace

engine::MenuItemSprite* StageStatsPop::createOpenButton(std::function<void(engine::Ref*)> callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        buttonFace(tr("stats.open"), false), buttonFace(tr("stats.open"), true), std::move(callback));
    // No position is set: the caller places the button by its lower left corner.
    item->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return item;
}

StageStatsPop::StageStatsPop(StageFilter isShown, CloseHandler onClose)
    : isShown_(std::move(isShown)), onClose_(std::move(onClose)) {}

StageStatsPop* StageStatsPop::create(int stageNumber, StageFilter isShown, CloseHandler onClose) {
    engine::RefPtr<StageStatsPop> popup =
        engine::adoptRef(new StageStatsPop(std::move(isShown), std::move(onClose)));
    if (!popup->build()) return nullptr;
    // Comes after build(), because showStage() writes into the title, value labels and draw nodes
    // that build() makes.
    popup->showStage(stageNumber);
    return popup.handToPool();
}

bool StageStatsPop::build() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(kDim, screen.width, screen.height)) return false;
    addChild(frame(kOuterFrame, kOuter));
    addChild(frame(kInnerFrame, kInner));
    title_ = label(" ", fontnameEB, kTitleSize,
                   engine::Rect(kInner.origin.x, kTitleY, kInner.size.width, kTitleHeight),
                   engine::TextHAlignment::Center, kInk);
    addChild(title_);
    buildTable();
    buildPlotFrame();
    buildMenu();
    return true;
}

void StageStatsPop::buildTable() {
    for (int column = 0; column < 2; ++column) {
        const std::string heading = column == 1 ? tr("stats.practice") : tr("stats.plain");
        addChild(label(heading, fontnameEB, kTableSize,
                       engine::Rect(kValueLeft[column], kHeaderY, kValueWidth, kRowHeight),
                       engine::TextHAlignment::Center, kSoftInk));
    }
    for (int row = 0; row < kRowCount; ++row) {
        // Rows go down from the first by the pitch: row 3 lies at 456 - 3 * 33 = 357.
        const float y = kFirstRowY - kRowPitch * static_cast<float>(row);
        addChild(label(tr(rowKey(row)), fontnameB, kTableSize,
                       engine::Rect(kTableLeft, y, kNameWidth, kRowHeight), engine::TextHAlignment::Left,
                       kInk));
        for (int column = 0; column < 2; ++column) {
            // The labels are kept so that fillTable() can change their text when another stage is
            // shown; the headings and captions stay as they are.
            values_[row][column] =
                label(" ", reguFont, kTableSize, engine::Rect(kValueLeft[column], y, kValueWidth, kRowHeight),
                      engine::TextHAlignment::Center, kInk);
            addChild(values_[row][column]);
        }
    }
}

void StageStatsPop::buildPlotFrame() {
    addChild(label(tr("stats.plot"), fontnameB, kCaptionSize,
                   engine::Rect(kTableLeft, kCaptionY, kCaptionWidth, kCaptionHeight),
                   engine::TextHAlignment::Left, kInk));
    engine::DrawNode* legend = engine::DrawNode::create();
    const engine::Color4F colours[2] = {kPlainDeathColour, kPracticeDeathColour};
    for (int column = 0; column < 2; ++column) {
        fillRect(legend, kLegendX[column], kCaptionY + kLegendSquareLift, kLegendSquare, kLegendSquare,
                 colours[column]);
        const std::string name = column == 1 ? tr("stats.practice") : tr("stats.plain");
        addChild(label(name, fontnameB, kLegendSize,
                       engine::Rect(kLegendX[column] + kLegendSquare + kLegendGap, kCaptionY, kLegendWidth,
                                    kCaptionHeight),
                       engine::TextHAlignment::Left, kSoftInk));
    }
    addChild(legend);
    // Silhouette and deaths have a node each, so each drawing method can clear its own and start
    // again. The deaths' node is added second because its best distance line runs across the strip
    // and has to show over the obstacles.
    silhouette_ = engine::DrawNode::create();
    addChild(silhouette_);
    deaths_ = engine::DrawNode::create();
    addChild(deaths_);
    // The note fills the place of the bars; showStage() decides for each stage whether it is
    // visible.
    emptyNote_ = label(tr("stats.none"), fontnameB, kTableSize,
                       engine::Rect(kStrip.origin.x, kBarsBottom, kStrip.size.width, kBarsHeight),
                       engine::TextHAlignment::Center, kSoftInk);
    addChild(emptyNote_);
}

void StageStatsPop::buildMenu() {
    // Made ahead of the list because it is needed three times: as the middle button, as the back
    // item and as the item focused when the popup opens.
    engine::MenuItemSprite* close = button(tr("stats.close"), 1, [this](engine::Ref*) { clickClose(); });
    menu_ = engine::Menu::createWithItems({
        button(tr("stats.previous"), 0, [this](engine::Ref*) { clickPrevious(); }),
        close,
        button(tr("stats.next"), 2, [this](engine::Ref*) { clickNext(); }),
    });
    menu_->setPosition(0.0f, 0.0f);
    menu_->setBackItem(close);
    menu_->setFocusedItem(close);
    putMenuOnTop(menu_);
    addChild(menu_);
}

void StageStatsPop::showStage(int stageNumber) {
    // A number outside the range shows the nearest stage: 0 becomes 1. Stages count from 1 but
    // their stats from 0, so stage 3 reads entry 2 below.
    stageNumber_ = std::clamp(stageNumber, 1, kStageCount);
    title_->setString(tr("stats.title", {stageNumber_}));
    const StageStats& stats = StageStatsFile::current().of(stageNumber_ - 1);
    // Must stay ahead of the next two calls, which would otherwise scale this stage's figures by
    // the length of the stage shown before.
    drawSilhouette();
    fillTable(stats);
    drawDeaths(stats);
    // Judged by attempts, not deaths: a stage that was played without dying shows an empty plot
    // and no note.
    emptyNote_->setVisible(stats.plain.attempts == 0 && stats.practice.attempts == 0);
}

void StageStatsPop::fillTable(const StageStats& stats) {
    for (int column = 0; column < 2; ++column) {
        const StageTally& tally = column == 1 ? stats.practice : stats.plain;
        // The percentage is cut, not rounded, so 5999 of 6000 shows 99 and 100 appears once the
        // full length is reached. A best distance beyond the finish is held at 100. stageLength_
        // is at least 1, so the division is always defined.
        const int best = std::min(
            static_cast<int>(kPercent * static_cast<float>(tally.bestDistance) / stageLength_), kPercent);
        values_[kAttempts][column]->setString(std::to_string(tally.attempts));
        values_[kDeaths][column]->setString(std::to_string(tally.deaths));
        values_[kClears][column]->setString(std::to_string(tally.clears));
        // A dash tells a stage never tried from one tried with a best of 0%.
        values_[kBestDistance][column]->setString(tally.attempts == 0 ? "-" : std::to_string(best) + "%");
        values_[kTimePlayed][column]->setString(timeText(tally.framesPlayed));
    }
}

// The stage's obstacles in one dark colour along the strip: the whole stage to the finish line across
// its width, its heights as they are in the stage (world y grows downward).
void StageStatsPop::drawSilhouette() {
    silhouette_->clear();
    silhouetteBoxCount_ = 0;
    fillRect(silhouette_, kStrip.origin.x, kStrip.origin.y, kStrip.size.width, kStrip.size.height,
             kStripColour);
    // The loader has to live to the end of the method: `boxes` holds bare pointers to the records
    // it read.
    const engine::RefPtr<loadTxt> loader = engine::makeRef<loadTxt>(stageNumber_, true);
    (void)loader->loadingTxt();  // a stage that cannot be read shows an empty strip
    std::vector<const objBox*> boxes;
    float length = 0.0f, top = 0.0f, bottom = 0.0f;
    float finishX = 0.0f;
    for (engine::Ref* item : *loader->getRecords()) {
        const auto* record = static_cast<const objBox*>(item);
        // Read before the marker test, which skips the finish line. Should a stage have several,
        // the last one read counts.
        if (record->type == run::kTypeFinishLine) finishX = record->x;
        if (isMarker(record->type)) continue;
        // The first box sets the range of heights. Starting from 0 instead would squeeze a stage
        // whose boxes all lie between 200 and 500 into part of the strip.
        if (boxes.empty()) {
            top = record->y - record->height / 2;
            bottom = record->y + record->height / 2;
        }
        top = std::min(top, record->y - record->height / 2);
        bottom = std::max(bottom, record->y + record->height / 2);
        length = std::max(length, record->x + record->width / 2);
        boxes.push_back(record);
    }
    // The length is the finish line's x or, without one, the right edge of the farthest box. The
    // lower bound of 1 covers a stage with no boxes or one that could not be read, as three
    // methods divide by it.
    stageLength_ = std::max(finishX > 0.0f ? finishX : length, 1.0f);
    const float scaleX = kStrip.size.width / stageLength_;
    // If the boxes span no height the scale is 0, which avoids a division by zero; the minimum
    // height below still draws them as thin lines.
    const float scaleY = bottom > top ? kStrip.size.height / (bottom - top) : 0.0f;
    for (const objBox* box : boxes) {
        // Boxes are cut to the stretch from the start to stageLength_, and one wholly outside is
        // skipped below. For a length of 7400 the scale is 740 / 7400 = 0.1, so a box centred at
        // 1000 and 100 wide runs from 95 to 105 on the strip.
        const float left = std::max(box->x - box->width / 2, 0.0f) * scaleX;
        const float right = std::min(box->x + box->width / 2, stageLength_) * scaleX;
        if (right <= left) continue;
        const float height = std::max(box->height * scaleY, 1.0f);
        // Turns the world's downward y into the strip's upward one by measuring from the lowest
        // edge. With a top of 100 and a bottom of 500 the scale is 70 / 400 = 0.175. A box centred
        // at 140 and 80 high ends at 180, so it starts (500 - 180) * 0.175 = 56 up the strip and
        // its height of 14 takes it to the top at 70.
        const float fromBottom = (bottom - (box->y + box->height / 2)) * scaleY;
        fillRect(silhouette_, kStrip.origin.x + left, kStrip.origin.y + fromBottom,
                 std::max(right - left, kMinBoxWidth), height, kSilhouetteColour);
        ++silhouetteBoxCount_;
    }
}

// A bar per column of death places (a few pixels wide), plain deaths below and practice above, the
// tallest reaching the top of the plot; the best distance a green line through the strip.
void StageStatsPop::drawDeaths(const StageStats& stats) {
    deaths_->clear();
    barCount_ = 0;
    // The width of one death place on the strip; the longer the stage, the narrower it gets.
    const float placeWidth =
        static_cast<float>(StageTally::kDeathPlaceWidth) * kStrip.size.width / stageLength_;
    // Joins as many places as a column needs to be at least 4 pixels wide: places 1.5 wide give
    // ceil(2.67) = 3, a column of 4.5. Places already wide enough keep a column each.
    const int placesPerColumn = std::max(1, static_cast<int>(std::ceil(kMinColumnWidth / placeWidth)));
    const std::size_t places = std::max(stats.plain.deathPlaces.size(), stats.practice.deathPlaces.size());
    // Rounded up so that leftover places get a column: 10 places at 3 a column make 4, the last
    // holding one. The two lists may differ in length, so the longer one sets the number, and the
    // loop below checks each list's own size.
    std::vector<std::array<int, 2>> columns((places + placesPerColumn - 1) / placesPerColumn, {0, 0});
    int most = 0;
    for (std::size_t place = 0; place < places; ++place) {
        std::array<int, 2>& column = columns[place / placesPerColumn];
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<int>& counts = kind == 1 ? stats.practice.deathPlaces : stats.plain.deathPlaces;
            if (place < counts.size()) column[kind] += counts[place];
        }
        // Plain and practice are counted together because their bars are stacked. Counts only add
        // up, so the running maximum ends as the total of the fullest column.
        most = std::max(most, column[0] + column[1]);
    }
    const float columnWidth = placeWidth * static_cast<float>(placesPerColumn);
    const engine::Color4F colours[2] = {kPlainDeathColour, kPracticeDeathColour};
    // With no deaths `most` is 0 and the loop does not run, which also keeps the height below from
    // dividing by zero.
    for (std::size_t index = 0; index < columns.size() && most > 0; ++index) {
        const float left = kStrip.origin.x + columnWidth * static_cast<float>(index);
        if (left >= kStrip.origin.x + kStrip.size.width) break;  // past the finish line
        // The last column is cut at the strip's right edge.
        const float width = std::min(columnWidth, kStrip.origin.x + kStrip.size.width - left);
        float bottom = kBarsBottom;
        for (int kind = 0; kind < 2; ++kind) {
            if (columns[index][kind] == 0) continue;
            // Both kinds share one scale. If the fullest column has 3 plain deaths and 1 in
            // practice, the bars are 94 * 3 / 4 = 70.5 and 23.5 high, together the full 94.
            const float height =
                kBarsHeight * static_cast<float>(columns[index][kind]) / static_cast<float>(most);
            // One pixel less than the column leaves a gap between neighbouring bars; a bar never
            // gets narrower than 1.
            fillRect(deaths_, left, bottom, std::max(width - 1.0f, 1.0f), height, colours[kind]);
            bottom += height;
            ++barCount_;
        }
    }
    // One line stands for both kinds of play, at the farther of the two bests. A best beyond the
    // finish is drawn at the strip's end, and a best of 0 gets no line.
    const int best = std::max(stats.plain.bestDistance, stats.practice.bestDistance);
    if (best > 0) {
        const float x = kStrip.origin.x +
                        std::min(static_cast<float>(best), stageLength_) * kStrip.size.width / stageLength_;
        fillRect(deaths_, x - kBestMarkWidth / 2, kStrip.origin.y, kBestMarkWidth, kStrip.size.height,
                 kBestMarkColour);
    }
}

int StageStatsPop::neighbour(int step) const {
    // Walks in the step's direction past stages the filter hides: from 4, with 5 hidden and 6
    // shown, a step of 1 gives 6. An empty filter hides none. If nothing is found the current
    // stage is returned, so the button just shows it again. The step must not be 0, or the walk
    // would stay on one number.
    for (int n = stageNumber_ + step; n >= 1 && n <= kStageCount; n += step) {
        if (!isShown_ || isShown_(n)) return n;
    }
    return stageNumber_;
}

void StageStatsPop::clickPrevious() {
    showStage(neighbour(-1));
}

void StageStatsPop::clickNext() {
    showStage(neighbour(1));
}

// The handler may remove this popup: nothing of it is touched after.
void StageStatsPop::clickClose() {
    if (onClose_) onClose_();
}

const engine::Label* StageStatsPop::valueLabel(Row row, bool isPractice) const {
    // The label is the live one: its text changes with the next showStage(). `row` indexes the
    // table directly, so it must be a real row and not kRowCount.
    return values_[row][isPractice ? 1 : 0];
}
