#pragma once

#include <optional>
#include <string>

#include "app/SolutionFile.h"
#include "editor/StageEdit.h"

// What the stage editor keeps while the player goes to the title and back: the stage being edited,
// its file, where the view stood, and the solution of its last clear in the editor's play.
namespace editor {

struct EditorSession {
    StageEdit edit;
    std::string fileName;  // the player's stage file it was opened from or saved to; empty for none
    std::optional<SolutionFile> solution;
    std::string solvedText;  // the stage text that solution clears
    float scrollX = 0;       // world x at the view's left edge

    // Whether the stage as it stands now has been cleared (an edit since needs a new clear).
    bool hasClear() const { return solution && solvedText == edit.model().toText(); }
};

EditorSession& editorSession();

}  // namespace editor
