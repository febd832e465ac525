#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The text form of the key/value store: one JSON object of integers, bools and texts.
using StoreValue = std::variant<int, bool, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

struct StoreParse {
    std::optional<StoreValues> values;
    std::string error;  // why the text is no store, when !values
    // One note for each value not kept as written ("'SPEED': a floating-point number, left out"),
    // in key order: the next save writes the store without it, so the reader should say so.
    std::vector<std::string> notKept;
};

// Never throws: whatever the text holds, it is a store or a reason. An integer beyond 32 bits is
// kept as the nearest 32-bit integer (a count of 3 000 000 000 stays the largest count, not none);
// values of other kinds (floats, arrays, objects, null) are not ours and are left out. Both are noted.
StoreParse parseStoreText(std::string_view text);
// Texts that are not valid UTF-8 cannot go into JSON as they are: their bad bytes are replaced.
std::string storeText(const StoreValues& values);

}  // namespace engine
