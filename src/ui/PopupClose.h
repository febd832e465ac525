#pragma once

namespace engine {
class Node;
}

// How the pause and result popups answer: the popup leaves its parent first, then "RESULTNOTIFY"
// carries `code` (as decimal text) to the run, so the run's answer never sees the popup. The popup
// may be destroyed by its removal: call this last in a handler.
void closePopupWithResult(engine::Node* popup, int code);
