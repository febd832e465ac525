#pragma once

// The three Korean fonts of the game's texts, as asset paths. Talk balloons use the bold one; the
// message popup the regular one.
inline constexpr const char* reguFont = "fonts/NanumGothic.ttf";
inline constexpr const char* fontnameB = "fonts/NanumGothicBold.ttf";
inline constexpr const char* fontnameEB = "fonts/NanumGothicExtraBold.ttf";
