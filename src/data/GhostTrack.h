#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One frame of a ghost: where the courier's picture stood (design pixels in the run's scrolling
// layer) and which of the track's pictures it showed.
struct GhostFrame {
    float x = 0.0f;
    float y = 0.0f;
    std::uint16_t picture = 0;

    bool operator==(const GhostFrame&) const = default;
};

// The courier of one attempt of a stage, frame by frame from the touch that started it: enough to
// draw him again exactly as he moved, without playing the stage a second time.
struct GhostTrack {
    static constexpr std::size_t kMaxFrames = 30000;  // 8 min 20 s at 60 frames a second
    static constexpr std::size_t kMaxPictures = 256;
    static constexpr std::size_t kMaxPictureName = 64;  // bytes

    int stageNumber = 0;
    bool isCleared = false;
    std::vector<std::string> pictures;  // sheet frame names
    std::vector<GhostFrame> frames;

    bool isEmpty() const { return frames.empty(); }
    // How far the attempt got: the x of its last frame (pixels).
    float distance() const { return frames.empty() ? 0.0f : frames.back().x; }
    // A clear beats any attempt that was not one; of two that were not, the one that got further.
    bool isBetterThan(const GhostTrack& other) const;
    // The index of `name` among the pictures, added if new; −1 when the track holds no more.
    int pictureIndex(const std::string& name);
    // False when the track is full: an attempt longer than that keeps its first kMaxFrames.
    bool addFrame(const GhostFrame& frame);

    bool operator==(const GhostTrack&) const = default;
};
