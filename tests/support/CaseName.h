#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace support {

// A test-name part from a case's description: "ends off the item" → "EndsOffTheItem". Test names of
// parameterised cases must be letters and digits only, and stay the same from build to build.
inline std::string caseName(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char c : description) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

}  // namespace support
