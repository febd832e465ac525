#include "tools/sound-synth/SongBook.h"

namespace soundsynth {

const std::vector<SongStyle>& SongBook::tracks() {
    // Keys, tempos and progressions differ from track to track so that each pair of stages has its own
    // tune; the title track (played behind the title screen too) is the only one that loops.
    static const std::vector<SongStyle> kTracks = {
        {"bgm_ez_aa", 60, Mode::Major, 140, {0, 4, 5, 3}, {3, 4, 2, 5}, 0, 0, 0.25f, 0x1001u, true},
        {"newbgm3", 67, Mode::Major, 150, {0, 3, 4, 3}, {5, 3, 0, 4}, 2, 1, 0.5f, 0x2002u, false},
        {"newbgm1", 62, Mode::Major, 132, {5, 3, 0, 4}, {3, 0, 4, 4}, 1, 2, 0.125f, 0x3003u, false},
        {"bgm_ez_d", 69, Mode::Major, 156, {0, 5, 1, 4}, {3, 4, 5, 4}, 3, 3, 0.25f, 0x4004u, false},
        {"bgm_ez_e", 65, Mode::Major, 126, {0, 2, 3, 4}, {1, 4, 0, 5}, 4, 4, 0.5f, 0x5005u, false},
        {"bgm_ez_f", 63, Mode::Mixolydian, 160, {0, 6, 3, 0}, {3, 6, 0, 4}, 2, 0, 0.125f, 0x6006u, false},
        {"bgm_ez_g", 70, Mode::Major, 144, {1, 4, 0, 5}, {3, 4, 0, 0}, 0, 2, 0.25f, 0x7007u, false},
        {"bgm_ez_i", 64, Mode::Mixolydian, 166, {0, 6, 3, 0}, {5, 3, 6, 4}, 3, 1, 0.5f, 0x8008u, false},
        {"bgm_ez_h", 62, Mode::Dorian, 152, {0, 3, 0, 6}, {2, 3, 4, 3}, 1, 3, 0.25f, 0x9009u, false},
        {"bgm_ez_j", 64, Mode::Minor, 172, {0, 5, 2, 6}, {3, 6, 2, 4}, 4, 4, 0.125f, 0xA00Au, false},
    };
    return kTracks;
}

const SongStyle* SongBook::find(const std::string& name) {
    for (const SongStyle& style : tracks()) {
        if (name == style.name) return &style;
    }
    return nullptr;
}

}  // namespace soundsynth
