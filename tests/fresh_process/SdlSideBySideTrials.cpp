// Trials of the first thing the game does with SDL, each in a fresh child process: the game's
// pictures decoded side by side, then the stage music started. SDL works out its CPU feature flags once
// per process, on first use, without a lock, so only a process that has not used SDL yet can show a
// race over them; this parent never touches SDL and forks a child for each trial.
//
// In a trial every decoding thread waits until all have started and then reads SDL's SSE2 flag at the
// same instant as the others, before it decodes: each must see what the CPU has. Then the music must
// load and play (SDL's sound conversions are chosen by those flags).
//
//   sdl-side-by-side-trials ASSET_ROOT TRIALS
//
// Exit status 0 when every trial passed, 1 when one failed (each failure named on standard error), 2 on
// a bad command line, 77 on a single-core machine (nothing runs side by side there).

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/service/AudioEngine.h"
#include "engine/service/FileUtils.h"
#include "engine/service/SdlSideBySide.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kThreads = 32;  // more than the game's 20 pictures: more threads meet at the start
constexpr const char* kMusic = "snd/bgm_ez_aa.mp3";
constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kSkipped = 77;
// A child's exit status: 0, or these bits.
constexpr int kFlagsDiffered = 1 << 2;  // a thread saw other CPU flags than the CPU has
constexpr int kNoMusic = 1 << 3;        // the music did not start

std::vector<unsigned char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The asset root's pictures, repeated until there is one for every thread.
std::vector<std::vector<unsigned char>> picturesFor(const fs::path& assets) {
    std::vector<std::vector<unsigned char>> found;
    for (const char* folder : {"anim", "images"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() == ".png") found.push_back(bytesOf(entry.path()));
        }
    }
    std::vector<std::vector<unsigned char>> pictures;
    for (std::size_t i = 0; !found.empty() && pictures.size() < kThreads; ++i) {
        pictures.push_back(found[i % found.size()]);
    }
    return pictures;
}

bool cpuHasSse2(bool sdlSaysSo) {
#if defined(__x86_64__)
    (void)sdlSaysSo;
    return true;  // part of the x86-64 ABI
#else
    return sdlSaysSo;
#endif
}

// One trial, in the child: its exit status.
int trial(const fs::path& assets, const std::vector<std::vector<unsigned char>>& pictures) {
    std::atomic<std::size_t> started{0};
    std::vector<char> sawSse2(pictures.size());
    engine::runSdlSideBySide(pictures.size(), [&](std::size_t i) {
        started.fetch_add(1);
        while (started.load() < pictures.size()) std::this_thread::yield();
        sawSse2[i] = SDL_HasSSE2() ? 1 : 0;
        SDL_FreeSurface(
            IMG_Load_RW(SDL_RWFromConstMem(pictures[i].data(), static_cast<int>(pictures[i].size())), 1));
    });
    const bool processSse2 = SDL_HasSSE2() == SDL_TRUE;
    const bool sse2 = cpuHasSse2(processSse2);
    int status = kPassed;
    const auto differing =
        std::find_if(sawSse2.begin(), sawSse2.end(), [sse2](char saw) { return (saw == 1) != sse2; });
    if (differing != sawSse2.end() || processSse2 != sse2) {
        std::fprintf(stderr, "SSE2 seen by a thread: %s, by the process at the end: %s, the CPU has it: %s\n",
                     differing == sawSse2.end() ? "as the CPU" : (sse2 ? "off" : "on"),
                     processSse2 ? "on" : "off", sse2 ? "on" : "off");
        status |= kFlagsDiffered;
    }
    engine::FileUtils::getInstance()->setAssetRoot(assets);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic(kMusic);
    if (!audio->isBackgroundMusicPlaying()) status |= kNoMusic;
    audio->end();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT TRIALS\n", argv[0]);
        return kUsage;
    }
    if (std::thread::hardware_concurrency() < 2) {
        std::fprintf(stderr, "one core: nothing runs side by side\n");
        return kSkipped;
    }
    const fs::path assets = argv[1];
    const int trials = std::atoi(argv[2]);
    const std::vector<std::vector<unsigned char>> pictures = picturesFor(assets);
    if (pictures.empty()) {
        std::fprintf(stderr, "%s: no pictures under anim/ and images/\n", assets.c_str());
        return kUsage;
    }
    int failed = 0;
    for (int i = 0; i < trials; ++i) {
        std::fflush(stderr);
        const pid_t child = fork();
        if (child == 0) _exit(trial(assets, pictures));  // no exit handlers of the parent's run twice
        int status = 0;
        const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
        if (ended && WEXITSTATUS(status) == kPassed) continue;
        ++failed;
        const int bits = ended ? WEXITSTATUS(status) : 0;
        std::fprintf(stderr, "trial %d failed:%s%s%s\n", i + 1,
                     bits & kFlagsDiffered ? " SDL's CPU flags differed between threads;" : "",
                     bits & kNoMusic ? " the music did not start;" : "",
                     bits == 0 ? " the trial did not run to its end" : "");
    }
    std::fprintf(stderr, "%d of %d trials failed\n", failed, trials);
    return failed == 0 ? kPassed : kFailed;
}
