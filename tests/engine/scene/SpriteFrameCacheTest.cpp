/*
 * Tests the sprite frame cache end to end: a sheet picture and its plist are written to temporary
 * assets, loaded through the cache, and the frames are checked directly and through sprites drawn
 * into a recording renderer. The cache and the texture cache are singletons shared by the tests,
 * so the fixture empties both after a test, and a test has to call load() before it asks for the
 * frames of the common sheet. A parameterized fixture on the same base feeds damaged sheets to the
 * loader and expects a refusal that leaves no frame behind and logs a reason.
 */
#include <gtest/gtest.h>

#include "SceneTestAssets.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "support/CaseName.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using scenetest::TestSheetFrame;

// A 32 × 16 sheet: "trim.png" is a 20 × 12 picture whose 10 × 6 visible part was cut out 1 px right
// of and 2 px below its centre; "full.png" is an untrimmed 8 × 8 picture.
const std::vector<TestSheetFrame> kFrames = {
    {"trim.png", Rect(2, 3, 10, 6), Vec2(1, -2), Size(20, 12), {255, 0, 0, 255}},
    {"full.png", Rect(14, 0, 8, 8), Vec2(0, 0), Size(8, 8), {0, 0, 255, 255}},
};

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Only writes the files. Loading is left to the tests, so that they can check its result with
    // ASSERT_TRUE and stop before using a null frame.
    void SetUp() override { assets.writeSheet("anim/test", 32, 16, kFrames); }
    // Both caches outlive the fixture. Frames or textures left in them would let a later test pass
    // on data it never loaded, or find names that it expects to be absent.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // Gives the loader's own result, so a test can also call it a second time after unloading the
    // sheet.
    bool load() {
        return SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/test.plist", "anim/test.png");
    }

    scenetest::TempAssets assets;
};

TEST_F(SpriteFrameCacheTest, FramesKeepTheirRectangleOffsetAndOriginalSize) {
    ASSERT_TRUE(load());
    // These are plain pointers to frames of the cache, and TearDown empties the cache, so they are
    // used only within the test body.
    engine::SpriteFrame* trim = SpriteFrameCache::getInstance()->spriteFrameByName("trim.png");
    engine::SpriteFrame* full = SpriteFrameCache::getInstance()->spriteFrameByName("full.png");
    ASSERT_NE(trim, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(2, 3, 10, 6));
    EXPECT_EQ(trim->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trim->getOriginalSize(), Size(20, 12));
    EXPECT_EQ(trim->getName(), "trim.png");
    // Both frames share the sheet's one texture.
    ASSERT_NE(trim->getTexture(), nullptr);
    // Compares the pointers themselves: a second texture with the same pixels would fail here.
    EXPECT_EQ(trim->getTexture(), full->getTexture());
    // The size is that of the whole 32 × 16 sheet, not of the 10 × 6 part that the frame shows.
    EXPECT_EQ(trim->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(trim->getTexture()->getPixelsHigh(), 16);
}

TEST_F(SpriteFrameCacheTest, SpriteOfATrimmedFrameHasTheOriginalSizeAndDrawsTheTrimmedPartAtItsOffset) {
    ASSERT_TRUE(load());
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("trim.png");
    // The content size is the untrimmed 20 × 12, so layout and anchor work as if the transparent
    // border were still there.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    sprite->setPosition(100, 50);  // centre anchor: the original picture spans (90, 44) … (110, 56)

    scenetest::RecordingRenderer renderer;
    // The renderer only records the calls, so the geometry can be checked without a window or a
    // graphics context.
    sprite->draw(renderer, sprite->nodeToWorldTransform());
    // Stops the test unless there is exactly one call, because the lines below index calls[0].
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Visible part: centred in the picture, then 1 px right and 2 px down.
    EXPECT_EQ(scenetest::boundsOf(renderer.calls[0]), Rect(96, 45, 10, 6));
    // Its texture coordinates are the frame's rectangle; texture rows run top down.
    const engine::Vertex& bottomLeft = renderer.calls[0].vertices[0];
    // The frame starts at column 2 of the 32 px wide sheet, so its left edge is 2/32.
    EXPECT_FLOAT_EQ(bottomLeft.texCoord.x, 2.0f / 32);
    // The frame covers rows 3 to 9 counted from the top, so its bottom edge is 3 + 6 = 9 of 16
    // rows.
    EXPECT_FLOAT_EQ(bottomLeft.texCoord.y, 9.0f / 16);

    // Mirrored, the visible part moves to the other side of the picture's centre.
    sprite->setFlipX(true);
    // The renderer collects calls across draws. Without the clearing, calls[0] would still be the
    // unmirrored one.
    renderer.calls.clear();
    sprite->draw(renderer, sprite->nodeToWorldTransform());
    // The offset of 1 px right becomes 1 px left: the centre lies at 100 - 1 = 99, and half the
    // width of 10 gives a left edge of 94. Unmirrored it was 101 - 5 = 96. The vertical place
    // stays at 45.
    EXPECT_EQ(scenetest::boundsOf(renderer.calls[0]), Rect(94, 45, 10, 6));
    // The vertex that is still at the left now takes the frame's right edge, 2 + 10 = 12 of 32
    // columns, which is what mirrors the picture.
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[0].texCoord.x, 12.0f / 32);
}

