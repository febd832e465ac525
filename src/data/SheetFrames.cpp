/*
 * Gathers numbered animation frames from the sprite-frame cache by formatting each number into a
 * frame name.
 */
#include "data/SheetFrames.h"

#include <cstdio>

#include "engine/base/Array.h"
#include "engine/scene/SpriteFrameCache.h"

void addSheetFrames(engine::Array* frames, const char* format, int from, int to) {
    char name[128];
    // Both ends are included: 1 to 3 asks for three names, and `from` above `to` adds nothing.
    for (int i = from; i <= to; ++i) {
        std::snprintf(name, sizeof name, format, i);
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
            frames->addObject(frame);
        }
    }
}

engine::Array* sheetFrames(const char* format, int from, int to) {
    engine::Array* frames = engine::Array::create();
    addSheetFrames(frames, format, from, to);
    return frames;
}
