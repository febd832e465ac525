#include "engine/service/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/service/FileUtils.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;   // Hz
constexpr int kOutputChannels = 2;   // stereo
constexpr int kChunkSize = 2048;     // samples per mixing buffer: ~46 ms
constexpr int kEffectChannels = 16;  // effects that can sound at once
constexpr const char* kDummyDriver = "dummy";

// A page's audio context closes only later, and a callback it has already queued then still runs
// with the device SDL has freed, writing into whatever took that memory. In the browser end() keeps
// the device open (silent, every sound freed), and the next play goes on with it.
#ifdef __EMSCRIPTEN__
constexpr bool kEndClosesDevice = false;
#else
constexpr bool kEndClosesDevice = true;
#endif

// Adding 0.5 before the cut rounds to the nearest step of the mixer's 0 to 128 scale: 0.3 gives
// 38.4 + 0.5 and ends as 38, while 1.0 gives 128. Callers pass values already clamped to 0 to 1.
int toMixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

bool runsDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && SDL_strcmp(driver, kDummyDriver) == 0;
}

// The machine has no usable sound output: SDL's silent driver still lets the mixer run.
bool switchToDummyDriver(const char* why) {
    // With the silent driver already running there is nothing left to fall back to, so the caller
    // gives up.
    if (runsDummyDriver()) return false;
    log("AudioEngine: no sound device (%s); the game goes on silently", why);
    // The override priority makes the hint win even over a driver chosen in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    return SDL_AudioInit(kDummyDriver) == 0;
}

}  // namespace

void AudioEngine::MusicFree::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

void AudioEngine::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

AudioEngine* AudioEngine::getInstance() {
    // Never destroyed: freeing sounds during static destruction could run after SDL has shut down.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

// The outcome sticks: after a success or a failure, later calls return at once, so a machine
// without sound logs its trouble once and not on each play. Only end() clears the two flags.
bool AudioEngine::openDevice() {
    if (deviceOpen_) return true;
    if (deviceFailed_) return false;
    // Audio that was already running when the first play came is used as it is.
    // ownsAudioSubsystem_ then stays false, and end() leaves that audio running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialised) {
            log("AudioEngine: no sound system (%s); the game goes on silently", SDL_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
            initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        if (!initialised) {
            deviceFailed_ = true;
            log("AudioEngine: not even the silent sound driver starts (%s)", SDL_GetError());
            return false;
        }
        ownsAudioSubsystem_ = true;
    }
    // The first error text is read before the driver is switched, so the log names the real
    // device's failure. The second openMixer() runs only if the switch worked.
    if (!openMixer() && !(switchToDummyDriver(Mix_GetError()) && openMixer())) {
        deviceFailed_ = true;
        log("AudioEngine: the sound device cannot be opened (%s); the game goes on silently", Mix_GetError());
        return false;
    }
    deviceOpen_ = true;
    Mix_AllocateChannels(kEffectChannels);
    // Volumes set while no device was open take effect here. The channels must be allocated first,
    // because -1 addresses only those that exist.
    Mix_Volume(-1, toMixerVolume(effectsVolume_));
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
    return true;
}

bool AudioEngine::openMixer() {
    // Codecs that fail to load only matter for files that need them; loading such a file says so.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) == 0;
}

std::string AudioEngine::loadablePath(const std::string& path) {
    // end() does not clear brokenFiles_, so a path that failed once is skipped for the rest of the
    // run, even if the file appears later.
    if (brokenFiles_.count(path)) return "";
    std::string error;
    auto full = FileUtils::getInstance()->fullPathForFilename(path, &error);
    if (!full) {
        reportBrokenFile(path, error);
        return "";
    }
    std::error_code failure;
    if (!std::filesystem::is_regular_file(*full, failure)) {
        reportBrokenFile(path, "'" + path + "' (" + full->string() + "): no such file");
        return "";
    }
    return full->string();
}

void AudioEngine::reportBrokenFile(const std::string& path, const std::string& reason) {
    brokenFiles_.insert(path);
    log("AudioEngine: cannot play %s", reason.c_str());
}

void AudioEngine::freeMusic() {
    // Music is loaded only after openDevice() succeeds and is released by end(), so a non-null
    // music_ implies an open mixer and needs no further check.
    if (!music_) return;
    Mix_HaltMusic();
    music_.reset();
    musicPath_.clear();
}

std::string AudioEngine::musicFile(const std::string& path) {
    if (!musicLocator_) return loadablePath(path);
    return brokenFiles_.count(path) ? "" : musicLocator_(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!openDevice()) return;
    awaitedMusic_.clear();
    awaitedPosition_ = 0.0;
    musicPaused_ = false;
    if (music_ && musicPath_ == path) {
        startMusic(path, "", loop);
        return;
    }
    freeMusic();
    const std::string file = musicFile(path);
    if (file.empty()) {
        if (musicLocator_ && !brokenFiles_.count(path)) {
            awaitedMusic_ = path;
            awaitedLoop_ = loop;
        }
        return;
    }
    startMusic(path, file, loop);
}

// `file` empty: music_ is already the decoded `path`.
void AudioEngine::startMusic(const std::string& path, const std::string& file, bool loop) {
    if (!file.empty()) {
        music_.reset(Mix_LoadMUS(file.c_str()));
        if (!music_) {
            reportBrokenFile(path, "'" + path + "' (" + file + "): " + Mix_GetError());
            return;
        }
        musicPath_ = path;
    }
    musicLoops_ = loop;
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) {
        log("AudioEngine: cannot play '%s': %s", path.c_str(), Mix_GetError());
    }
}

