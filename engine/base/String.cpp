/*
 * Creates autoreleased text objects and reads integers from them.
 */
#include "engine/base/String.h"

#include <climits>
#include <cstdlib>

namespace engine {

String* String::create(std::string text) {
    auto* string = new String(std::move(text));
    string->autorelease();
    return string;
}

int String::intValue() const {
    // strtoll saturates on overflow, so huge numbers still reach the clamps; "12abc" gives 12.
    long long value = std::strtoll(text_.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace engine
