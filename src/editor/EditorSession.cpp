/*
 * Holds the one session, built at first use and then shared.
 */
#include "editor/EditorSession.h"

namespace editor {

EditorSession& editorSession() {
    static EditorSession session;
    return session;
}

}  // namespace editor
