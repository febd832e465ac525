// sound-synth: writes the game's music tracks (MP3, or WAV for another encoder) and its button click (WAV).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/sound-synth/ClickSound.h"
#include "tools/sound-synth/Composer.h"
#include "tools/sound-synth/Mp3Encoder.h"
#include "tools/sound-synth/SongBook.h"
#include "tools/sound-synth/Synth.h"
#include "tools/sound-synth/WavWriter.h"

namespace fs = std::filesystem;
using namespace soundsynth;

namespace {

// Both ends are allowed: at 44100 Hz a track passes with 2,646,000 to 5,292,000 samples. The error
// text in writeMusic spells these limits out, so it must change with them.
constexpr double kShortestTrack = 60.0;  // s
constexpr double kLongestTrack = 120.0;  // s

constexpr const char* kUsage =
    "usage: sound-synth music TRACK OUT.mp3|OUT.wav   (TRACK: one of `sound-synth list`)\n"
    "       sound-synth click OUT.wav\n"
    "       sound-synth list\n";

// Gives back the failing exit status so that callers can report and return in one statement;
// stderr keeps messages out of the track list on stdout.
int fail(const std::string& message) {
    std::fprintf(stderr, "sound-synth: %s\n", message.c_str());
    return EXIT_FAILURE;
}

// A bare file name has no parent and counts as success, as does a folder that already exists,
// since neither sets the error code.
bool makeParentFolder(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    return !ec;
}

// Only the exact extension ".wav" selects WAV; anything else, ".WAV" included, is encoded as MP3.
int writeMusic(const std::string& track, const fs::path& out) {
    const SongStyle* style = SongBook::find(track);
    if (!style) return fail("no track named " + track + "\n" + kUsage);
    const std::vector<float> samples = Synth::render(Composer::compose(*style));
    const double seconds = static_cast<double>(samples.size()) / Composer::kSampleRate;
    if (seconds < kShortestTrack || seconds > kLongestTrack) {
        return fail(track + ": " + std::to_string(seconds) + " s is outside 60 to 120 s");
    }
    // Comes after the length check, so a rejected track leaves no new folder behind.
    if (!makeParentFolder(out)) return fail(out.string() + ": cannot create its folder");
    // WAV: the samples as they are, for the browser build's own encoding.
    const std::string error = out.extension() == ".wav"
                                  ? WavWriter::write(out, samples, Composer::kSampleRate)
                                  : Mp3Encoder::write(out, samples, Composer::kSampleRate);
    if (!error.empty()) return fail(error);
    std::printf("%s: %.1f s\n", out.filename().c_str(), seconds);
    return EXIT_SUCCESS;
}

// Writes WAV whatever extension the path has.
int writeClick(const fs::path& out) {
    if (!makeParentFolder(out)) return fail(out.string() + ": cannot create its folder");
    const std::string error =
        WavWriter::write(out, ClickSound::render(Composer::kSampleRate), Composer::kSampleRate);
    return error.empty() ? EXIT_SUCCESS : fail(error);
}

}  // namespace

// argc counts the program name too, so "music TRACK OUT" needs 4. With no arguments the mode is
// empty and control falls through to the usage error.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "music" && argc == 4) return writeMusic(argv[2], argv[3]);
    if (mode == "click" && argc == 3) return writeClick(argv[2]);
    if (mode == "list" && argc == 2) {
        for (const SongStyle& style : SongBook::tracks()) std::printf("%s\n", style.name);
        return EXIT_SUCCESS;
    }
    return fail(std::string("bad command line\n") + kUsage);
}
