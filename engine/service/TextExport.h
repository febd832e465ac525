#pragma once

#include <string>

namespace engine {

// Handing a text out of the game: the system clipboard, and whether the platform keeps files the
// player can find (the desktop's data folder) or not (the browser, whose files stay in its store).
namespace textExport {

// Puts `text` on the clipboard; false when the platform took none.
bool copyText(const std::string& text);
// True where a file written into the data folder is one the player can take elsewhere.
bool keepsFiles();

}  // namespace textExport

}  // namespace engine
