/*
 * Checks how a label turns text into a texture, by reading the texture's pixels and the recorded
 * draw calls. Each test starts with fonts copied into temporary assets, creates labels from them,
 * and measures the drawn text as the bounds of its non-transparent pixels. Those bounds show
 * wrapping, line breaks and alignment without comparing against stored pictures, so small
 * differences in glyph shapes don't matter. Other tests count texture remakes, or take font files
 * away to see what a label does without them and what the shared font cache still holds.
 */
#include <gtest/gtest.h>

#include "SceneTestAssets.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Texture2D.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

constexpr const char* kRegular = "fonts/NanumGothic.ttf";
constexpr const char* kBold = "fonts/NanumGothicBold.ttf";

// The rectangle of pixels with any coverage, in texture pixels (rows top down).
struct Ink {
    // The starting values are inside out, so the first covered pixel sets all four bounds. A maxX
    // still at -1 therefore means that no pixel was covered.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// A label without a texture gives an empty result instead of failing, so callers that need ink
// check for it themselves.
Ink inkOf(const Label& label) {
    Ink ink;
    const engine::Texture2D* texture = label.getTexture();
    if (!texture) return ink;
    const std::vector<unsigned char>& pixels = texture->pixels();
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
        for (int x = 0; x < texture->getPixelsWide(); ++x) {
            // Pixels are four bytes each, row after row, with alpha last. In a texture 282 wide,
            // the alpha of x = 5, y = 2 is at (2 * 282 + 5) * 4 + 3 = 2279.
            if (pixels[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3] == 0) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

// A new fixture object is built for each test, so a test may delete or add font files without
// changing what the next one finds.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.copyFont("NanumGothic.ttf");
        assets.copyFont("NanumGothicBold.ttf");
    }
    scenetest::TempAssets assets;
};

TEST_F(LabelTest, TheTextureIsMadeAgainOnlyWhenTextFontSizeOrBoxChange) {
    engine::RefPtr<Label> label =
        Label::create("시작", kRegular, 22, Size(282, 80), TextHAlignment::Center, TextVAlignment::Center);
    // Creating the label counts as the first remake, so the later counts start from 1.
    EXPECT_EQ(label->getTextureRemakeCount(), 1);
    engine::Texture2D* first = label->getTexture();

    // Setting the text it already has must not count as a change. The lines after it alter only
    // how the finished texture is placed and tinted.
    label->setString("시작");
    label->setColor(engine::colors::kBlack);
    label->setOpacity(128);
    label->setPosition(10, 10);
    label->setScale(2);
    scenetest::RecordingRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) label->draw(renderer, label->nodeToWorldTransform());
    EXPECT_EQ(label->getTextureRemakeCount(), 1);
    // The pointer is only compared, never followed, which matters once later changes replace the
    // texture.
    EXPECT_EQ(label->getTexture(), first);
    // Colour and opacity only tint the vertices.
    EXPECT_EQ(renderer.calls.back().vertices[0].color, (engine::Color4B{0, 0, 0, 128}));

    label->setString("다시");
    EXPECT_EQ(label->getTextureRemakeCount(), 2);
    label->setFontSize(28);
    EXPECT_EQ(label->getTextureRemakeCount(), 3);
    label->setFontName(kBold);
    EXPECT_EQ(label->getTextureRemakeCount(), 4);
    label->setDimensions(Size(100, 40));
    EXPECT_EQ(label->getTextureRemakeCount(), 5);
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
}

TEST_F(LabelTest, KoreanTextIsDrawnWithItsOwnGlyphsAndLineBreaks) {
    engine::RefPtr<Label> one = Label::create("택배", kRegular, 22);
    // The same two syllables in swapped order: only glyphs that differ from each other can make
    // the two pictures differ.
    engine::RefPtr<Label> other = Label::create("배택", kRegular, 22);
    ASSERT_NE(one->getTexture(), nullptr);
    EXPECT_FALSE(inkOf(*one).empty());
    // A font without Hangul would draw the same empty box for every syllable.
    EXPECT_NE(one->getTexture()->pixels(), other->getTexture()->pixels());

    engine::RefPtr<Label> twoLines = Label::create("택배\n왔어요", kRegular, 22);
    EXPECT_GT(twoLines->getContentSize().height, 1.8f * one->getContentSize().height);
    // The greater height alone could be blank space; ink below the first line's height shows that
    // the second line was really drawn.
    EXPECT_GT(inkOf(*twoLines).maxY, static_cast<int>(one->getContentSize().height));
}

