#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

// SDL_mixer's types, declared here so that the game never includes an SDL header.
struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Background music and sound effects. Paths are asset paths (FileUtils). The sound device opens on
// the first play and closes with end(); with no device everything stays silent and the game goes on.
// A file that is missing or cannot be decoded is logged once and then skipped.
class AudioEngine {
public:
    // The file to play for a music track's asset path, or "" while it is not there yet (the browser
    // fetches tracks when they are first wanted): the music is silent until musicArrived().
    using MusicLocator = std::function<std::string(const std::string& assetPath)>;

    static AudioEngine* getInstance();

    // Without a locator (the desktop) tracks are asset files.
    void setMusicLocator(MusicLocator locator) { musicLocator_ = std::move(locator); }
    // The file of a track the locator did not have has come: if that track is still the one wanted,
    // it plays now (paused, if the music was paused meanwhile).
    void musicArrived(const std::string& assetPath);

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // `releaseData` also frees the decoded music; otherwise the next play of the same file reuses it.
    void stopBackgroundMusic(bool releaseData = false);
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    // Moves the music to `seconds` from its start, playing or paused (OGG and MP3 can). A track the
    // browser has not fetched yet starts there when it comes. False when there is no music to move.
    bool setBackgroundMusicPosition(double seconds);
    // Seconds from the start of the music loaded; −1 when none is (or its format cannot tell).
    double backgroundMusicPosition() const;

    // The id of the playing effect (its mixer channel + 1), or 0 when nothing plays.
    unsigned int playEffect(const std::string& path);
    // 0 (silent) … 1 (full); values outside are clamped. Kept across end() and the next device.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Stops everything, frees all sounds and closes the device; the next play opens it again. In the
    // browser the device stays open (see AudioEngine.cpp).
    void end();
    bool isDeviceOpen() const { return deviceOpen_; }

private:
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    AudioEngine() = default;
    bool openDevice();
    bool openMixer();
    // The file behind an asset path, or "" after logging why (once per path).
    std::string loadablePath(const std::string& path);
    void reportBrokenFile(const std::string& path, const std::string& reason);
    void freeMusic();
    // The decoded effect, loaded on first use; nullptr when it cannot be played.
    Mix_Chunk* effectFor(const std::string& path);

    // The file to load for a track, or "" (silence) when it is missing or not there yet.
    std::string musicFile(const std::string& path);
    void startMusic(const std::string& path, const std::string& file, bool loop);
    // Seconds from the start of the track playing for a time from its first start.
    double placeInTrack(double seconds) const;

    bool deviceOpen_ = false;
    bool deviceFailed_ = false;  // logged once; end() lets the next play try again
    bool ownsAudioSubsystem_ = false;
    std::unique_ptr<_Mix_Music, MusicFree> music_;
    std::string musicPath_;  // the asset path of music_
    // The track asked for whose file has not come yet, its loop, and whether the music is paused.
    std::string awaitedMusic_;
    bool awaitedLoop_ = false;
    double awaitedPosition_ = 0.0;  // seconds
    bool musicPaused_ = false;
    bool musicLoops_ = false;  // the track playing starts over at its end
    MusicLocator musicLocator_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> effects_;  // by asset path
    std::set<std::string> brokenFiles_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
