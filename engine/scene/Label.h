#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture2D;

// Text in a TrueType font, laid out when the text, the font, the size, the text box or the
// alignment changes (never when only colour, opacity or position change) and drawn from a texture
// made from that layout when it is first needed (a run without drawing never makes one). UTF-8 with
// "\n" line breaks. With a text box (dimensions) lines are wrapped at spaces to its width (a word
// wider than the box is broken between characters), aligned inside it and cut off at its edges;
// without one the label is as big as its text. The text is drawn in the node's colour.
class Label : public Node {
public:
    // `fontFile` relative to the asset root ("fonts/NanumGothic.ttf"); `fontSize` in pixels.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    ~Label() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);

    // The text's texture, made now if the layout changed since; nullptr for empty text or when the
    // font cannot be read.
    Texture2D* getTexture() const;
    // How often the text was laid out for a new texture, for tests.
    int getTextureRemakeCount() const { return remakeCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;

private:
    void remakeTexture();
    void makeTexture() const;
    TTF_Font* currentFont() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    std::vector<std::string> lines_;  // laid out, with each one's width in pixels
    std::vector<int> lineWidths_;
    int textHeight_ = 0;
    mutable RefPtr<Texture2D> texture_;
    mutable bool texturePending_ = false;  // laid out, the texture not made yet
    int remakeCount_ = 0;
};

}  // namespace engine
