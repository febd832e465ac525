/*
 * Parses with std::from_chars, which ignores the locale, and turns each failure into an empty
 * result.
 */
#include "engine/base/WholeNumber.h"

#include <charconv>

namespace engine {

std::optional<long> parseWholeNumber(std::string_view text, long min, long max) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" yields 12 but stops before the end, so it is refused.
    if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace engine
