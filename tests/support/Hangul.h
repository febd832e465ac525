#pragma once

#include <string>

namespace support {

// Hangul syllables (U+AC00 … U+D7A3) or letters (U+3131 … U+318E) in UTF-8 text, which no English
// text holds.
inline bool hasHangul(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0u) != 0xE0u) continue;
        const unsigned code = ((lead & 0x0Fu) << 12) |
                              ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((code >= 0xAC00u && code <= 0xD7A3u) || (code >= 0x3131u && code <= 0x318Eu)) return true;
    }
    return false;
}

}  // namespace support
