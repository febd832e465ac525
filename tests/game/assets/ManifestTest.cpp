// Checks the built asset root against assets/manifest.txt: every sheet frame and file the game names
// is there, with the sizes the layout relies on, and every sheet loads through the engine.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;

namespace {

// Each word serves as the manifest's kind column, the base name of anim/NAME.plist and the base
// name of its texture. The frame test skips the lines of a sheet left out of this list, since
// isSheet answers false for them.
const char* const kSheets[] = {"pc", "back", "chap", "opt", "end"};
constexpr double kShortestTrack = 60.0;  // s
constexpr double kLongestTrack = 120.0;  // s
constexpr double kLongestClick = 0.5;    // s

struct ManifestLine {
    int number;
    std::string kind;  // pc, back, chap, opt, end, image, sound, font, stage
    std::string name;
    std::string description;
};

// Splits each line into a kind, a name and the rest as free text, so a name cannot contain blanks.
// The folder comes from PR_SOURCE_DIR, or is the current directory when that is unset. An
// unreadable file is an EXPECT failure, as ASSERT cannot be used in a function that returns a
// value; the caller then goes on with an empty list.
std::vector<ManifestLine> readManifest() {
    const char* source = std::getenv("PR_SOURCE_DIR");
    const fs::path file = fs::path(source ? source : ".") / "assets" / "manifest.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file << ": cannot read the manifest";
    std::vector<ManifestLine> lines;
    std::string text;
    // The count goes up for comment and blank lines too, so messages give the line number an
    // editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        ManifestLine line{number, {}, {}, {}};
        fields >> line.kind >> line.name;
        // std::ws drops the blanks after the name, so equal descriptions compare equal however the
        // columns are aligned. A line without a description leaves it empty and so states no size.
        std::getline(fields >> std::ws, line.description);
        lines.push_back(line);
    }
    return lines;
}

bool isSheet(const std::string& kind) {
    for (const char* sheet : kSheets) {
        if (kind == sheet) return true;
    }
    return false;
}

// ---- Sizes the manifest states --------------------------------------------------------------------
// A picture's own size is stated as "exactly W px wide" (or "exactly A/B/C px wide" for a group of
// lines), "W px wide" after a comma or colon, "W-px-wide", "WxH" (or "AxB, CxD" for a group),
// "W x H px", or "at least WxH". Sizes inside parentheses describe something else (a hit box, a cell,
// a guide record) except "at least", and "about" sizes are not exact.

struct SizeClaim {
    enum class Kind { Width, Size, MinimumSize } kind;
    std::vector<std::pair<int, int>> values;  // one per line of the group, or one for all
};

// Drops bracketed text along with its brackets, nested ones included: "a (b (c)) d" keeps just the
// a and the d. The depth rises before the copy and falls after it, which keeps both brackets out.
// An opening bracket with no partner drops the rest of the text; a stray closing one is kept.
std::string withoutParentheses(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')' && depth > 0) --depth;
    }
    return out;
}

