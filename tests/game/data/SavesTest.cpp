#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <string>

#include "data/GameGlobals.h"
#include "data/UtilsImage.h"
#include "engine/service/UserDefault.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

using Stages = std::array<int, kStageCount>;

const std::string kTwentyZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

Stages stagesFrom(std::initializer_list<int> firstEntries, int rest) {
    Stages stages;
    stages.fill(rest);
    int i = 0;
    for (int entry : firstEntries) stages[i++] = entry;
    return stages;
}

TEST(ClearedStageList, IsBuiltFromStgcl) {
    STGCL = stagesFrom({1, 0, 0, 1}, 0);
    EXPECT_EQ(UtilsImage::makeString(), "1,0,0,1," + kTwentyZeros.substr(0, 31));

    STGCL = stagesFrom({2, -1, 1}, 0);  // only exactly 1 is written as cleared
    EXPECT_EQ(UtilsImage::makeString(), "0,0,1," + kTwentyZeros.substr(0, 33));

    STGCL = stagesFrom({}, 1);
    EXPECT_EQ(UtilsImage::makeString().size(), 39u);
    EXPECT_EQ(UtilsImage::makeString().back(), '1');
}

struct ListCase {
    const char* text;
    Stages before;
    Stages after;
};

TEST(ClearedStageList, IsReadIntoStgcl) {
    const Stages mixed = stagesFrom({0, 0, 1, 1, 0}, 1);
    const ListCase cases[] = {
        // A short list sets its entries and leaves the others as they were.
        {"1,1", mixed, stagesFrom({1, 1, 1, 1, 0}, 1)},
        {"0", mixed, stagesFrom({0, 0, 1, 1, 0}, 1)},
        // Only exactly "1" counts as cleared.
        {"2, 1,1 ,1", mixed, stagesFrom({0, 0, 0, 1, 0}, 1)},
        // Empty entries are dropped, so the later entries move up.
        {",1,,0,,1,", stagesFrom({}, 0), stagesFrom({1, 0, 1}, 0)},
        // Entries beyond twenty are ignored.
        {"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", stagesFrom({}, 0), stagesFrom({}, 1)},
        {"", mixed, mixed},
    };
    for (const ListCase& c : cases) {
        STGCL = c.before;
        UtilsImage::makeStgClear(c.text);
        EXPECT_EQ(STGCL, c.after) << "list \"" << c.text << "\"";
    }
}

TEST(ClearedStageList, SurvivesARoundTrip) {
    const Stages cleared = stagesFrom({1, 0, 1, 1, 0, 0, 0, 1}, 0);
    STGCL = cleared;
    const std::string text = UtilsImage::makeString();
    STGCL.fill(1);
    UtilsImage::makeStgClear(text);
    EXPECT_EQ(STGCL, cleared);
}

// Launches of the game against the real store file in a temporary data folder.
class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override { launch(); }

    // What a new process sees: the globals at their start values, the store read from its file.
    void launch() {
        resetGameGlobals();
        engine::UserDefault::setDataFolder(data_.path());
    }

    // The title screen's reading of the saves.
    static void loadAsTheTitleDoes() {
        UtilsImage::loadStage();
        UtilsImage::loadCATO();
    }

    static engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }

    TempFolder data_;
};

TEST_F(SavedProgress, FirstLaunchWritesDefaultsAndGrantsTheStartStock) {
    CATO = -7;  // the grant must not depend on the start value
    loadAsTheTitleDoes();

    EXPECT_EQ(NOWSTG, 0);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(SOUND, 1);
    EXPECT_EQ(STGCL, stagesFrom({}, 0));
    EXPECT_EQ(CATO, 50);
    EXPECT_FALSE(INIIII);  // stays false until the next load
    EXPECT_TRUE(std::filesystem::exists(engine::UserDefault::storeFile()));
    EXPECT_EQ(engine::UserDefault::storeFile().parent_path(), data_.path());

    launch();  // what reached the disk
    EXPECT_EQ(store().getStringForKey("CLSTG", "missing"), kTwentyZeros);
    EXPECT_EQ(store().getIntegerForKey("CATO", -1), 50);
    EXPECT_TRUE(store().getBoolForKey("INI", false));
}