// A checkpoint late in a stage can outlast its looping track: the music is where the loop has it (a
// decoder may refuse a time past the end, and would start the track over).
double AudioEngine::placeInTrack(double seconds) const {
    if (!musicLoops_) return seconds;
    const double length = Mix_MusicDuration(music_.get());
    return length > 0.0 ? std::fmod(seconds, length) : seconds;
}

void AudioEngine::musicArrived(const std::string& assetPath) {
    if (!deviceOpen_ || assetPath != awaitedMusic_) return;
    awaitedMusic_.clear();
    const std::string file = musicFile(assetPath);
    if (file.empty()) return;
    freeMusic();
    startMusic(assetPath, file, awaitedLoop_);
    if (awaitedPosition_ > 0.0) setBackgroundMusicPosition(awaitedPosition_);
    if (musicPaused_) Mix_PauseMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (deviceOpen_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (deviceOpen_) Mix_ResumeMusic();
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    awaitedMusic_.clear();
    if (deviceOpen_) Mix_HaltMusic();
    if (releaseData) freeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as playing, hence the second test.
    return deviceOpen_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool AudioEngine::setBackgroundMusicPosition(double seconds) {
    if (!deviceOpen_) return false;
    if (!awaitedMusic_.empty()) {
        awaitedPosition_ = seconds;
        return true;
    }
    if (!music_ || !Mix_PlayingMusic()) return false;
    // Some decoders count from where they are: from the start, every format means the same.
    Mix_RewindMusic();
    if (Mix_SetMusicPosition(placeInTrack(seconds)) != 0) {
        log("AudioEngine: cannot move '%s' to %.2f s: %s", musicPath_.c_str(), seconds, Mix_GetError());
        return false;
    }
    return true;
}

double AudioEngine::backgroundMusicPosition() const {
    if (!deviceOpen_ || !music_) return -1.0;
    return Mix_GetMusicPosition(music_.get());
}

Mix_Chunk* AudioEngine::effectFor(const std::string& path) {
    if (auto found = effects_.find(path); found != effects_.end()) return found->second.get();
    std::string file = loadablePath(path);
    if (file.empty()) return nullptr;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
        reportBrokenFile(path, "'" + path + "' (" + file + "): " + Mix_GetError());
        return nullptr;
    }
    // The map keeps ownership and callers get a plain pointer. It stays valid as further effects
    // are added, until end() empties the map.
    return effects_.emplace(path, std::move(chunk)).first->second.get();
}

unsigned int AudioEngine::playEffect(const std::string& path) {
    if (!openDevice()) return 0;
    Mix_Chunk* chunk = effectFor(path);
    if (!chunk) return 0;
    // -1: every channel is busy; the effect is dropped, as a crowded mix would drown it anyway.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // Shifting by one keeps 0 free for "nothing plays": channel 0 becomes id 1 and channel 15
    // becomes id 16.
    return channel < 0 ? 0 : static_cast<unsigned int>(channel) + 1;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

void AudioEngine::end() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    music_.reset();
    musicPath_.clear();
    awaitedMusic_.clear();
    effects_.clear();
    if (deviceOpen_ && kEndClosesDevice) {
        Mix_CloseAudio();
        Mix_Quit();
        deviceOpen_ = false;
    }
    if (ownsAudioSubsystem_ && !deviceOpen_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
    }
    deviceFailed_ = false;
}

}  // namespace engine