// Tries the patterns independently, so one description can yield several claims, and one without a
// recognised size yields an empty list.
std::vector<SizeClaim> sizeClaims(const std::string& description) {
    std::vector<SizeClaim> claims;
    const std::string outside = withoutParentheses(description);
    std::smatch m;
    using Kind = SizeClaim::Kind;

    static const std::regex exactWidths(R"(exactly (\d+(?:/\d+)*) px wide)");
    if (std::regex_search(outside, m, exactWidths)) {
        SizeClaim claim{Kind::Width, {}};
        std::stringstream list(m[1].str());
        for (std::string width; std::getline(list, width, '/');)
            claim.values.push_back({std::stoi(width), 0});
        claims.push_back(claim);
    }
    // The number has to open the text or follow a comma or colon and a blank. So "exactly 848 px
    // wide" is not claimed a second time here, and "about 200 px wide" is not claimed at all.
    static const std::regex plainWidth(R"((?:^|[:,] )(\d+) px wide)");
    if (std::regex_search(outside, m, plainWidth)) claims.push_back({Kind::Width, {{std::stoi(m[1]), 0}}});
    static const std::regex hyphenWidth(R"((\d+)-px-wide)");
    if (std::regex_search(outside, m, hyphenWidth)) claims.push_back({Kind::Width, {{std::stoi(m[1]), 0}}});

    static const std::regex atLeast(R"(at least (\d+)x(\d+))");
    const bool minimum = std::regex_search(description, m, atLeast);
    if (minimum) claims.push_back({Kind::MinimumSize, {{std::stoi(m[1]), std::stoi(m[2])}}});

    static const std::regex compactSize(R"(\b(\d+)x(\d+)\b)");
    SizeClaim sizes{Kind::Size, {}};
    // Collects all sizes into one claim: "40x40, 100x40, 200x40 px" gives three values, meant for
    // a group of three lines.
    for (auto it = std::sregex_iterator(outside.begin(), outside.end(), compactSize);
         it != std::sregex_iterator(); ++it) {
        sizes.values.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    }
    // The closing " px" is required: "282 x 80 centred at" describes a text box and must not count
    // as the picture's size.
    static const std::regex spacedSize(R"((\d+) x (\d+) px)");
    if (std::regex_search(outside, m, spacedSize)) sizes.values.push_back({std::stoi(m[1]), std::stoi(m[2])});
    // An "at least 83x83" outside parentheses also matches the compact pattern. Without the
    // minimum test it would become an exact size as well, and a larger picture would fail.
    if (!sizes.values.empty() && !minimum) claims.push_back(sizes);
    return claims;
}

// The manifest's lines that share a description form a group: the k-th line gets the k-th size of a
// list, or the one size when the list has one.
struct CheckedLine {
    // Points into the vector passed to withTheirSizes, so that vector must outlive the result and
    // stay unchanged.
    const ManifestLine* line;
    std::vector<SizeClaim> claims;  // each with the one value for this line
};

// Walks the manifest in runs of neighbouring lines with equal kind and description. Five tile
// lines sharing "exactly 48/96/144/192/240 px wide" get 48, 96, 144, 192 and 240 in turn. The same
// text further down, after a different line, begins a new run. Lines of all kinds come back, so
// callers filter by kind.
std::vector<CheckedLine> withTheirSizes(const std::vector<ManifestLine>& lines,
                                        std::vector<std::string>& problems) {
    std::vector<CheckedLine> out;
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = start;
        // The first comparison is of a line with itself, so end moves on by at least one and the
        // outer loop cannot stall.
        while (end < lines.size() && lines[end].kind == lines[start].kind &&
               lines[end].description == lines[start].description) {
            ++end;
        }
        const std::vector<SizeClaim> claims = sizeClaims(lines[start].description);
        const std::size_t groupSize = end - start;
        for (std::size_t k = 0; k < groupSize; ++k) {
            CheckedLine checked{&lines[start + k], {}};
            for (const SizeClaim& claim : claims) {
                if (claim.values.size() == 1) {
                    checked.claims.push_back(claim);
                } else if (claim.values.size() == groupSize) {
                    checked.claims.push_back({claim.kind, {claim.values[k]}});
                } else if (k == 0) {
                    // Reported for the first line only, or a group of five would repeat the
                    // message five times. The mismatched claim is dropped for the whole group,
                    // while its other claims are still checked.
                    problems.push_back("manifest line " + std::to_string(lines[start].number) + ": " +
                                       std::to_string(claim.values.size()) + " sizes for a group of " +
                                       std::to_string(groupSize) + " lines");
                }
            }
            out.push_back(checked);
        }
        start = end;
    }
    return out;
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// An empty text when the size agrees with every claim, else what differs.
std::string checkSize(const std::vector<SizeClaim>& claims, int w, int h) {
    for (const SizeClaim& claim : claims) {
        // front() is valid because sizeClaims makes no claim with an empty list, and
        // withTheirSizes cuts each one down to a single value.
        const auto [cw, ch] = claim.values.front();
        switch (claim.kind) {
            case SizeClaim::Kind::Width:
                if (w != cw) return "is " + std::to_string(w) + " px wide, not " + std::to_string(cw);
                break;
            case SizeClaim::Kind::Size:
                if (w != cw || h != ch) return "is " + sizeText(w, h) + ", not " + sizeText(cw, ch);
                break;
            case SizeClaim::Kind::MinimumSize:
                if (w < cw || h < ch) return "is " + sizeText(w, h) + ", smaller than " + sizeText(cw, ch);
                break;
        }
    }
    return {};
}

