#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A saved file that cannot be read is kept for the player to look at, never deleted: it is renamed to
// `file` + ".corrupt-N", N the first number whose name is free (no file is ever replaced).
struct SetAsideResult {
    std::optional<std::filesystem::path> aside;  // where it went
    std::string failure;                         // why it could not be moved, when !aside
};
SetAsideResult setAside(const std::filesystem::path& file);

}  // namespace engine
