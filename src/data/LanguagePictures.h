#pragma once

#include <string>

#include "data/Language.h"

// The pictures with words in them come in every language, the same size and layout: the Korean
// picture is NAME.png (a sheet frame, or an image under images/), the English one NAME_en.png.

// "" for Korean (the game's own pictures), "_en" for English.
const char* pictureSuffix(Language language);
// From now on a sheet frame is found in `language`: by the Korean name, the frame of that language
// where its sheet has one. Sprites made before keep their frame.
void usePicturesOf(Language language);
// The image `path` ("images/img_ui_main3.png") in the language the game speaks
// ("images/img_ui_main3_en.png" in English). Only for images with words: each has every language.
std::string localImage(const std::string& path);
