#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/service/AssetProbe.h"

// Checks the asset root that FileUtils reads from against the manifest built into the game. Each
// returns one line naming the first file that is missing or broken and why, or nothing when all
// are sound.

// Every file must be there and readable; every sheet must read, name the frames the game draws and
// keep them inside its picture; every picture's header must give a size the game can hold, every
// font must draw, every sound must have its header. Reads only what each of these needs: the
// pictures' pixels are left to pictureDecodingProblem.
std::string assetRootProblem();

// The pictures the manifest names: the sheets' and the separate images.
std::vector<std::string> manifestPictures();

// Loads the pictures into the texture cache, ahead of the scene that draws them (a PNG cut short
// fails here).
std::string texturesProblem(const std::vector<std::string>& pictures);

// Reads and decodes the pictures whole in the background, one after another (a PNG cut short fails
// here), while the start goes on. FileUtils' asset root stays as it is while the check lives.
class PictureDecodingCheck {
public:
    explicit PictureDecodingCheck(std::vector<std::string> pictures);
    // Waits for it: the line naming the first picture that does not read or decode, or nothing.
    std::string problem();

private:
    std::vector<std::string> files_;
    std::future<std::vector<engine::PictureProblem>> outcomes_;
};
