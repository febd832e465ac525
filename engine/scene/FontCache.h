#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts labels draw with: each file and size opened once and kept until the engine shuts down
// (a label's texture is made again at every change of text). An open font reads from its file only
// what it needs: its tables, then each glyph when it is first drawn.
class FontCache {
public:
    static FontCache* getInstance();

    // The font file (relative to the asset root) at the size in points, opened on first use;
    // nullptr, with one log line, when it cannot be read or opened. The cache keeps it.
    TTF_Font* font(const std::string& fontFile, int pointSize);
    // Closes every font.
    void clear();

private:
    using FontHandle = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;
    FontCache() = default;
    FontHandle open(const std::string& fontFile, int pointSize);

    // By the file's place (the asset root and its relative path) and size; a null handle: it failed.
    std::map<std::pair<std::string, int>, FontHandle> fonts_;
    bool startedTtf_ = false;
};

}  // namespace engine
