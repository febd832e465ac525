/*
 * Encodes a text with libqrencode and copies the result into a grid of its own.
 */
#include "data/QrCode.h"

#include <qrencode.h>

namespace {

constexpr int kAnyVersion = 0;  // the smallest version that holds the text
constexpr unsigned char kDarkBit = 0x01;

}  // namespace

std::optional<QrGrid> qrGridOf(const std::string& text) {
    QRcode* code = QRcode_encodeString8bit(text.c_str(), kAnyVersion, QR_ECLEVEL_L);
    if (!code) return std::nullopt;
    QrGrid grid;
    grid.size = code->width;
    grid.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    // Each byte of the library's data is one module; only its lowest bit tells dark from light.
    for (std::size_t i = 0; i < grid.dark.size(); ++i) grid.dark[i] = (code->data[i] & kDarkBit) != 0;
    // The library allocated the code, so it is released here once the modules are copied.
    QRcode_free(code);
    return grid;
}
