/*
 * Words an outcome as one line of text, chosen by its kind, with x to one decimal: 356.64 reads
 * 356.6. The 96 bytes hold even the longest frame number and float.
 */
#include "replay/Outcome.h"

#include <cstdio>

std::string Outcome::describe() const {
    char text[96];
    switch (kind) {
        case Kind::Cleared:
            std::snprintf(text, sizeof text, "cleared at frame %d (x %.1f)", frame, x);
            break;
        case Kind::Died:
            std::snprintf(text, sizeof text, "died at frame %d, x %.1f", frame, x);
            break;
        case Kind::OutOfFrames:
            std::snprintf(text, sizeof text, "still running at frame %d (x %.1f)", frame, x);
            break;
        case Kind::Running:
            std::snprintf(text, sizeof text, "running at frame %d (x %.1f)", frame, x);
            break;
    }
    return text;
}
