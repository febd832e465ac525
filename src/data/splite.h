#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One field of a split text: a view into the caller's text and where it starts in it.
struct SplitePiece {
    std::string_view text;
    std::size_t offset = 0;
};

// Splits `text` into the maximal runs of characters none of which is in `delimiters` (the strtok
// rule): runs of delimiters count as one separator and empty fields never appear; a zero byte ends
// either text, as it ends a C text. Keeps no state between calls, so splits may be nested (lines,
// then records, then fields).
std::vector<std::string> splite(std::string text, std::string delimiters);

// The same fields as views into `text`, with their offsets, for readers that report positions.
// The views live as long as the text they point into.
std::vector<SplitePiece> splitePieces(std::string_view text, std::string_view delimiters);
