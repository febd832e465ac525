/*
 * Lays out text into lines and draws it as one textured quad, in two stages. Each setter that
 * changes something calls remakeTexture, which wraps the text, measures it and sets the content
 * size but only marks the texture as pending. getTexture, called by draw, then lets makeTexture
 * stamp the stored lines into an RGBA picture. The second stage relies on the lines, widths, text
 * height and content size left by the first, so they must change together. The font is asked of
 * FontCache at each stage and not held.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/FontCache.h"
#include "engine/scene/QuadBatch.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

constexpr Vec2 kCentreAnchor(0.5f, 0.5f);
// Larger text is cut off rather than asking the device for a texture it may not have.
constexpr int kMaxTextureSide = 4096;  // pixels
constexpr int kBytesPerPixel = 4;

// Gives 0 for empty text and also when measuring fails, so such text counts as fitting the line.
int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Length of the UTF-8 character starting at `text[at]`.
std::size_t characterLength(const std::string& text, std::size_t at) {
    // Continuation bytes have the form 10xxxxxx: for "é" (C3 A9) the end moves from at + 1 to at +
    // 2, a length of 2.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Breaks a word wider than the line between characters; the last piece starts the next line.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
               std::string& rest) {
    std::string piece;
    for (std::size_t at = 0; at < word.size();) {
        std::size_t length = characterLength(word, at);
        std::string longer = piece + word.substr(at, length);
        // An empty piece takes its character even if that alone is too wide; otherwise an empty
        // line would be pushed before it.
        if (!piece.empty() && textWidth(font, longer) > maxWidth) {
            lines.push_back(piece);
            piece = word.substr(at, length);
        } else {
            piece = std::move(longer);
        }
        at += length;
    }
    // Not pushed as a line, so the words that follow can still join it.
    rest = std::move(piece);
}

// Greedy wrapping at spaces; the spaces at a break are dropped.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string::npos) break;
        // For the last word find gives npos, which min turns into the paragraph's end.
        std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        // Starts at `at`, not at the word, so the spaces before a word are kept when it fits.
        std::string candidate = line + paragraph.substr(at, wordEnd - at);
        if (textWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            // Tries the same word again on an empty line, past its spaces: if "aa  bb" is too
            // wide, "aa" is pushed and `at` goes from 2 to 4.
            at = wordStart;
            continue;
        } else {
            // If only the leading spaces made it too wide, the word comes back whole in `line`.
            breakWord(font, paragraph.substr(wordStart, wordEnd - wordStart), maxWidth, lines, line);
        }
        at = wordEnd;
    }
    // Pushed even when empty, so a blank paragraph keeps its line and the layout has at least one;
    // remakeTexture's size() - 1 relies on that.
    lines.push_back(std::move(line));
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Text that ends in a line break gets a last empty line: "a\n" gives "a" and "".
        std::size_t end = std::min(text.find('\n', start), text.size());
        wrapParagraph(font, text.substr(start, end - start), maxWidth, lines);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

// For space 100 and used 60 the offset is 20 centred, 40 at the far side and 0 otherwise. Text
// larger than the space gives a negative offset (used 140, centred: -20), and stampLine cuts what
// falls outside.
int alignedOffset(int space, int used, bool centre, bool far) {
    if (centre) return (space - used) / 2;
    return far ? space - used : 0;
}

// White text: the alpha of each rendered line goes into the RGBA picture at (x, y), cut at its edges.
void stampLine(TTF_Font* font, const std::string& line, int x, int y, int width, int height,
               std::vector<unsigned char>& rgba) {
    if (line.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // reads.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        int targetY = y + row;
        if (targetY < 0 || targetY >= height) continue;
        // The pitch counts bytes and may include padding, so the row is found before the cast to
        // pixels.
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                             row * surface->pitch);
        for (int column = 0; column < surface->w; ++column) {
            int targetX = x + column;
            if (targetX < 0 || targetX >= width) continue;
            auto alpha = static_cast<unsigned char>(pixels[column] >> 24);
            unsigned char& target =
                rgba[(static_cast<std::size_t>(targetY) * width + targetX) * kBytesPerPixel + 3];
            // Line pictures can overlap when the font is taller than its line skip; the maximum
            // keeps a later line's clear pixels from erasing the one above.
            target = std::max(target, alpha);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    // Lays the text out already, so the fields above must be set first.
    label->init();
    label->autorelease();
    return label;
}

Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(kCentreAnchor);
    remakeTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    remakeTexture();
}

void Label::setFontName(const std::string& fontFile) {
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    remakeTexture();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    remakeTexture();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    remakeTexture();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    remakeTexture();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    remakeTexture();
}

void Label::remakeTexture() {
    ++remakeCount_;
    texture_.reset();
    lines_.clear();
    lineWidths_.clear();
    // The size that stays if the font cannot be had.
    setContentSize(dimensions_);
    TTF_Font* font = currentFont();
    if (!font) return;

    bool wraps = dimensions_.width > 0;
    int maxWidth = wraps ? static_cast<int>(dimensions_.width) : kMaxTextureSide;
    lines_ = layoutLines(font, text_, maxWidth);
    // The last line counts with its full height: three lines with skip 20 and height 24 make 2 *
    // 20 + 24 = 64.
    textHeight_ = TTF_FontLineSkip(font) * static_cast<int>(lines_.size() - 1) + TTF_FontHeight(font);
    int widest = 0;
    for (const std::string& line : lines_)
        widest = std::max(widest, lineWidths_.emplace_back(textWidth(font, line)));

    // A box 100.5 wide wraps at 100 but gets a texture 101 wide, so the fraction cuts nothing off.
    int width = std::min(wraps ? static_cast<int>(std::ceil(dimensions_.width)) : widest, kMaxTextureSide);
    int height =
        std::min(dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textHeight_,
                 kMaxTextureSide);
    // Whole pixels, which makeTexture reads back as the picture's size.
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // Empty text without a box has width 0, so no texture is made for it.
    texturePending_ = width > 0 && height > 0;
}

TTF_Font* Label::currentFont() const {
    // Rounded to a whole size of at least 1: 23.5 opens 24, and 0.2 opens 1.
    return FontCache::getInstance()->font(fontFile_, std::max(1, static_cast<int>(std::lround(fontSize_))));
}

Texture2D* Label::getTexture() const {
    if (texturePending_) makeTexture();
    return texture_.get();
}

void Label::makeTexture() const {
    // Cleared before anything can fail, so a missing font is not asked for again at each draw,
    // only after the next layout.
    texturePending_ = false;
    TTF_Font* font = currentFont();
    if (!font) return;
    const int width = static_cast<int>(getContentSize().width),
              height = static_cast<int>(getContentSize().height);
    // White with no coverage, so that the edges of the letters keep the node's colour.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * kBytesPerPixel, 255);
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgba.size(); i += kBytesPerPixel) rgba[i] = 0;
    int y = alignedOffset(height, textHeight_, vAlignment_ == TextVAlignment::Center,
                          vAlignment_ == TextVAlignment::Bottom);
    const int lineSkip = TTF_FontLineSkip(font);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        int x = alignedOffset(width, lineWidths_[i], hAlignment_ == TextHAlignment::Center,
                              hAlignment_ == TextHAlignment::Right);
        stampLine(font, lines_[i], x, y, width, height, rgba);
        y += lineSkip;
    }
    texture_ = Texture2D::createWithPixels(rgba.data(), width, height);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    Size size = texture->getContentSize();
    Vertex corners[QuadBatch::kVerticesPerQuad];
    // The whole texture is drawn at its own size; the white pixels take the node's colour and
    // opacity from the tint.
    QuadBatch::makeQuad(corners, Rect(0, 0, size.width, size.height), Rect(0, 0, size.width, size.height),
                        size, false, QuadBatch::tint(getColor(), getOpacity()), nodeToWorld);
    QuadBatch::drawQuad(renderer, texture, corners);
}

}  // namespace engine
