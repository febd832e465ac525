/*
 * Cuts text into pieces by searching in turn for the next non-delimiter and the next delimiter;
 * the copying form delegates to the view form.
 */
#include "data/splite.h"

std::vector<SplitePiece> splitePieces(std::string_view text, std::string_view delimiters) {
    std::vector<SplitePiece> pieces;
    // For ",,a,,b," with "," the pieces are "a" at 2 and "b" at 5; text of delimiters alone yields
    // none.
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string_view::npos) {
        std::size_t end = text.find_first_of(delimiters, start);
        std::size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        pieces.push_back({text.substr(start, length), start});
        if (end == std::string_view::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

namespace {
// The tokenizer reads both texts as C texts: a zero byte ends them.
std::string_view asCText(const std::string& text) {
    return std::string_view(text.c_str());
}
}  // namespace

std::vector<std::string> splite(std::string text, std::string delimiters) {
    std::vector<std::string> fields;
    // The views point into the by-value parameters, which outlive the loop.
    for (const SplitePiece& piece : splitePieces(asCText(text), asCText(delimiters))) {
        fields.emplace_back(piece.text);
    }
    return fields;
}
