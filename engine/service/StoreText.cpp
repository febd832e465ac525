/*
 * Turns JSON text into the store's values and back. Parsing goes through each key of the top-level
 * object, keeps bools, strings and integers, and notes what it changed or left out. Text that does
 * not parse, or whose top level is not an object, gives an error and no values. Writing needs no
 * such checks, as a StoreValue holds only those three kinds.
 */
#include "engine/service/StoreText.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// The nearest 32-bit integer; nlohmann keeps integers beyond 64 bits as floats, never here.
int saturatedInt(const json& value) {
    // The parser keeps integers without a minus sign as unsigned. They need their own branch,
    // because one above the long long range would turn negative in the conversion below.
    // 3000000000 becomes 2147483647.
    if (value.is_number_unsigned()) {
        return static_cast<int>(std::min<unsigned long long>(value.get<unsigned long long>(), INT_MAX));
    }
    return static_cast<int>(std::clamp<long long>(value.get<long long>(), INT_MIN, INT_MAX));
}

const char* kindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::number_float:
            return "a floating-point number";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::null:
            return "null";
        default:
            return "a value of another kind";
    }
}

void readValues(const json& document, StoreParse& parse) {
    // The map is created before the loop, so an empty object {} gives an empty store and not a
    // missing one.
    StoreValues& values = parse.values.emplace();
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            const int kept = saturatedInt(value);
            values[key] = kept;
            // The value differs from its 32-bit form only when it was clamped, so 7 passes
            // silently and -3000000000 is noted as kept as -2147483648.
            if (value != json(kept)) {
                parse.notKept.push_back("'" + key + "': " + value.dump() + " is beyond 32 bits, kept as " +
                                        std::to_string(kept));
            }
        } else {
            parse.notKept.push_back("'" + key + "': " + kindOf(value) +
                                    ", which the store does not hold, left out");
        }
    }
}

}  // namespace

StoreParse parseStoreText(std::string_view text) {
    // The parser throws more than parse errors (a number like 1e999 overflows): any exception
    // makes the text unreadable, never the game.
    try {
        const json document = json::parse(text);
        if (!document.is_object()) return {std::nullopt, "the top level is not a JSON object", {}};
        StoreParse parse;
        readValues(document, parse);
        return parse;
    } catch (const std::exception& error) {
        return {std::nullopt, error.what(), {}};
    }
}

std::string storeText(const StoreValues& values) {
    json document = json::object();
    for (const auto& entry : values) {
        const std::string& name = entry.first;
        // The type held by the variant decides the JSON type, so true and 1 are written
        // differently and come back as a bool and an integer.
        std::visit([&document, &name](const auto& v) { document[name] = v; }, entry.second);
    }
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
