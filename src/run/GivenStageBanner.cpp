// The title and the author of a stage played from its text, on a band under the stage's label: a
// shared stage names who made it. Plain text, as the share format allows it (one line, bounded).
#include "data/StageSource.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "mechanics/TalkFonts.h"
#include "run/gameRun.h"

namespace {

constexpr int kBannerZ = 45;  // under the courier's batch (50)
constexpr float kBannerFontSize = 24.0f;
constexpr engine::Color4B kBannerColour{0, 0, 0, 150};
const engine::Size kBannerSize(560.0f, 40.0f);  // clear of the kick button
constexpr float kBannerCentreX = 480.0f;        // under the stage label, at the start of the stage
constexpr float kBannerBottom = 190.0f;

std::string bannerText(const GivenStage& stage) {
    if (stage.author.empty()) return stage.title;
    if (stage.title.empty()) return stage.author;
    return stage.title + "  \u2014  " + stage.author;
}

}  // namespace

void gameRun::buildGivenStageBanner() {
    const GivenStage* given = stageSource::current();
    if (!given) return;
    const std::string text = bannerText(*given);
    if (text.empty()) return;
    engine::LayerColor* band =
        engine::LayerColor::create(kBannerColour, kBannerSize.width, kBannerSize.height);
    band->setPosition(kBannerCentreX - kBannerSize.width / 2, kBannerBottom);
    engine::Label* label =
        engine::Label::create(text, fontnameB, kBannerFontSize, kBannerSize, engine::TextHAlignment::Center,
                              engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setColor(engine::Color3B{255, 255, 255});
    band->addChild(label);
    view.gameLayer->addChild(band, kBannerZ);
}
