#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Writes `text` to a temporary file beside `file`, makes it durable and renames it over `file`,
// so a crash at any point leaves either the old or the new file. False with the reason otherwise.
bool replaceAtomically(const std::filesystem::path& file, const std::string& text, std::string& reason);

}  // namespace engine
