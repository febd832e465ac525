#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base64 in the alphabet of URLs ('-' and '_' for '+' and '/'), without padding: what a link's
// fragment carries as it is.
std::string base64Url(const std::vector<unsigned char>& bytes);
// None when `text` holds another character, or ends within a byte (a length of 4n + 1).
std::optional<std::vector<unsigned char>> fromBase64Url(std::string_view text);
