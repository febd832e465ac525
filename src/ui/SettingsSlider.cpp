/*
 * Holds one value and draws it as a fill, a knob and a number. Drags and steps both go through
 * set(), which clamps the value, redraws it and then calls the listener. The focusable button is a
 * separate item, not a child of this node, so it is given the same centre and has to live in the
 * same coordinates.
 */
#include "ui/SettingsSlider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"
#include "ui/TextButton.h"

namespace {

constexpr const char* kTrack = "images/popup/img_popup_1.png";
constexpr const char* kKnob = "images/popup/img_popup_0.png";
constexpr engine::Rect kInsets{16.0f, 16.0f, 51.0f, 51.0f};
constexpr float kFillInset = 7.0f;  // between the track's frame and its fill
constexpr engine::Size kKnobSize{28.0f, 48.0f};
constexpr engine::Color4F kFillColour{1.0f, 0.55f, 0.1f, 1.0f};  // the options' orange
constexpr engine::Color4F kNoBorder{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kNumberGap = 16.0f;
constexpr float kNumberWidth = 60.0f;

engine::Sprite* emptyFace() {
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(engine::Size(SettingsSlider::kWidth, SettingsSlider::kHeight));
    return face;
}

}  // namespace

SettingsSlider* SettingsSlider::create(int value, engine::Vec2 centre, Changed changed) {
    engine::RefPtr<SettingsSlider> slider = engine::adoptRef(new SettingsSlider());
    if (!slider->build(value, centre, std::move(changed))) return nullptr;
    return slider.handToPool();
}

// Out of line: the button's type is whole only here.
SettingsSlider::~SettingsSlider() = default;

bool SettingsSlider::build(int value, engine::Vec2 centre, Changed changed) {
    if (!init()) return false;
    changed_ = std::move(changed);
    // A starting value of 130 becomes 100; the listener is not called for the starting value.
    value_ = std::clamp(value, 0, kMaximum);
    setContentSize(engine::Size(kWidth, kHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(centre);

    engine::NineSliceSprite* track = engine::NineSliceSprite::create(kTrack, kInsets);
    track->setPreferredSize(engine::Size(kWidth, kHeight));
    track->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(track);
    fill_ = engine::DrawNode::create();
    addChild(fill_);
    knob_ = engine::NineSliceSprite::create(kKnob, kInsets);
    knob_->setPreferredSize(kKnobSize);
    knob_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(knob_);
    number_ =
        engine::Label::create(" ", fontnameEB, TextButton::kTextSize, engine::Size(kNumberWidth, kHeight),
                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    number_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The number stands outside the node's own content size, at x = 300 + 16 = 316.
    number_->setPosition(kWidth + kNumberGap, 0.0f);
    number_->setColor(TextButton::kTextColour);
    addChild(number_);

    // The face has a size but no picture: this node draws the slider, and the item gives the menu
    // something to focus and hit.
    item_ = engine::MenuItemSprite::create(emptyFace(), nullptr, nullptr);
    item_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item_->setPosition(centre);
    show();
    return true;
}

int SettingsSlider::valueAt(engine::Vec2 worldPoint) const {
    const float x = convertToNodeSpace(worldPoint).x;
    // The value runs over the fill's room, not the whole track: 300 - 2 * 7 = 286 pixels. At x =
    // 150, (150 - 7) / 286 = 0.5 gives 50; x = 7 gives 0 and x = 293 gives 100, and points beyond
    // these are clamped.
    const float along = (x - kFillInset) / (kWidth - 2.0f * kFillInset);
    return std::clamp(static_cast<int>(std::lround(along * kMaximum)), 0, kMaximum);
}

void SettingsSlider::set(int value, bool isFinal) {
    value_ = std::clamp(value, 0, kMaximum);
    // Redrawn before the listener is called, so a listener sees the slider already showing the new
    // value.
    show();
    if (changed_) changed_(value_, isFinal);
}

// The clamp in set() stops a step at the ends: 98 + 5 gives 100. A step made at the end still
// reports the unchanged value as final.
void SettingsSlider::step(int direction) {
    set(value_ + direction * kStep, true);
}

void SettingsSlider::show() {
    const float room = kWidth - 2.0f * kFillInset;
    // The inverse of valueAt: 50 puts the fill's right edge and the knob's centre at 7 + 286 * 0.5
    // = 150.
    const float right = kFillInset + room * static_cast<float>(value_) / kMaximum;
    fill_->clear();
    // At 0 the box would have no width, so nothing is drawn.
    if (value_ > 0) {
        const std::vector<engine::Vec2> box{{kFillInset, kFillInset},
                                            {right, kFillInset},
                                            {right, kHeight - kFillInset},
                                            {kFillInset, kHeight - kFillInset}};
        fill_->drawPolygon(box, kFillColour, 0.0f, kNoBorder);
    }
    knob_->setPosition(right, kHeight * 0.5f);
    number_->setString(std::to_string(value_));
}
