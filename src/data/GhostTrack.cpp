/*
 * Ranks attempts and records them within fixed limits. Ties keep the old ghost: a second clear
 * never beats the first, nor does an equal distance.
 */
#include "data/GhostTrack.h"

#include <algorithm>

bool GhostTrack::isBetterThan(const GhostTrack& other) const {
    if (isEmpty()) return false;
    if (other.isEmpty()) return true;
    if (isCleared != other.isCleared) return isCleared;
    return !isCleared && distance() > other.distance();
}

// Looks the name up before testing the limit, so a full track still answers for names it has.
int GhostTrack::pictureIndex(const std::string& name) {
    const auto found = std::find(pictures.begin(), pictures.end(), name);
    if (found != pictures.end()) return static_cast<int>(found - pictures.begin());
    if (pictures.size() >= kMaxPictures || name.empty() || name.size() > kMaxPictureName) return -1;
    pictures.push_back(name);
    return static_cast<int>(pictures.size() - 1);
}

bool GhostTrack::addFrame(const GhostFrame& frame) {
    if (frames.size() >= kMaxFrames) return false;
    frames.push_back(frame);
    return true;
}
