#include "engine/platform/web/MusicDownloads.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/service/AudioEngine.h"

namespace engine {

namespace {

constexpr const char* kLocalFolder = "/music";  // the fetched tracks, in the page's memory
constexpr const char* kSiteFolder = "music";    // beside index.html

enum class Track { Fetching, Failed };
struct Wish {
    std::string assetPath;
    std::string siteName;  // NAME.ogg
    Track state = Track::Fetching;
};
std::vector<Wish> wishes;  // index = the id the page's fetch answers with

using Answer = void (*)(int id);  // a named type: EM_JS takes the JavaScript parameter names from this text

EM_JS(void, fetchTrack, (int id, const char* siteFolder, const char* localFolder, const char* name,
                         Answer arrived, Answer failed), {
    var file = UTF8ToString(name);
    var local = UTF8ToString(localFolder) + '/' + file;
    var url = UTF8ToString(siteFolder) + '/' + file;
    var folder = UTF8ToString(localFolder);
    // Not before the first frame is on screen: the title's picture comes first, its music after.
    var shown = Module['parcelRush'].ready ? Promise.resolve() : new Promise(function(resolve) {
        window.addEventListener('parcelRushReady', resolve, {once: true});
    });
    shown.then(function() { return fetch(url); })
        .then(function(response) {
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return response.arrayBuffer();
        })
        .then(function(body) {
            FS.mkdirTree(folder);
            FS.writeFile(local + '.part', new Uint8Array(body));
            FS.rename(local + '.part', local);  // whole or not at all
            (Module['parcelRushMusic'] = Module['parcelRushMusic'] || []).push(file);
            getWasmTableEntry(arrived)(id);
        })
        .catch(function(error) {
            console.warn('parcel-rush: music/' + file + ' did not come (' + error + '); the music stays silent');
            getWasmTableEntry(failed)(id);
        });
});

void onArrived(int id) {
    AudioEngine::getInstance()->musicArrived(wishes[static_cast<std::size_t>(id)].assetPath);
}

void onFailed(int id) {
    wishes[static_cast<std::size_t>(id)].state = Track::Failed;
}

std::string siteNameOf(const std::string& assetPath) {
    return std::filesystem::path(assetPath).stem().string() + ".ogg";
}

void ask(Wish& wish, int id) {
    wish.state = Track::Fetching;
    fetchTrack(id, kSiteFolder, kLocalFolder, wish.siteName.c_str(), onArrived, onFailed);
}

// The fetched file, or "" after asking for it (once at a time; again after a failure).
std::string locate(const std::string& assetPath) {
    const std::string siteName = siteNameOf(assetPath);
    const std::string local = std::string(kLocalFolder) + "/" + siteName;
    std::error_code error;
    if (std::filesystem::is_regular_file(local, error)) return local;
    for (std::size_t id = 0; id < wishes.size(); ++id) {
        if (wishes[id].assetPath != assetPath) continue;
        if (wishes[id].state == Track::Failed) ask(wishes[id], static_cast<int>(id));
        return "";
    }
    wishes.push_back(Wish{assetPath, siteName});
    ask(wishes.back(), static_cast<int>(wishes.size() - 1));
    return "";
}

}  // namespace

void MusicDownloads::start() {
    AudioEngine::getInstance()->setMusicLocator(locate);
}

}  // namespace engine
