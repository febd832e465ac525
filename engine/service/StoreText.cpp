/*
 * Converts the store's values to JSON text and back. Parsing filters an object's entries down to
 * the three kinds a StoreValue can hold and turns exceptions into a reason; writing builds an
 * object and prints it.
 */
#include "engine/service/StoreText.h"

#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

std::optional<int> asInt(const json& value) {
    // The parser stores non-negative integers as unsigned. They are tested in that form because
    // one beyond the signed 64-bit range would turn negative if read as signed. 2147483647 passes,
    // 2147483648 gives nothing.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (number <= INT_MAX) return static_cast<int>(number);
        return std::nullopt;
    }
    const auto number = value.get<long long>();
    if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    return std::nullopt;
}

StoreValues valuesOf(const json& document) {
    StoreValues values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // An integer that does not fit leaves no entry, so a reader gets its default and not a
            // truncated number.
            if (std::optional<int> number = asInt(value)) values[key] = *number;
        }
    }
    return values;
}

}  // namespace

StoreParse parseStoreText(std::string_view text) {
    // The parser throws more than parse errors (a number like 1e999 overflows): any exception
    // makes the text unreadable, never the game.
    try {
        const json document = json::parse(text);
        if (!document.is_object()) return {std::nullopt, "the top level is not a JSON object"};
        return {valuesOf(document), {}};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
}

std::string storeText(const StoreValues& values) {
    json document = json::object();
    for (const auto& entry : values) {
        const std::string& name = entry.first;
        // The visitor passes on the held type, so a bool is written as true or false and not as 1
        // or 0.
        std::visit([&document, &name](const auto& v) { document[name] = v; }, entry.second);
    }
    // Two-space indent, with non-ASCII text kept as UTF-8. Without the replace handler, dump()
    // would throw on invalid UTF-8.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
