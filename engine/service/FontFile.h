#pragma once

#include "engine/service/RegularFile.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens a TrueType font on the open file at the size in points; the font reads from the file as it
// needs (its tables, then each glyph when first drawn) and closes it with itself. nullptr when it is
// no font, with SDL_ttf's reason in TTF_GetError(). The font renderer must be started.
TTF_Font* openFontFile(RegularFileHandle file, int pointSize);

}  // namespace engine