TEST_F(SpriteFrameCacheTest, ChangingTheDisplayedFrameTakesItsOriginalSize) {
    ASSERT_TRUE(load());
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("full.png");
    // The starting size differs from that of the next frame, so a sprite that kept its old size
    // would be noticed.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    engine::SpriteFrame* trim = SpriteFrameCache::getInstance()->spriteFrameByName("trim.png");
    sprite->setDisplayFrame(trim);
    EXPECT_TRUE(sprite->isFrameDisplayed(trim));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    // Frame animation goes through the node's generic hook.
    sprite->setDisplayFrameObject(SpriteFrameCache::getInstance()->spriteFrameByName("full.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

TEST_F(SpriteFrameCacheTest, UnloadingAndLoadingAgainKeepsEveryFrameAvailable) {
    // A second sheet with a name of its own shows that unloading goes by sheet and does not empty
    // the whole cache.
    assets.writeSheet("anim/other", 8, 8,
                      {{"other.png", Rect(0, 0, 8, 8), {}, Size(8, 8), {0, 255, 0, 255}}});
    ASSERT_TRUE(load());
    ASSERT_TRUE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/other.plist", "anim/other.png"));
    // Made before the unloading, to check below that a living sprite does not depend on the
    // cache's entry.
    engine::Sprite* kept = engine::Sprite::createWithSpriteFrameName("trim.png");

    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("anim/test.plist");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasFrame("trim.png"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasFrame("full.png"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasFrame("other.png"));
    // A sprite made before keeps its frame.
    EXPECT_EQ(kept->getContentSize(), Size(20, 12));
    // The texture has to outlast the sheet's entry too, or the sprite would have a size but
    // nothing to draw.
    EXPECT_NE(kept->getTexture(), nullptr);

    // Loading the same plist again must register its frames anew. A cache that still counted the
    // file as loaded would leave both names missing.
    ASSERT_TRUE(load());
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasFrame("trim.png"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasFrame("full.png"));
}

// A variant "<stem><suffix>.png" stands in for "<stem>.png" while its suffix is set; a frame without
// one is found as it is, and the variant stays reachable by its own name.
TEST_F(SpriteFrameCacheTest, AVariantStandsInForItsFrameWhileItsSuffixIsSet) {
    // The two signs lie side by side at x 0 and x 8, so the rectangle tells which one was handed
    // out as well as the name.
    const std::vector<TestSheetFrame> frames = {
        {"sign.png", Rect(0, 0, 8, 8), Vec2(0, 0), Size(8, 8), {255, 0, 0, 255}},
        {"sign_en.png", Rect(8, 0, 8, 8), Vec2(0, 0), Size(8, 8), {0, 0, 255, 255}},
        {"plain.png", Rect(16, 0, 8, 8), Vec2(0, 0), Size(8, 8), {0, 255, 0, 255}},
    };
    assets.writeSheet("anim/variants", 32, 8, frames);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("anim/variants.plist", "anim/variants.png"));
    // Checked before a suffix is set: the mere presence of sign_en.png must not change what
    // sign.png gives.
    EXPECT_EQ(cache->spriteFrameByName("sign.png")->getName(), "sign.png");
    cache->setVariantSuffix("_en");
    EXPECT_EQ(cache->spriteFrameByName("sign.png")->getName(), "sign_en.png");
    EXPECT_EQ(cache->spriteFrameByName("sign.png")->getRect(), Rect(8, 0, 8, 8));
    // With the suffix added, this name would become sign_en_en.png, which the sheet lacks, so the
    // lookup has to fall back to the name as given.
    EXPECT_EQ(cache->spriteFrameByName("sign_en.png")->getName(), "sign_en.png");
    EXPECT_EQ(cache->spriteFrameByName("plain.png")->getName(), "plain.png");
    EXPECT_TRUE(cache->hasFrame("sign.png"));
    // The suffix must not make an unknown name look present: neither none.png nor none_en.png is
    // in the sheet.
    EXPECT_FALSE(cache->hasFrame("none.png"));
    // The suffix can be taken back without reloading the sheet. The cache is a singleton, so this
    // also keeps the suffix from reaching later tests.
    cache->setVariantSuffix("");
    EXPECT_EQ(cache->spriteFrameByName("sign.png")->getName(), "sign.png");
}

TEST_F(SpriteFrameCacheTest, AnUnknownFrameGivesAnEmptySpriteAndALogLine) {
    // Has to exist before the sprite is made, since the line it waits for is written during that
    // call.
    scenetest::LogCapture log;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("nowhere.png");
    // The caller gets a usable sprite rather than null, so a missing picture does not force a
    // check on code that builds a scene.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    scenetest::RecordingRenderer renderer;
    // Drawing without a texture must be harmless and produce no call at all.
    sprite->draw(renderer, sprite->nodeToWorldTransform());
    EXPECT_TRUE(renderer.calls.empty());
}

// One damaged sheet and the reason expected for its refusal. The fields are filled in order by the
// braces in the table below, so a new field belongs at the end or in all the rows.
struct BrokenSheet {
    const char* what;
    std::string plist;  // empty: no file at all
    bool writeTexture;
    const char* reason;  // part of the log line
};

// Only the rectangle varies. The offset stays {0,0} and the source size {8,8}, so a bad rectangle
// is the one thing wrong with an entry made here.
std::string goodFrame(const char* name, const char* rect) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{8,8}</string></dict>";
}

// Wraps frame entries in a complete plist. Format 2 is the default that loads; the table passes 3
// to have the format itself refused.
std::string sheetWith(const std::string& frames, const std::string& format = "2") {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + format +
           "</integer></dict></dict></plist>";
}

// GoogleTest finds this by argument type and prints the case's short name on failure, instead of a
// dump of the struct's bytes.
void PrintTo(const BrokenSheet& sheet, std::ostream* out) {
    *out << sheet.what;
}

class BrokenSheetTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BrokenSheet> {};

TEST_P(BrokenSheetTest, IsRefusedWholeWithALogLineNamingTheFileAndTheReason) {
    const BrokenSheet& sheet = GetParam();
    if (!sheet.plist.empty()) assets.writeText("anim/broken.plist", sheet.plist);
    // The size matters to the table: a frame at 12 that is 8 wide ends at 20 and so lies outside
    // these 16 pixels.
    if (sheet.writeTexture) assets.writePng("anim/broken.png", 16, 16, engine::Color4B{});
    scenetest::LogCapture log;
    EXPECT_FALSE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/broken.plist", "anim/broken.png"));
    // In the cases with several frames, good.png is listed before the faulty one, so a loader that
    // stored frames while still reading would leave it behind.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasFrame("good.png"))
        << "nothing of a broken sheet is loaded";
    // The shared beginning of broken.plist and broken.png, since the fault may be reported against
    // either file.
    EXPECT_TRUE(log.contains("anim/broken.p", sheet.reason)) << sheet.what;
}

// Lies inside the 16 × 16 texture and agrees with the source size that goodFrame writes.
const char kGood[] = "{{0,0},{8,8}}";

// The number cases guard the parsing: "nan" and "inf" are texts that C number parsing accepts, and
// 1e39 exceeds the largest float, about 3.4e38. Comparisons with NaN are false, so a bounds test
// of the form "right edge > width" would let such a frame through. The closing lambda builds the
// test names from the short descriptions.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BrokenSheetTest,
    ::testing::Values(
        BrokenSheet{"missing file", "", true, "broken.plist"},
        BrokenSheet{"not XML", "<plist><dict><key>frames</key>", true, "not well-formed XML"},
        BrokenSheet{"no frames", "<plist version=\"1.0\"><dict></dict></plist>", true, "no \"frames\""},
        BrokenSheet{"bad rectangle",
                    sheetWith(goodFrame("good.png", kGood) + goodFrame("bad.png", "{{0,0},{8}}")), true,
                    "bad.png"},
        BrokenSheet{"rotated",
                    sheetWith(goodFrame("good.png", kGood) +
                              "<key>rot.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                              "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                              "<key>sourceSize</key><string>{4,4}</string></dict>"),
                    true, "rotated frames are not supported"},
        BrokenSheet{"outside the texture",
                    sheetWith(goodFrame("good.png", kGood) + goodFrame("far.png", "{{12,12},{8,8}}")), true,
                    "outside its texture"},
        BrokenSheet{"NaN width",
                    sheetWith(goodFrame("good.png", kGood) + goodFrame("nan.png", "{{596,1},{nan,116}}")),
                    true, "nan.png"},
        BrokenSheet{"infinite x",
                    sheetWith(goodFrame("good.png", kGood) + goodFrame("inf.png", "{{inf,0},{4,4}}")), true,
                    "inf.png"},
        BrokenSheet{"overflowing height",
                    sheetWith(goodFrame("good.png", kGood) + goodFrame("huge.png", "{{0,0},{4,1e39}}")), true,
                    "huge.png"},
        BrokenSheet{"NaN offset",
                    sheetWith(goodFrame("good.png", kGood) +
                              "<key>off.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                              "<key>offset</key><string>{nan,0}</string><key>sourceSize</key><string>{4,4}</"
                              "string></dict>"),
                    true, "\"offset\""},
        BrokenSheet{"infinite source size",
                    sheetWith(goodFrame("good.png", kGood) +
                              "<key>size.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{inf,4}</"
                              "string></dict>"),
                    true, "\"sourceSize\""},
        BrokenSheet{"listed twice", sheetWith(goodFrame("good.png", kGood) + goodFrame("good.png", kGood)),
                    true, "listed twice"},
        BrokenSheet{"unknown format", sheetWith(goodFrame("good.png", kGood), "3"), true, "format 3"},
        BrokenSheet{"missing texture", sheetWith(goodFrame("good.png", kGood)), false, "anim/broken.png"}),
    [](const ::testing::TestParamInfo<BrokenSheet>& info) { return support::caseName(info.param.what); });

}  // namespace
