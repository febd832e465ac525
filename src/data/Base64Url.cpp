/*
 * Converts between bytes and text through a bit accumulator: input is shifted in from the right,
 * `held` counts the bits not yet written out, and output is taken from the top of those. Used bits
 * are not cleared; the masks hide them until they shift out of the word.
 */
#include "data/Base64Url.h"

#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerCharacter = 6;
constexpr int kBitsPerByte = 8;
constexpr std::uint32_t kCharacterMask = 0x3F;
constexpr std::uint32_t kByteMask = 0xFF;
constexpr std::size_t kLoneCharacter = 1;  // of a group of four: 6 bits, less than a byte

}  // namespace

std::string base64Url(const std::vector<unsigned char>& bytes) {
    std::string text;
    // 4/3 of the size, rounded up: 1 byte gives 2 characters, 2 give 3, 3 give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned char byte : bytes) {
        bits = (bits << kBitsPerByte) | byte;
        held += kBitsPerByte;
        while (held >= kBitsPerCharacter) {
            held -= kBitsPerCharacter;
            text += kAlphabet[(bits >> held) & kCharacterMask];
        }
    }
    // The last 2 or 4 bits are filled up with zeros on the right: the single byte 0xFF becomes
    // "_w" (values 63 and 48).
    if (held > 0) text += kAlphabet[(bits << (kBitsPerCharacter - held)) & kCharacterMask];
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64Url(std::string_view text) {
    if (text.size() % 4 == kLoneCharacter) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << kBitsPerCharacter) | static_cast<std::uint32_t>(value);
        held += kBitsPerCharacter;
        if (held >= kBitsPerByte) {
            held -= kBitsPerByte;
            bytes.push_back(static_cast<unsigned char>((bits >> held) & kByteMask));
        }
    }
    return bytes;
}
