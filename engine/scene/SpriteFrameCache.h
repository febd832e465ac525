#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Frames by name from .plist sheets. Frame names are global: a later sheet replaces a frame of the
// same name. A sheet may hold variants of a frame: while a variant suffix is set, a frame
// "<stem><suffix>.png" (another language's lettering, say) is found by the name "<stem>.png".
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
    // The variant that stands in for the frames that have one from now on ("" for none, as at the start).
    // Sprites made before keep the frame they were made with.
    void setVariantSuffix(std::string suffix);

private:
    using Frames = std::map<std::string, RefPtr<SpriteFrame>>;
    // The frame for `name`: its variant if the sheet holds one, else the frame itself.
    Frames::const_iterator find(const std::string& name) const;

    Frames frames_;
    std::string variantSuffix_;
};

}  // namespace engine