std::string where(const ManifestLine& line) {
    return "manifest line " + std::to_string(line.number) + " (" + line.kind + " " + line.name + "): ";
}

// Joins problems into one failure message. The tests that use it gather them and check once at the
// end, so a single run shows the full list of bad assets.
std::string report(const std::vector<std::string>& problems) {
    std::string text = std::to_string(problems.size()) + " problem(s):";
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

// ---- The built sheets, read straight from their property lists --------------------------------------

struct PlistFrame {
    // The numbers stay 0 when an entry is missing or its text does not fit the sscanf pattern.
    int x = 0, y = 0, w = 0, h = 0;                          // in the texture
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // sourceColorRect
    int originalW = 0, originalH = 0;
    float offsetX = 0, offsetY = 0;
};
struct PlistSheet {
    bool read = false;
    std::map<std::string, PlistFrame> frames;
    int textureW = 0, textureH = 0;
    std::string textureFileName;
};

// A plist dict is a flat run of keys and values, so a value is the node that follows its key. An
// absent key gives a null node. In pugixml the children of a null node are null too and its text
// is empty, so readSheet can chain lookups without a check at each step.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == key) return k.next_sibling();
    }
    return {};
}

PlistSheet readSheet(const std::string& sheet) {
    PlistSheet out;
    pugi::xml_document doc;
    if (!doc.load_file((support::HeadlessEngine::assetRoot() / "anim" / (sheet + ".plist")).c_str()))
        return out;
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    out.textureFileName = valueOf(metadata, "textureFileName").text().get();
    std::sscanf(valueOf(metadata, "size").text().get(), "{%d,%d}", &out.textureW, &out.textureH);
    const pugi::xml_node frames = valueOf(root, "frames");
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling("dict");
        PlistFrame f;
        std::sscanf(valueOf(dict, "frame").text().get(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h);
        std::sscanf(valueOf(dict, "sourceColorRect").text().get(), "{{%d,%d},{%d,%d}}", &f.sourceX,
                    &f.sourceY, &f.sourceW, &f.sourceH);
        std::sscanf(valueOf(dict, "sourceSize").text().get(), "{%d,%d}", &f.originalW, &f.originalH);
        std::sscanf(valueOf(dict, "offset").text().get(), "{%f,%f}", &f.offsetX, &f.offsetY);
        out.frames[key.text().get()] = f;
    }
    out.read = true;
    return out;
}

