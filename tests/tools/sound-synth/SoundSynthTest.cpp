/*
 * Composes the song book's tracks, renders scores and the click to samples, and checks the results
 * by measurement rather than against stored audio. A style goes through Composer::compose() to a
 * Score, and Synth::render() turns that into floats. The checks cover length, loudness, peak and
 * the join between a loop's end and its start. The click is also written to a temporary WAV file,
 * whose header is read back byte by byte.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "tools/sound-synth/ClickSound.h"
#include "tools/sound-synth/Composer.h"
#include "tools/sound-synth/SongBook.h"
#include "tools/sound-synth/Synth.h"
#include "tools/sound-synth/WavWriter.h"

namespace fs = std::filesystem;
using namespace soundsynth;

namespace {

double scoreSeconds(const Score& score) {
    // The cast comes first so that neither the product nor the division is done in integers: 16
    // steps of 4000 samples at 44100 Hz give 64000 / 44100, about 1.45 s.
    return double(score.totalSteps) * score.samplesPerStep / Composer::kSampleRate;
}

// Keeps the order of the score's notes but drops their timing, so two melodies that differ only in
// rhythm compare as equal.
std::vector<int> leadPitches(const Score& score) {
    std::vector<int> pitches;
    for (const Note& n : score.notes) {
        if (n.voice == Voice::Lead) pitches.push_back(n.midi);
    }
    return pitches;
}

TEST(SongBookTest, TenDistinctTracksOfOneToTwoMinutesInWholeBars) {
    const auto& tracks = SongBook::tracks();
    ASSERT_EQ(tracks.size(), 10u);
    // Both sets drop duplicates, so they end up as large as the track list only if no two tracks
    // share a key and tempo, or a melody.
    std::set<std::tuple<int, int, int>> keysAndTempos;
    std::set<std::vector<int>> melodies;
    for (const SongStyle& style : tracks) {
        const Score score = Composer::compose(style);
        EXPECT_EQ(score.totalSteps % Composer::kStepsPerBar, 0) << style.name;
        EXPECT_GE(scoreSeconds(score), 60.0) << style.name;
        EXPECT_LE(scoreSeconds(score), 115.0) << style.name;  // leaves room for the last notes to ring
        keysAndTempos.insert({style.tonicMidi, static_cast<int>(style.mode), style.beatsPerMinute});
        melodies.insert(leadPitches(score));
        // Checked both ways: this track must loop and no other may.
        EXPECT_EQ(style.loops, std::string(style.name) == "bgm_ez_aa") << style.name;
    }
    EXPECT_EQ(keysAndTempos.size(), tracks.size());
    EXPECT_EQ(melodies.size(), tracks.size());
}

TEST(SongBookTest, TheSameStyleGivesTheSameNotes) {
    // find() gives a null pointer for an unknown name, so this name has to stay in the song book.
    const SongStyle& style = *SongBook::find("bgm_ez_e");
    const Score a = Composer::compose(style), b = Composer::compose(style);
    // Must hold before the loop, which indexes both scores by the length of the first.
    ASSERT_EQ(a.notes.size(), b.notes.size());
    for (std::size_t i = 0; i < a.notes.size(); ++i) {
        EXPECT_EQ(a.notes[i].startStep, b.notes[i].startStep);
        EXPECT_EQ(a.notes[i].midi, b.notes[i].midi);
    }
    EXPECT_EQ(SongBook::find("no_such_track"), nullptr);
}

// Root mean square over the half-open range from … to; an empty range would divide by zero.
// Samples 0.5 and -0.5 give 0.5.
double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

TEST(SynthTest, TheTitleTrackIsWholeBarsWithoutAFade) {
    const Score score = Composer::compose(*SongBook::find("bgm_ez_aa"));
    ASSERT_TRUE(score.loops);
    const std::vector<float> samples = Synth::render(score);
    const std::size_t bar = static_cast<std::size_t>(Composer::kStepsPerBar) * score.samplesPerStep;
    // Exactly the score's steps, with no tail after them, so that the end can be joined to the
    // start.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(score.totalSteps) * score.samplesPerStep);

    // No fade: the last bar plays as loud as the track does.
    EXPECT_GT(rms(samples, samples.size() - bar, samples.size()), 0.5 * rms(samples, 0, samples.size()));
    // Compares magnitudes, so a negative sample can be the peak; the sign is taken off again
    // below.
    const float peak = *std::max_element(samples.begin(), samples.end(),
                                         [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(peak), 1.0f);
}

TEST(SynthTest, ANoteRingingPastTheEndOfALoopGoesOnAtItsStart) {
    // One bar; a bass note from the middle of the bar holds well past its end.
    Score score;
    score.samplesPerStep = 4000;
    score.totalSteps = Composer::kStepsPerBar;
    score.loops = true;
    // Starts at step 8 and lasts 16 steps, so its last 8 steps lie beyond the 16-step bar and have
    // to sound at the start of the loop.
    score.notes.push_back({Voice::Bass, 8, 16, 45, 1.0f});
    const std::vector<float> samples = Synth::render(score);
    ASSERT_EQ(samples.size(), 16u * 4000u);

    // The steepest change between neighbours in the last 400 samples is the yardstick for the
    // seam: if it is 0.02, a jump of up to 0.03 from the last sample to the first passes.
    float largestStepBefore = 0.0f;
    for (std::size_t i = samples.size() - 400; i < samples.size(); ++i) {
        largestStepBefore = std::max(largestStepBefore, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_GT(std::abs(samples.back()), 0.1f);  // the seam lies inside the note, not at a rest
    EXPECT_LE(std::abs(samples.front() - samples.back()), 1.5f * largestStepBefore);
}

TEST(ClickSoundTest, IsAShortClickWrittenAsSixteenBitPcm) {
    const std::vector<float> click = ClickSound::render(Composer::kSampleRate);
    EXPECT_EQ(click.size(), static_cast<std::size_t>(ClickSound::kSeconds * Composer::kSampleRate));
    EXPECT_GT(rms(click, 0, click.size() / 4), 0.05);
    // Ends near silence, so that the cut-off does not make a second click.
    EXPECT_NEAR(click.back(), 0.0f, 1e-3f);

    // The process id keeps test processes that run at the same time from writing the same file.
    const fs::path file = fs::temp_directory_path() / ("click-" + std::to_string(::getpid()) + ".wav");
    ASSERT_EQ(WavWriter::write(file, click, Composer::kSampleRate), "");
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failing one leaves no file behind.
    fs::remove(file);
    ASSERT_EQ(bytes.size(), 44 + 2 * click.size());
    // Little-endian, low byte first: 0x44 0xAC is 0xAC44, or 44100. The casts to uint8_t keep
    // bytes from 0x80 up from being sign-extended where char is signed.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16u);  // bits per sample
    EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
    EXPECT_EQ(u32(40), 2 * click.size());
}

}  // namespace
