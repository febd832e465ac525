#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Frames by name from .plist sheets. Frame names are global: a later sheet replaces a frame of the
// same name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet (paths relative to the asset root). Returns false, logging the
    // file and the reason, when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    // Removes every frame listed in the sheet.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrames();
    // nullptr (and a log line naming the frame) when the frame is not known.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const;

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
