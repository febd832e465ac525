/*
 * Tests the sheet packer's stages, from rendering SVG files through trimming and packing to the
 * plist text. Trimming and packing work on pictures drawn in memory, whose pixels carry their own
 * position, so a packed pixel can be checked against its source. The SVG tests write their files
 * to a folder that lasts for one test. Problems come back as an error text in the result, so the
 * tests search that text for the frame and the reason, and expect it empty on success.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "support/CaseName.h"
#include "tools/sheet-packer/PlistWriter.h"
#include "tools/sheet-packer/SheetPacker.h"
#include "tools/sheet-packer/SvgRasterizer.h"
#include "tools/sheet-packer/TrimmedPicture.h"

namespace fs = std::filesystem;
using namespace sheetpacker;

namespace {

// A picture of the given size, clear except for one opaque rectangle of a colour.
Image pictureWithBlock(int w, int h, PixelRect block, std::uint8_t red = 200) {
    // The loops do not clip, so the block must lie inside the picture.
    Image image = Image::transparent(w, h);
    for (int y = block.y; y < block.y + block.h; ++y) {
        for (int x = block.x; x < block.x + block.w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = red;
            // Green and blue hold the pixel's column and row. Pictures here are under 256 pixels
            // each way, so no two pixels of a block are alike and a shift by one pixel shows.
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = 255;
        }
    }
    return image;
}

// The offset runs from the centre of the original to the centre of the trimmed part. In a 40 x 30
// picture with a 10 x 10 block at the top left, the centres are (20,15) and (5,5) in rows counted
// downwards, which gives -15 across and, with y turned up, +10.
struct TrimCase {
    const char* what;
    int w, h;
    PixelRect block;  // w == 0: nothing drawn
    PixelRect trimmed;
    double offsetX, offsetY;  // y up
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TrimCase& c, std::ostream* out) {
    *out << c.what;
}

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, KeepsOnlyTheVisiblePartAndItsPlaceInTheOriginal) {
    const TrimCase& c = GetParam();
    // A block without width stands for a clear picture, which exercises the path where trimming
    // finds nothing to keep.
    const Image image = c.block.w ? pictureWithBlock(c.w, c.h, c.block) : Image::transparent(c.w, c.h);
    const TrimmedPicture trimmed = TrimmedPicture::of(image);
    EXPECT_EQ(trimmed.rect, c.trimmed) << c.what;
    EXPECT_EQ(trimmed.sourceWidth, c.w);
    EXPECT_EQ(trimmed.sourceHeight, c.h);
    EXPECT_DOUBLE_EQ(trimmed.offsetX(), c.offsetX) << c.what;
    EXPECT_DOUBLE_EQ(trimmed.offsetY(), c.offsetY) << c.what;
}

// The odd case gives halves because the centre of 11 x 9 is (5.5,4.5) and that of the block (2,2),
// hence (-3.5,2.5). A clear 10 x 6 picture keeps the pixel at (5,3), whose centre is half a pixel
// right of and below the middle. The descriptions become test names without their punctuation, so
// two that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TrimTest,
    ::testing::Values(
        TrimCase{"centred block", 40, 30, {10, 5, 20, 20}, {10, 5, 20, 20}, 0, 0},
        TrimCase{"top left: left and up", 40, 30, {0, 0, 10, 10}, {0, 0, 10, 10}, -15, 10},
        TrimCase{"bottom right: right and down", 40, 30, {30, 20, 10, 10}, {30, 20, 10, 10}, 15, -10},
        TrimCase{"odd margin: half pixels", 11, 9, {0, 0, 4, 4}, {0, 0, 4, 4}, -3.5, 2.5},
        TrimCase{"nothing to trim", 8, 6, {0, 0, 8, 6}, {0, 0, 8, 6}, 0, 0},
        TrimCase{"one pixel", 9, 9, {2, 7, 1, 1}, {2, 7, 1, 1}, -2, -3},
        TrimCase{"fully transparent keeps 1x1", 10, 6, {0, 0, 0, 0}, {5, 3, 1, 1}, 0.5, -0.5}),
    [](const auto& info) { return support::caseName(info.param.what); });

TEST(TrimTest, AFaintPixelIsStillVisible) {
    Image image = Image::transparent(20, 20);
    // Alpha 1 is the smallest value above clear and the colour stays zero, so trimming must go by
    // alpha alone and without a threshold.
    image.pixel(17, 3)[3] = 1;
    EXPECT_EQ(TrimmedPicture::of(image).rect, (PixelRect{17, 3, 1, 1}));
}

// Right and bottom edges are exclusive: rectangles that merely share an edge do not overlap.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The extruded edge lies on both sides, so the size grows by twice its width while the origin
// moves by one.
PixelRect withBorder(const PixelRect& r) {
    const int e = SheetLayout::kExtrude;
    return {r.x - e, r.y - e, r.w + 2 * e, r.h + 2 * e};
}

TEST(SheetPackerTest, PacksTrimmedFramesWithExtrudedEdgesAndClearGaps) {
    std::vector<SheetPacker::Picture> pictures;
    for (int i = 0; i < 12; ++i) {
        // Widths run from 10 to 87 and heights from 40 down to 18, so the packer gets wide and
        // tall frames together. The picture around each block leaves 3 clear pixels left, right
        // and below and 1 above, which trimming must remove.
        const int w = 10 + 7 * i, h = 40 - 2 * i;
        // Given in reverse order: the sheet lists frames by name whatever the order of the pictures.
        const std::string name = "f" + std::to_string(11 - i) + ".png";
        pictures.push_back(
            {name, pictureWithBlock(w + 6, h + 4, {3, 1, w, h}, static_cast<std::uint8_t>(20 * i))});
    }
    // Kept as the reference for the pixel checks, whatever pack does with its argument.
    const std::vector<SheetPacker::Picture> originals = pictures;
    const SheetPacker::SheetResult result = SheetPacker::pack(pictures);
    ASSERT_EQ(result.error, "");
    const SheetPacker::Sheet& sheet = result.sheet;
    ASSERT_EQ(sheet.frames.size(), 12u);

    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const SheetPacker::Frame& frame = sheet.frames[i];
        if (i > 0) {
            // Names compare as text, not as numbers, so f10.png comes before f2.png. The strict
            // comparison also rules out a frame listed twice.
            EXPECT_LT(sheet.frames[i - 1].name, frame.name);
        }
        // Looked up by name, since the sheet's order is not the order in which the pictures were
        // given.
        const Image& source = std::find_if(originals.begin(), originals.end(), [&](auto& p) {
                                  return p.frameName == frame.name;
                              })->image;
        const PixelRect border = withBorder(frame.textureRect);
        // These are ASSERTs because the loops below read the border pixels, which must lie inside
        // the texture.
        ASSERT_GE(border.x, 0);
        ASSERT_GE(border.y, 0);
        ASSERT_LE(border.x + border.w, sheet.texture.width);
        ASSERT_LE(border.y + border.h, sheet.texture.height);
        EXPECT_EQ(frame.textureRect.w, frame.trimmed.rect.w);
        EXPECT_EQ(frame.textureRect.h, frame.trimmed.rect.h);
        // Starting at -1 and ending at the width or height itself takes in one border pixel on
        // each side, corners included.
        for (int y = -1; y <= frame.textureRect.h; ++y) {
            for (int x = -1; x <= frame.textureRect.w; ++x) {
                // Inside: the trimmed pixels; on the border: the nearest edge pixel again.
                const int sx = frame.trimmed.rect.x + std::clamp(x, 0, frame.textureRect.w - 1);
                // For a height of 18, row -1 is compared with row 0 and row 18 with row 17.
                const int sy = frame.trimmed.rect.y + std::clamp(y, 0, frame.textureRect.h - 1);
                const std::uint8_t* got =
                    sheet.texture.pixel(frame.textureRect.x + x, frame.textureRect.y + y);
                // Stops at the first wrong pixel; a misplaced frame would otherwise report
                // thousands.
                ASSERT_EQ(0, std::memcmp(got, source.pixel(sx, sy), 4))
                    << frame.name << " at " << x << "," << y;
            }
        }
        // Only earlier frames are compared, so each pair is checked once.
        for (std::size_t j = 0; j < i; ++j) {
            // Borders keep at least one clear pixel between them.
            const int p = SheetLayout::kPadding;
            const PixelRect a = withBorder(frame.textureRect), b = withBorder(sheet.frames[j].textureRect);
            // Growing one of the two by the padding turns the gap into an overlap test: with a
            // padding of 1, a border ending at 20 grows to 21, and the other may start at 21 but
            // not at 20.
            EXPECT_FALSE(overlaps({a.x - p, a.y - p, a.w + 2 * p, a.h + 2 * p}, b))
                << frame.name << " touches " << sheet.frames[j].name;
        }
    }
}

TEST(SheetPackerTest, AFrameLargerThanTheSheetIsNamed) {
    std::vector<SheetPacker::Picture> pictures;
    pictures.push_back({"small.png", pictureWithBlock(10, 10, {0, 0, 10, 10})});
    pictures.push_back({"wide_banner.png", pictureWithBlock(70, 10, {0, 0, 70, 10})});
    // The second argument limits the sheet to 64 pixels, so the 70 wide banner cannot fit even
    // when alone. The small picture could, and must not be blamed.
    const SheetPacker::SheetResult result = SheetPacker::pack(pictures, 64);
    EXPECT_NE(result.error.find("wide_banner.png"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("does not fit"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("small.png"), std::string::npos) << result.error;
}

TEST(SheetPackerTest, FramesThatDoNotFitTogetherAreNamed) {
    // Each fits alone, the four together need more than 64 x 64 px.
    std::vector<SheetPacker::Picture> pictures;
    // Two 40 pixel squares need 80 in one direction, so no second one fits beside or below the
    // first.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        pictures.push_back({name, pictureWithBlock(40, 40, {0, 0, 40, 40})});
    }
    const SheetPacker::SheetResult result = SheetPacker::pack(pictures, 64);
    EXPECT_NE(result.error.find("do not fit in a 64x64 sheet"), std::string::npos) << result.error;
    // The message must name a picture, but which of the equal four is left open.
    EXPECT_NE(result.error.find(".png"), std::string::npos) << result.error;
    // A failed pack must not hand back a partly filled sheet.
    EXPECT_TRUE(result.sheet.frames.empty());
}

TEST(SheetPackerTest, NoPicturesGiveAnEmptySheet) {
    const SheetPacker::SheetResult result = SheetPacker::pack({});
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.sheet.frames.empty());
    // An empty sheet still has a texture of one pixel rather than one without any size.
    EXPECT_EQ(result.sheet.texture.width, 1);
    EXPECT_EQ(result.sheet.texture.height, 1);
}

// The value after <key>name</key> in a plist <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of key, value, key, value, so the value is the key's next
    // sibling. An unknown name gives a null node, whose text and name are empty in pugixml; nested
    // lookups then fail their expectation instead of crashing.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

TEST(PlistWriterTest, WritesEachFrameInTheSheetFormat) {
    std::vector<SheetPacker::Picture> pictures;
    // b.png goes in first, so finding a.png as the first key below shows that the text follows the
    // sheet's order by name.
    pictures.push_back({"b.png", pictureWithBlock(11, 9, {0, 0, 4, 4})});
    pictures.push_back({"a.png", pictureWithBlock(40, 30, {30, 20, 10, 10})});
    const SheetPacker::SheetResult packed = SheetPacker::pack(pictures);
    ASSERT_EQ(packed.error, "");
    const std::string text = PlistWriter::toText(packed.sheet, "test.png");

    // An XML declaration is valid only at the very start, so the match must be at position 0.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
              std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    EXPECT_STREQ(frames.child("key").text().get(), "a.png");

    const SheetPacker::Frame& a = packed.sheet.frames[0];
    const pugi::xml_node aDict = valueOf(frames, "a.png");
    char expectedFrame[64];
    // The packer chooses the position, so it is read from the sheet; the size is fixed by the 10 x
    // 10 block. The extruded border is not part of the frame.
    std::snprintf(expectedFrame, sizeof expectedFrame, "{{%d,%d},{10,10}}", a.textureRect.x, a.textureRect.y);
    EXPECT_STREQ(valueOf(aDict, "frame").text().get(), expectedFrame);
    // The block's centre is (35,25) and the picture's (20,15): 15 to the right and 10 down,
    // written as -10.
    EXPECT_STREQ(valueOf(aDict, "offset").text().get(), "{15,-10}");
    // A plist boolean is an empty element, so its name carries the value and there is no text to
    // compare.
    EXPECT_STREQ(valueOf(aDict, "rotated").name(), "false");
    EXPECT_STREQ(valueOf(aDict, "sourceColorRect").text().get(), "{{30,20},{10,10}}");
    EXPECT_STREQ(valueOf(aDict, "sourceSize").text().get(), "{40,30}");
    EXPECT_STREQ(valueOf(valueOf(frames, "b.png"), "offset").text().get(), "{-3.5,2.5}");

    const pugi::xml_node metadata = valueOf(root, "metadata");
    EXPECT_STREQ(valueOf(metadata, "format").text().get(), "2");
    EXPECT_STREQ(valueOf(metadata, "textureFileName").text().get(), "test.png");
    char expectedSize[32];
    std::snprintf(expectedSize, sizeof expectedSize, "{%d,%d}", packed.sheet.texture.width,
                  packed.sheet.texture.height);
    EXPECT_STREQ(valueOf(metadata, "size").text().get(), expectedSize);
}

// Gives each test a folder of its own, removed in TearDown even when an ASSERT has ended the test
// early.
class SvgFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name separates the tests of one process, and the process id separates parallel
        // runs of the same test.
        dir_ = fs::temp_directory_path() /
               ("sheet-packer-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(SvgFolder, RendersAtTheSizeOfTheSvgWithStraightAlpha) {
    const fs::path svg =
        write("half.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
              "<rect x='10' y='4' width='8' height='6' fill='#ff0000' fill-opacity='0.5'/></svg>");
    const SvgRasterizer::Result result = SvgRasterizer::render(svg);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.image.width, 30);
    EXPECT_EQ(result.image.height, 20);
    const std::uint8_t* inside = result.image.pixel(12, 6);
    // Full red at half opacity shows that colour is not multiplied by alpha; a premultiplied pixel
    // would hold about 128.
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 0);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(inside[3], 128, 1);
    EXPECT_EQ(result.image.alphaAt(2, 2), 0);
    // The rectangle's edges lie on whole pixels, so no blended fringe widens the trimmed part.
    EXPECT_EQ(TrimmedPicture::of(result.image).rect, (PixelRect{10, 4, 8, 6}));
}

TEST_F(SvgFolder, RendersScaledToAWidthWithTheHeightInProportion) {
    // A 40 x 20 picture: its left half red, its right half transparent.
    const fs::path svg = write("wide.svg",
                               "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                               "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/></svg>");
    struct Case {
        int width;
        int expectedHeight;
    };
    // The height is half the width, as in 40 x 20. The widths cover both shrinking and enlarging.
    for (const Case c : {Case{16, 8}, Case{512, 256}, Case{6, 3}}) {
        const SvgRasterizer::Result result = SvgRasterizer::render(svg, c.width);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.image.width, c.width);
        EXPECT_EQ(result.image.height, c.expectedHeight);
        // Opposite corners show that the drawing was scaled with the canvas: unscaled at width 16,
        // the red half would cover the right corner too.
        EXPECT_EQ(result.image.alphaAt(0, 0), 255) << c.width;
        EXPECT_EQ(result.image.alphaAt(c.width - 1, c.expectedHeight - 1), 0) << c.width;
    }
}

TEST_F(SvgFolder, PictureProblemsNameTheFrameAndTheReason) {
    const fs::path good = write("good.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    struct Case {
        fs::path file;
        const char* frame;
        const char* reason;
    };
    // gone.svg is only named, never written; the broken file ends inside its opening tag, and the
    // last has a viewBox but no size.
    const Case cases[] = {
        {dir_ / "gone.svg", "frame gone.png", "missing SVG file"},
        {write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4'"), "frame broken.png",
         "cannot read SVG"},
        {write("unsized.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>"),
         "frame unsized.png", "needs a width and a height"},
    };
    for (const Case& c : cases) {
        // The good picture comes first, so the empty list checked below shows that one bad file
        // discards those already rendered.
        const SheetPacker::PicturesResult result = SheetPacker::renderPictures({good, c.file});
        EXPECT_NE(result.error.find(c.frame), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.file.string()), std::string::npos) << result.error;
        EXPECT_TRUE(result.pictures.empty());
    }
}

TEST_F(SvgFolder, TwoPicturesForOneFrameAreRefused) {
    // write makes no folders, so this one must exist before the second twin is written.
    fs::create_directories(dir_ / "other");
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    const SheetPacker::PicturesResult result =
        SheetPacker::renderPictures({write("twin.svg", svg), write("other/twin.svg", svg)});
    // Frame names come from the file name without its folder, so both files claim twin.png.
    EXPECT_NE(result.error.find("twin.png"), std::string::npos) << result.error;
}

}  // namespace
