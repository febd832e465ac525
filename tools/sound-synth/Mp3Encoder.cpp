/*
 * Encodes the samples chunk by chunk into memory, flushes the encoder, writes the Info frame over
 * the start and then saves everything at once. The file is opened last, so an encoder error leaves
 * an existing file as it was. The smart pointers release the encoder and the file on each early
 * return.
 */
#include "tools/sound-synth/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace soundsynth {
namespace {

constexpr int kQuality = 7;           // LAME's 0 (best, slowest) .. 9; 7 keeps the build fast
constexpr std::size_t kChunk = 8192;  // samples per encoder call

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string Mp3Encoder::write(const std::filesystem::path& mp3File, const std::vector<float>& samples,
                              int sampleRate) {
    const std::string name = mp3File.string();
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) return name + ": cannot start the MP3 encoder";
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kBitRate);
    lame_set_quality(lame.get(), kQuality);
    // Makes LAME reserve the first frame, which is overwritten after the flush.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // Applies the settings above, so it has to follow them and precede the first encode call.
    if (lame_init_params(lame.get()) < 0) return name + ": the MP3 encoder rejects its settings";

    std::vector<unsigned char> mp3;
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 17440 bytes. The
    // flush reuses the buffer.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const int count = static_cast<int>(std::min(kChunk, samples.size() - at));
        const int bytes = lame_encode_buffer_ieee_float(lame.get(), samples.data() + at, nullptr, count,
                                                        buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0) return name + ": MP3 encoding failed";
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + bytes);
    }
    // Pushes out the samples the encoder still holds; without it the end of the sound would be
    // lost.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) return name + ": MP3 encoding failed";
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + flushed);

    // The encoder left room for the Info frame at the start; fill it in now that the length is known.
    std::vector<unsigned char> tag(2880);
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagBytes > 0 && tagBytes <= mp3.size()) std::copy(tag.begin(), tag.begin() + tagBytes, mp3.begin());

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "wb"));
    if (!file) return name + ": cannot open for writing";
    if (std::fwrite(mp3.data(), 1, mp3.size(), file.get()) != mp3.size()) return name + ": cannot write";
    // Closing writes out buffered data, so a full disk may show only here. release() keeps
    // FileCloser from closing the file a second time.
    if (std::fclose(file.release()) != 0) return name + ": cannot write";
    return {};
}

}  // namespace soundsynth
