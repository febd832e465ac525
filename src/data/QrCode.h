#pragma once

#include <optional>
#include <string>
#include <vector>

// A QR code of a text (a shared stage's link), as libqrencode lays it out: `size` × `size` modules,
// row by row from the top left, without the quiet zone around it (four modules wide, to be left light).
struct QrGrid {
    int size = 0;
    std::vector<bool> dark;

    bool isDark(int column, int row) const { return dark[static_cast<std::size_t>(row * size + column)]; }

    static constexpr int kQuietZone = 4;
};

// None when the text does not fit a QR code (beyond 2,953 bytes at the lowest error correction).
// The lowest correction is enough for a code on a screen, and keeps the modules of a long link large.
std::optional<QrGrid> qrGridOf(const std::string& text);
