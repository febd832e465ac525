/*
 * Drives the audio engine through its public calls with small WAV files generated on the spot, on
 * SDL's dummy driver unless the environment already names another. The fixture points the shared
 * FileUtils at a temporary asset root and undoes that afterwards; as the engine is a singleton
 * too, it is shut down after each test. The tests cover playing and pausing, tracks that arrive
 * late through a locator callback, moving within a track, effects and their volume, reopening the
 * device, unusable files and an unusable driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/service/AudioEngine.h"
#include "engine/service/FileUtils.h"
#include "support/TempFolder.h"
#include "tests/engine/service/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Appends the lowest `size` bytes of the value, lowest first, whatever the byte order of the
// machine. For example 22050, which is 0x5622, becomes 22 56 00 00 in four bytes.
void putLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV file: a 440 Hz tone of `seconds`.
void writeToneWav(const fs::path& file, double seconds) {
    constexpr std::uint32_t kRate = 22050;  // Hz
    // Half a second gives 11025 samples and so 22050 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<char> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // with its header and 8 for the data chunk's header make 36, then the samples.
    putLittleEndian(bytes, 36 + dataBytes, 4);
    // The blank after "fmt" belongs to the chunk's name, which has to be four characters long.
    for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
    putLittleEndian(bytes, 16, 4);  // format chunk size
    putLittleEndian(bytes, 1, 2);   // PCM
    putLittleEndian(bytes, 1, 2);   // mono
    putLittleEndian(bytes, kRate, 4);
    putLittleEndian(bytes, kRate * 2, 4);  // bytes per second
    putLittleEndian(bytes, 2, 2);          // bytes per frame
    putLittleEndian(bytes, 16, 2);         // bits per sample
    for (char c : std::string("data")) bytes.push_back(c);
    putLittleEndian(bytes, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double wave = std::sin(2.0 * M_PI * 440.0 * i / kRate);
        // The wave peaks at 8000 of the 32767 possible. The cast goes through the signed type
        // first because converting a negative double straight to an unsigned type is undefined;
        // the second cast keeps the bit pattern.
        putLittleEndian(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000)), 2);
    }
    // An ofstream does not create folders, and "snd" does not exist before the first tone is
    // written.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that is already set in the environment, so the tests can
        // still be run on another one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousRoot_ = FileUtils::getInstance()->getAssetRoot();
        FileUtils::getInstance()->setAssetRoot(assets_.path());
        writeToneWav(assets_.path() / "snd" / "tone.wav", 0.1);
        writeToneWav(assets_.path() / "snd" / "theme.wav", 0.5);
        // Begins like a WAV file but has no valid chunks, so opening it works and decoding it has
        // to fail.
        std::ofstream(assets_.path() / "snd" / "broken.wav") << "RIFF this is not a sound";
    }
    void TearDown() override {
        // Ends playback while the files still exist: the temporary folder is a member and goes
        // away only after TearDown.
        audio().end();
        // The locators set by the tests capture a local variable by reference, so none may stay
        // with the engine for the next test.
        audio().setMusicLocator(nullptr);
        FileUtils::getInstance()->setAssetRoot(previousRoot_);
    }
    static AudioEngine& audio() { return *AudioEngine::getInstance(); }

    TempFolder assets_;
    fs::path previousRoot_;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    audio().playBackgroundMusic("snd/theme.wav", true);
    ASSERT_TRUE(audio().isDeviceOpen());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Stopping is tried with both values of the argument, and the same track has to start again
    // after the first stop.
    audio().stopBackgroundMusic(false);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("snd/theme.wav", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// The browser's tracks come when first wanted: until then the music is silent, without an error.
TEST_F(AudioEngineTest, ATrackNotThereYetIsSilenceUntilItArrives) {
    std::set<std::string> arrived;
    // An empty string means "not here yet". A path is returned only once the test has put the
    // track in `arrived`.
    audio().setMusicLocator([&](const std::string& path) {
        return arrived.count(path) ? (assets_.path() / path).string() : std::string();
    });
    struct Case {
        const char* name;
        bool pauseMeanwhile;
        bool playing;
    };
    for (const Case& c :
         {Case{"arrives while wanted", false, true}, Case{"arrives while paused", true, false}}) {
        SCOPED_TRACE(c.name);
        arrived.clear();
        // The previous round leaves the track playing, so it is stopped before the new round
        // expects silence.
        audio().stopBackgroundMusic(true);
        LogCapture log;
        audio().playBackgroundMusic("snd/theme.wav", true);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying());
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        if (c.pauseMeanwhile) audio().pauseBackgroundMusic();
        arrived.insert("snd/theme.wav");
        // The track is in `arrived` before the engine is told, so the locator can already give its
        // path at that moment.
        audio().musicArrived("snd/theme.wav");
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), c.playing);
        audio().resumeBackgroundMusic();
        EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "resumed, the arrived track plays";
    }
    // A track that arrives after another was asked for (or the music stopped) stays quiet.
    arrived.clear();
    audio().playBackgroundMusic("snd/theme.wav", true);
    // This request replaces the one for theme.wav. Neither track is there yet, so silence is
    // expected even once theme.wav arrives.
    audio().playBackgroundMusic("snd/tone.wav", true);
    arrived.insert("snd/theme.wav");
    audio().musicArrived("snd/theme.wav");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic(true);
    arrived.insert("snd/tone.wav");
    audio().musicArrived("snd/tone.wav");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// A practice run's music goes on from a checkpoint's time: the track moves there, playing or paused,
// and a track the browser has not fetched yet starts there when it comes.
TEST_F(AudioEngineTest, MusicMovesToATimeFromItsStart) {
    writeToneWav(assets_.path() / "snd" / "long.wav", 3.0);
    EXPECT_FALSE(audio().setBackgroundMusicPosition(1.0)) << "no music to move";
    audio().playBackgroundMusic("snd/long.wav", false);
    audio().pauseBackgroundMusic();
    // SDL_mixer tells a WAV track's place in whole seconds (an MP3's finer: see the practice tests).
    for (double seconds : {2.0, 1.0}) {
        SCOPED_TRACE(seconds);
        // The music is paused, so the position cannot run on between setting and reading it. Going
        // to 2 and then back to 1 tells an absolute place from a relative move, which would end at
        // 3.
        EXPECT_TRUE(audio().setBackgroundMusicPosition(seconds));
        EXPECT_NEAR(audio().backgroundMusicPosition(), seconds, 0.01)
            << "from the start, not from where it was";
    }
    audio().stopBackgroundMusic(true);

    // A looping track: past its end, where the loop has it.
    audio().playBackgroundMusic("snd/long.wav", true);
    audio().pauseBackgroundMusic();
    // 5 s is one full round of 3 s plus 2 s, hence the expected place of 2 s.
    EXPECT_TRUE(audio().setBackgroundMusicPosition(5.0));
    EXPECT_NEAR(audio().backgroundMusicPosition(), 2.0, 0.01) << "the second round of a 3 s loop";
    audio().stopBackgroundMusic(true);

    std::set<std::string> arrived;
    audio().setMusicLocator([&](const std::string& path) {
        return arrived.count(path) ? (assets_.path() / path).string() : std::string();
    });
    audio().playBackgroundMusic("snd/long.wav", false);
    audio().pauseBackgroundMusic();
    // Succeeds although nothing is loaded: a request for music is pending, unlike at the start of
    // the test, where there was none and the call failed.
    EXPECT_TRUE(audio().setBackgroundMusicPosition(2.0)) << "kept for the track on its way";
    arrived.insert("snd/long.wav");
    audio().musicArrived("snd/long.wav");
    EXPECT_NEAR(audio().backgroundMusicPosition(), 2.0, 0.01);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "still paused";
}

TEST_F(AudioEngineTest, EffectsPlayWithAClampedVolume) {
    unsigned int first = audio().playEffect("snd/tone.wav");
    unsigned int second = audio().playEffect("snd/tone.wav");
    // 0 is the result for an effect that could not be played, as the test with the bad files
    // shows.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);  // two effects sound at once
    audio().setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.25f);
    // Values outside 0 to 1 are held at the nearer end: 3 becomes 1, and -1 becomes 0.
    audio().setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    audio().setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    // Full volume again, because the engine is shared and a later test would otherwise inherit the
    // silence.
    audio().setEffectsVolume(1.0f);
}

TEST_F(AudioEngineTest, EndClosesTheDeviceAndTheNextPlayOpensItAgain) {
    // Something else in the process may already have started SDL's audio, so the state after end()
    // is compared with this one and not simply with "off".
    const bool audioWasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    audio().playBackgroundMusic("snd/theme.wav", true);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    audio().end();
    EXPECT_FALSE(audio().isDeviceOpen());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, audioWasUp);  // what the engine opened, it closed

    audio().playBackgroundMusic("snd/theme.wav", true);
    EXPECT_TRUE(audio().isDeviceOpen());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_NE(audio().playEffect("snd/tone.wav"), 0u);
}

TEST_F(AudioEngineTest, MissingBrokenOrOutsideFilesAreLoggedOnceAndSkipped) {
    // For the broken file the expected reason is just its path, which leaves the wording of the
    // decoder's message open.
    struct BadFile {
        std::string path;
        std::string reason;
    };
    const std::vector<BadFile> badFiles = {
        {"snd/missing.mp3", "no such file"},
        {"snd/broken.wav", "snd/broken.wav"},
        {"../snd/tone.wav", "leaves the asset root"},
    };
    // Opens the device before the first LogCapture, so that messages about opening it are not
    // counted below. It is also the old music that the bad file has to stop.
    audio().playBackgroundMusic("snd/theme.wav", true);
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.path);
        LogCapture log;
        EXPECT_EQ(audio().playEffect(bad.path), 0u);
        // The second try fails as the first did but must not log again, so a missing effect played
        // repeatedly cannot flood the log.
        EXPECT_EQ(audio().playEffect(bad.path), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(bad.path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(bad.reason), std::string::npos) << log.lines()[0];
    }
    // A bad music file stops the old music and plays nothing.
    LogCapture log;
    audio().playBackgroundMusic("snd/broken.wav", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("snd/missing.mp3", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("snd/theme.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, AnUnusableDriverFallsBackToTheSilentOne) {
    // Start as a process whose sound system is not up yet (earlier tests may have left it running).
    for (int i = 0; i < 8 && SDL_WasInit(SDL_INIT_AUDIO); ++i) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL counts how often a subsystem was started, so one quit may not be enough. The loop gives
    // up after eight, and the test stops here if the audio is still up.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    const char* previous = SDL_getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer.
    const std::string restore = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    audio().playBackgroundMusic("snd/theme.wav", true);
    audio().playEffect("snd/tone.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    // One line for the music and the effect together: the fallback is reported once, not for each
    // sound.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no sound"), std::string::npos) << log.lines()[0];
    audio().end();
    // Clears any driver hint left in the process, since one of override priority would win over
    // the variable restored below.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (restore.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    }
}

}  // namespace
}  // namespace engine
