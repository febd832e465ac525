#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole of `text` as a decimal whole number from `min` to `max`: an optional minus and digits,
// nothing before or after them; nothing for anything else (blanks, a plus, a fraction, out of range).
std::optional<long> parseWholeNumber(std::string_view text, long min, long max);

}  // namespace engine
