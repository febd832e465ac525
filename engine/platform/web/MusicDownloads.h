#pragma once

namespace engine {

// The browser build carries its music tracks beside the game, not in its first download: a track is
// fetched (from the offline copy once it has been) when the game first wants it and plays once it has
// come. Until then, and when the network fails, the music is silent; a later wish tries again.
// The site's tracks are Vorbis: the track of asset path "snd/NAME.mp3" is the site's "music/NAME.ogg".
// Module.parcelRushMusic lists the tracks that have come (NAME.ogg), for the page's tests.
class MusicDownloads {
public:
    // Hands the sound engine its music locator.
    static void start();
};

}  // namespace engine