TEST_F(SavedProgress, LaterLaunchReadsWhatWasSavedAndGrantsOnlyOnce) {
    loadAsTheTitleDoes();
    NOWSTG = 5;
    MUSIC = 0;
    STGCL[0] = 1;
    STGCL[1] = 1;
    UtilsImage::saveStage();
    CATO = 0;  // every auto item spent
    UtilsImage::saveCATO();

    launch();
    loadAsTheTitleDoes();
    EXPECT_EQ(NOWSTG, 5);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(SOUND, 1);
    EXPECT_EQ(STGCL, stagesFrom({1, 1}, 0));
    EXPECT_EQ(CATO, 0);
    EXPECT_TRUE(INIIII);

    launch();
    loadAsTheTitleDoes();
    EXPECT_EQ(CATO, 0);
}

TEST_F(SavedProgress, AStoredStageThatIsNoStageIndexReadsAsTheFirst) {
    for (int stored : {-3, kStageCount, 1000}) {
        store().setIntegerForKey("STAGE", stored);
        NOWSTG = 7;
        UtilsImage::loadStage();
        EXPECT_EQ(NOWSTG, 0) << "stored " << stored;
    }
    store().setIntegerForKey("STAGE", kStageCount - 1);
    UtilsImage::loadStage();
    EXPECT_EQ(NOWSTG, kStageCount - 1);
}

TEST_F(SavedProgress, AStoredListIsReadNotRewritten) {
    store().setStringForKey("CLSTG", "1,1");
    STGCL = stagesFrom({0, 0, 1}, 0);
    UtilsImage::loadStage();
    EXPECT_EQ(STGCL, stagesFrom({1, 1, 1}, 0));
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1,1");
}

// Every count the store holds is kept; a damaged or edited store never gives a negative one, a count
// beyond the store's 32 bits is the largest, and adding to a full stock stays at the maximum instead of
// wrapping round to a negative count.
TEST_F(SavedProgress, StoredCountsAreReadIntoRangeAndRewardsSaturate) {
    const struct {
        const char* name;
        const char* stored;  // as the store file has it
        int read;
    } cases[] = {
        {"INT_MAX", "2147483647", INT_MAX},
        {"beyond 32 bits", "3000000000", INT_MAX},
        {"beyond 64 bits", "18446744073709551615", INT_MAX},
        {"above the old cap of 9999", "12000", 12000},
        {"negative", "-5", 0},
        {"INT_MIN", "-2147483648", 0},
        {"below 32 bits", "-3000000000", 0},
        {"in range", "123", 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(engine::UserDefault::storeFile(),
                  std::string("{\"INI\": true, \"CATO\": ") + c.stored + "}");
        launch();
        loadAsTheTitleDoes();
        EXPECT_EQ(CATO, c.read);

        UtilsImage::payReward(20);
        const int paid = static_cast<int>(std::min<long long>(c.read + 20LL, UtilsImage::kMaxAutoItems));
        EXPECT_EQ(CATO, paid);
        launch();
        EXPECT_EQ(store().getIntegerForKey("CATO", -1), paid);
    }
    EXPECT_EQ(UtilsImage::addAutoItems(INT_MAX, INT_MAX), UtilsImage::kMaxAutoItems);
    EXPECT_EQ(UtilsImage::addAutoItems(0, INT_MIN), 0);
}

// A clear is saved with its reward still to pay; a game that ends before the reward is paid (a kill
// between the two moments) pays it at the next start, once.
TEST_F(SavedProgress, AClearsUnpaidRewardIsPaidOnceAtTheNextStart) {
    store().setBoolForKey("INI", true);
    store().setIntegerForKey("CATO", 7);
    launch();
    loadAsTheTitleDoes();
    STGCL[4] = 1;
    UtilsImage::saveClear(4);

    launch();  // the process ended here
    loadAsTheTitleDoes();
    EXPECT_EQ(STGCL[4], 1);
    EXPECT_EQ(CATO, 11);
    launch();
    loadAsTheTitleDoes();
    EXPECT_EQ(CATO, 11) << "paid once";
}

TEST_F(SavedProgress, ARewardPaidWhenShownIsNotPaidAgain) {
    store().setBoolForKey("INI", true);
    store().setIntegerForKey("CATO", 7);
    launch();
    loadAsTheTitleDoes();
    UtilsImage::saveClear(4);
    UtilsImage::payReward(4);
    EXPECT_EQ(CATO, 11);

    launch();
    loadAsTheTitleDoes();
    EXPECT_EQ(CATO, 11);
}

}  // namespace
