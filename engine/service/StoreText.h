#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The text form of the key/value store: one JSON object of integers, bools and texts.
using StoreValue = std::variant<int, bool, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

struct StoreParse {
    std::optional<StoreValues> values;
    std::string error;  // why the text is no store, when !values
};

// Never throws: whatever the text holds, it is a store or a reason. Values of other kinds (floats,
// arrays, integers outside 32 bits) are not ours and are left out.
StoreParse parseStoreText(std::string_view text);
// Texts that are not valid UTF-8 cannot go into JSON as they are: their bad bytes are replaced.
std::string storeText(const StoreValues& values);

}  // namespace engine