TEST(AssetManifest, EverySheetFrameIsPackedWithItsStatedSize) {
    std::vector<std::string> problems;
    const std::vector<ManifestLine> manifest = readManifest();
    std::map<std::string, PlistSheet> sheets;
    for (const char* sheet : kSheets) {
        sheets[sheet] = readSheet(sheet);
        // The sheet stays in the map with no frames, so each of its manifest lines is reported
        // below as well.
        if (!sheets[sheet].read) problems.push_back(std::string("anim/") + sheet + ".plist cannot be read");
    }
    for (const CheckedLine& checked : withTheirSizes(manifest, problems)) {
        const ManifestLine& line = *checked.line;
        if (!isSheet(line.kind)) continue;
        const auto& frames = sheets[line.kind].frames;
        const auto found = frames.find(line.name);
        if (found == frames.end()) {
            problems.push_back(where(line) + "no such frame in anim/" + line.kind + ".plist");
            continue;
        }
        // Compares the original size because the packer may trim a picture, which makes the packed
        // rectangle smaller than what the manifest describes.
        const std::string size = checkSize(checked.claims, found->second.originalW, found->second.originalH);
        if (!size.empty()) problems.push_back(where(line) + size);
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST(AssetManifest, EveryImageExistsWithItsStatedSize) {
    std::vector<std::string> problems;
    const std::vector<ManifestLine> manifest = readManifest();
    // IMG_Init returns a mask that may hold more formats than the one asked for, hence the AND
    // before comparing.
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    for (const CheckedLine& checked : withTheirSizes(manifest, problems)) {
        const ManifestLine& line = *checked.line;
        if (line.kind != "image") continue;
        const fs::path file = support::HeadlessEngine::assetRoot() / line.name;
        SDL_Surface* image = IMG_Load(file.c_str());
        if (!image) {
            problems.push_back(where(line) + "cannot load " + file.string() + ": " + IMG_GetError());
            continue;
        }
        const std::string size = checkSize(checked.claims, image->w, image->h);
        if (!size.empty()) problems.push_back(where(line) + size);
        SDL_FreeSurface(image);
    }
    IMG_Quit();
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// The English picture NAME_en.png stands where NAME.png stands, laid out by the same positions: it
// must be the same size (a sheet frame's original size, an image's own).
std::pair<int, int> pictureSize(const ManifestLine& line, std::map<std::string, PlistSheet>& sheets) {
    if (isSheet(line.kind)) {
        // The caller's map acts as a cache: a sheet is parsed for its first picture and looked up
        // after that. An unreadable sheet is stored too, so it is not tried again.
        if (!sheets.count(line.kind)) sheets[line.kind] = readSheet(line.kind);
        const auto& frames = sheets[line.kind].frames;
        const auto found = frames.find(line.name);
        // {-1, -1} stands for a picture that cannot be found, a size no real picture has.
        return found == frames.end() ? std::pair<int, int>{-1, -1}
                                     : std::pair<int, int>{found->second.originalW, found->second.originalH};
    }
    SDL_Surface* image = IMG_Load((support::HeadlessEngine::assetRoot() / line.name).c_str());
    if (!image) return {-1, -1};
    const std::pair<int, int> size{image->w, image->h};
    SDL_FreeSurface(image);
    return size;
}

TEST(AssetManifest, EveryEnglishPictureHasTheSizeOfItsKoreanOne) {
    static const std::string kEnglish = "_en.png";
    std::vector<std::string> problems;
    const std::vector<ManifestLine> manifest = readManifest();
    std::map<std::string, const ManifestLine*> byName;
    // The kind is part of the key because two sheets may each contain a frame of the same name.
    for (const ManifestLine& line : manifest) byName[line.kind + " " + line.name] = &line;
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    std::map<std::string, PlistSheet> sheets;
    int pairs = 0;
    for (const ManifestLine& line : manifest) {
        // The length test comes first: sizes are unsigned, so a name shorter than the suffix would
        // make the subtraction wrap round. Equal length is skipped too, as nothing would remain
        // before "_en.png".
        if (line.name.size() <= kEnglish.size() ||
            line.name.compare(line.name.size() - kEnglish.size(), kEnglish.size(), kEnglish) != 0)
            continue;
        const std::string korean = line.name.substr(0, line.name.size() - kEnglish.size()) + ".png";
        const auto found = byName.find(line.kind + " " + korean);
        if (found == byName.end()) {
            problems.push_back(where(line) + "no Korean picture " + korean + " in the manifest");
            continue;
        }
        ++pairs;
        const std::pair<int, int> english = pictureSize(line, sheets);
        const std::pair<int, int> original = pictureSize(*found->second, sheets);
        // Two missing pictures both give {-1, -1} and compare equal, so the negative width has to
        // be tested as well.
        if (english != original || english.first < 0) {
            problems.push_back(where(line) + sizeText(english.first, english.second) + ", the Korean " +
                               korean + " " + sizeText(original.first, original.second));
        }
    }
    IMG_Quit();
    // Without this the test would pass with nothing compared, for example on an empty manifest.
    EXPECT_GT(pairs, 0) << "the manifest names no English picture";
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// Tests the size reader by itself, because a pattern that stops matching would go unnoticed
// elsewhere: with no claims, checkSize accepts a picture of any size.
TEST(AssetManifest, TheStatedSizesAreReadAsMeant) {
    struct Case {
        const char* description;
        SizeClaim::Kind kind;
        std::vector<std::pair<int, int>> values;
    };
    using Kind = SizeClaim::Kind;
    const Case cases[] = {
        {"far background picture, exactly 848 px wide", Kind::Width, {{848, 0}}},
        {"object tiles, exactly 48/96/144/192/240 px wide, one 48-px row high",
         Kind::Width,
         {{48, 0}, {96, 0}, {144, 0}, {192, 0}, {240, 0}}},
        {"bottom strip of standing boxes: 240 px wide (scaled W/240), lower edge", Kind::Width, {{240, 0}}},
        {"24-px-wide piece (hanging variant of a 2.4-wide box)", Kind::Width, {{24, 0}}},
        {"solid blocks 40x40, 100x40, 200x40 px (world 4x4, 10x4, 20x4)",
         Kind::Size,
         {{40, 40}, {100, 40}, {200, 40}}},
        {"curtain band, 960 x 100 px (one from the top, one from the bottom)", Kind::Size, {{960, 100}}},
        {"stage select background 960x640", Kind::Size, {{960, 640}}},
        {"nine-slice, cap insets 16,16,51,51 (so at least 83x83)", Kind::MinimumSize, {{83, 83}}},
    };
    for (const Case& c : cases) {
        const std::vector<SizeClaim> claims = sizeClaims(c.description);
        ASSERT_EQ(claims.size(), 1u) << c.description;
        EXPECT_EQ(claims[0].kind, c.kind) << c.description;
        EXPECT_EQ(claims[0].values, c.values) << c.description;
    }
    // Sizes of something other than the picture itself.
    for (const char* other : {"sky strip, drawn at scale 33.2 x 3 from (0,99): about 29 px wide",
                              "moving platform, about 200 px wide (gear children at x 10 and 190, y 45)",
                              "fire: 0 = base (40x40 px cell), 1-4 = flame animation child",
                              "courier sliding (low body 4 x 1 world units = 40 x 10 px hit box), base look",
                              "talk balloons: courier / rival; text box 282 x 80 centred at (w/2+55, h/2-25)",
                              "auto count digits, 29 px step"}) {
        EXPECT_TRUE(sizeClaims(other).empty()) << other;
    }
}

// Compares two readings of the same sheet: the raw property list from readSheet and the frames the
// engine builds from it.
TEST(AssetManifest, EverySheetLoadsThroughTheEngineWithItsFramesInsideTheTexture) {
    support::HeadlessEngine headless(support::HeadlessEngine::Drawing::None);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        SCOPED_TRACE(sheet);
        const PlistSheet plist = readSheet(sheet);
        ASSERT_TRUE(plist.read);
        EXPECT_EQ(plist.textureFileName, std::string(sheet) + ".png");
        ASSERT_TRUE(cache->addSpriteFramesWithFile(std::string("anim/") + sheet + ".plist",
                                                   std::string("anim/") + sheet + ".png"));
        for (const auto& [name, f] : plist.frames) {
            SCOPED_TRACE(name);
            engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            ASSERT_NE(frame, nullptr);
            const engine::Texture2D* texture = frame->getTexture();
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getPixelsWide(), plist.textureW);
            EXPECT_EQ(texture->getPixelsHigh(), plist.textureH);
            const engine::Rect& rect = frame->getRect();
            EXPECT_GE(rect.origin.x, 0);
            EXPECT_GE(rect.origin.y, 0);
            EXPECT_LE(rect.getMaxX(), texture->getPixelsWide());
            EXPECT_LE(rect.getMaxY(), texture->getPixelsHigh());
            // The trimmed part sits where the packer cut it from, inside the original (y up here).
            EXPECT_EQ(frame->getOriginalSize().width, f.originalW);
            EXPECT_EQ(frame->getOriginalSize().height, f.originalH);
            const engine::Rect inOriginal = frame->trimmedRectInOriginal();
            EXPECT_FLOAT_EQ(inOriginal.origin.x, f.sourceX);
            // The plist counts y from the top, the engine from the bottom. In an original 100
            // high, a part 30 high at sourceY 10 sits at 100 - 10 - 30 = 60.
            EXPECT_FLOAT_EQ(inOriginal.origin.y, f.originalH - f.sourceY - f.sourceH);
            EXPECT_FLOAT_EQ(inOriginal.size.width, f.w);
            EXPECT_GE(inOriginal.origin.x, 0);
            EXPECT_GE(inOriginal.origin.y, 0);
            EXPECT_LE(inOriginal.getMaxX(), f.originalW);
            EXPECT_LE(inOriginal.getMaxY(), f.originalH);
        }
    }
}

TEST(AssetManifest, FontsOpenAndHaveKoreanLetters) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const ManifestLine& line : readManifest()) {
        if (line.kind != "font") continue;
        const fs::path file = support::HeadlessEngine::assetRoot() / line.name;
        TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
        EXPECT_NE(font, nullptr) << where(line) << TTF_GetError();
        // A missing font is recorded and the loop goes on to the next one, because the glyph
        // lookup and TTF_CloseFont need an open font.
        if (!font) continue;
        // A Latin letter and a digit join the Korean letters, so a font with Hangul alone fails
        // too.
        for (char32_t letter : {U'시', U'작', U'확', U'인', U'A', U'7'}) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter))
                << where(line) << "no glyph U+" << std::hex << static_cast<unsigned>(letter);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(AssetManifest, MusicLastsOneToTwoMinutesAndTheClickIsShort) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested. Mix_LoadWAV converts
    // to the device's format, so the real values are needed to turn bytes into seconds.
    Mix_QuerySpec(&rate, &format, &channels);
    int tracks = 0;
    for (const ManifestLine& line : readManifest()) {
        if (line.kind != "sound") continue;
        const fs::path file = support::HeadlessEngine::assetRoot() / line.name;
        if (file.extension() == ".mp3") {
            ++tracks;
            Mix_Music* music = Mix_LoadMUS(file.c_str());
            EXPECT_NE(music, nullptr) << where(line) << Mix_GetError();
            if (!music) continue;
            const double seconds = Mix_MusicDuration(music);
            // Mix_MusicDuration gives -1 when it cannot tell the length, which fails this lower
            // bound.
            EXPECT_GE(seconds, kShortestTrack) << where(line);
            EXPECT_LE(seconds, kLongestTrack) << where(line);
            Mix_FreeMusic(music);
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            EXPECT_NE(chunk, nullptr) << where(line) << Mix_GetError();
            if (!chunk) continue;
            // At 44100 Hz, 2 channels and 16 bits this is 44100 * 2 * 2 = 176400 bytes per second,
            // so a click of 0.5 s may take up to 88200 bytes.
            const double bytesPerSecond = double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
            // An empty chunk lasts 0 s and would pass the upper limit.
            EXPECT_GT(chunk->alen, 0u) << where(line);
            EXPECT_LE(chunk->alen / bytesPerSecond, kLongestClick) << where(line);
            Mix_FreeChunk(chunk);
        }
    }
    // Counts the manifest's .mp3 lines, so adding or removing a track means changing this number.
    EXPECT_EQ(tracks, 10);
    // The loop has freed its music and chunks by now, which has to happen before the mixer closes.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
