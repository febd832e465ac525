// Fuzz target for the store's text: any bytes are a store or a reason, never an exception, and a
// store written out reads back as the same values, with nothing more to note.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/service/StoreText.h"
#include "fuzz/FuzzRequire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::StoreParse parsed = engine::parseStoreText(text);
    require(parsed.values.has_value() == parsed.error.empty(), "a text is a store or has a reason");
    if (!parsed.values) return 0;

    const std::string saved = engine::storeText(*parsed.values);
    const engine::StoreParse again = engine::parseStoreText(saved);
    require(again.values.has_value(), "a written store reads back");
    require(*again.values == *parsed.values, "a written store reads back as the same values");
    require(again.notKept.empty(), "a written store holds only values the store keeps as written");
    require(engine::storeText(*again.values) == saved, "writing a store again gives the same text");
    return 0;
}
