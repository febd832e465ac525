#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "data/splite.h"
#include "engine/service/UserDefault.h"

namespace {
constexpr const char* kKeyStage = "STAGE";
constexpr const char* kKeyMusic = "MUSIC";
constexpr const char* kKeySound = "SOUND";
constexpr const char* kKeyClearedStages = "CLSTG";
constexpr const char* kKeyAutoItems = "CATO";
constexpr const char* kKeyFirstGrantDone = "INI";
// The reward of a clear, saved with the clear and cleared when it is paid: a game ended between the
// two pays it at the next start.
constexpr const char* kKeyPendingReward = "RWPEND";

constexpr int kFirstLaunchAutoItems = 50;

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

// A stored stage that is no stage index (negative, or past the last stage in a damaged store)
// starts from the first stage rather than indexing past STGCL.
int storedStageIndex(int stored) {
    return stored >= 0 && stored < kStageCount ? stored : 0;
}

// A count from the store, which may have been edited or damaged: 0 … kMaxAutoItems.
int storedCount(const char* key) {
    return std::clamp(store().getIntegerForKey(key, 0), 0, UtilsImage::kMaxAutoItems);
}

void settlePendingReward() {
    const int pending = storedCount(kKeyPendingReward);
    if (pending > 0) UtilsImage::payReward(pending);
}
}  // namespace

std::string UtilsImage::makeString() {
    std::string text;
    for (int i = 0; i < kStageCount; ++i) {
        if (i > 0) text += ',';
        text += STGCL[i] == 1 ? '1' : '0';
    }
    return text;
}

void UtilsImage::makeStgClear(const std::string& text) {
    const std::vector<std::string> entries = splite(text, ",");
    for (std::size_t i = 0; i < entries.size() && i < STGCL.size(); ++i) {
        STGCL[i] = entries[i] == "1" ? 1 : 0;
    }
}

void UtilsImage::loadStage() {
    NOWSTG = storedStageIndex(store().getIntegerForKey(kKeyStage, 0));
    MUSIC = store().getIntegerForKey(kKeyMusic, 1);
    SOUND = store().getIntegerForKey(kKeySound, 1);
    const std::string cleared = store().getStringForKey(kKeyClearedStages, "");
    if (cleared.empty()) {
        store().setStringForKey(kKeyClearedStages, makeString());
    } else {
        makeStgClear(cleared);
    }
}

void UtilsImage::saveStage() {
    store().setIntegerForKey(kKeyStage, NOWSTG);
    store().setIntegerForKey(kKeyMusic, MUSIC);
    store().setIntegerForKey(kKeySound, SOUND);
    store().setStringForKey(kKeyClearedStages, makeString());
}

void UtilsImage::loadCATO() {
    INIIII = store().getBoolForKey(kKeyFirstGrantDone, false);
    CATO = storedCount(kKeyAutoItems);
    if (CATO <= 0 && !INIIII) {
        CATO = kFirstLaunchAutoItems;
        saveCATO();
    }
    // INIIII itself stays false until the next load.
    if (!INIIII) store().setBoolForKey(kKeyFirstGrantDone, true);
    settlePendingReward();
}

int UtilsImage::addAutoItems(int count, int more) {
    const long long sum = static_cast<long long>(count) + more;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxAutoItems));
}

void UtilsImage::saveClear(int reward) {
    engine::UserDefault::Batch together;
    saveStage();
    store().setIntegerForKey(kKeyPendingReward, reward);
}

void UtilsImage::payReward(int reward) {
    engine::UserDefault::Batch together;
    CATO = addAutoItems(CATO, reward);
    saveCATO();
    store().setIntegerForKey(kKeyPendingReward, 0);
}

void UtilsImage::saveCATO() {
    store().setIntegerForKey(kKeyAutoItems, CATO);
}

bool UtilsImage::isStageOpen(const std::array<int, kStageCount>& cleared, int stage) {
    if (stage < 0 || stage >= kStageCount) return false;
    if (stage < 2) return true;
    const int pairBefore = stage / 2 * 2 - 2;  // the first stage of the pair before
    return cleared[pairBefore] == 1 && cleared[pairBefore + 1] == 1;
}