TEST_F(LabelTest, LongTextWrapsAtSpacesToTheBoxWidth) {
    const std::string text = "오늘도 택배를 들고 달린다 라이벌이 놓은 상자를 넘어서 끝까지";
    engine::RefPtr<Label> unwrapped = Label::create(text, kRegular, 22);
    // If the text fitted into 282 on one line, the wrapping checks below would prove nothing.
    ASSERT_GT(unwrapped->getContentSize().width, 282);
    engine::RefPtr<Label> wrapped = Label::create(text, kRegular, 22, Size(282, 200));
    Ink ink = inkOf(*wrapped);
    // A box 282 wide has columns 0 to 281.
    EXPECT_LE(ink.maxX, 281);
    // At least three lines of about one line height each.
    EXPECT_GT(ink.maxY - ink.minY, static_cast<int>(2 * unwrapped->getContentSize().height));
}

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Placement {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    // Expected centre of the ink in a 200 × 100 box, rows top down, give or take 12 pixels.
    int centreX;
    int centreY;
};

void PrintTo(const Placement& placement, std::ostream* out) {
    *out << placement.name;
}

class LabelPlacementTest : public LabelTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(LabelPlacementTest, TextSitsWhereTheAlignmentPutsItInTheBox) {
    const Placement& placement = GetParam();
    engine::RefPtr<Label> label =
        Label::create("가나", kRegular, 22, Size(200, 100), placement.h, placement.v);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    Ink ink = inkOf(*label);
    // Without ink the bounds keep their starting values, and their averages would be meaningless.
    ASSERT_FALSE(ink.empty());
    // Two syllables at size 22 are about 44 wide, so their centre is near 22 at the left edge and
    // near 200 - 22 = 178 at the right.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2, placement.centreX, 12);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, placement.centreY, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelPlacementTest,
    ::testing::Values(Placement{"TopLeft", TextHAlignment::Left, TextVAlignment::Top, 22, 12},
                      Placement{"Centre", TextHAlignment::Center, TextVAlignment::Center, 100, 50},
                      Placement{"BottomRight", TextHAlignment::Right, TextVAlignment::Bottom, 178, 88}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, AMissingFontIsLoggedAndDrawsNothing) {
    // The capture has to exist before the label, because the missing font is logged while the
    // label is being created.
    scenetest::LogCapture log;
    engine::RefPtr<Label> label = Label::create("글자", "fonts/none.ttf", 22, Size(50, 20));
    EXPECT_TRUE(log.contains("fonts/none.ttf"));
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(50, 20));
    scenetest::RecordingRenderer renderer;
    label->draw(renderer, label->nodeToWorldTransform());
    EXPECT_TRUE(renderer.calls.empty());

    // This file exists but can't be read as a font, which is a different failure from a missing
    // file and has its own message.
    assets.writeText("fonts/broken.ttf", "not a font");
    label->setFontName("fonts/broken.ttf");
    EXPECT_TRUE(log.contains("fonts/broken.ttf", "not a usable"));
}

}  // namespace

// A font is opened once per file and size and kept: labels made later with it draw from the open
// font, even once its file is gone, and only a size not yet opened or a cleared cache opens it again.
TEST_F(LabelTest, AFontIsOpenedOncePerFileAndSizeAndKeptUntilTheCacheIsCleared) {
    engine::RefPtr<Label> first = Label::create("택배", kRegular, 22);
    const Ink drawn = inkOf(*first);
    ASSERT_FALSE(drawn.empty());

    // With the file gone, a new label can only draw from the font already open. Its text differs
    // from the first label's, so it needs a picture of its own.
    std::filesystem::remove(assets.root() / kRegular);
    engine::RefPtr<Label> again = Label::create("배택", kRegular, 22);
    EXPECT_FALSE(inkOf(*again).empty());
    scenetest::LogCapture log;
    // No label in these tests uses this font at size 30 before, so the file would have to be
    // opened again.
    engine::RefPtr<Label> larger = Label::create("택배", kRegular, 30);
    EXPECT_EQ(larger->getTexture(), nullptr);
    EXPECT_TRUE(log.contains(kRegular));

    // Size 22 worked a moment ago without the file; after clearing it fails too, which shows that
    // the cache was what kept it.
    engine::FontCache::getInstance()->clear();
    engine::RefPtr<Label> afterClear = Label::create("택배", kRegular, 22);
    EXPECT_EQ(afterClear->getTexture(), nullptr);
}
