#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/service/UserDefault.h"
#include "tests/engine/service/LogCapture.h"
#include "tests/engine/service/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(data_.path().empty());
        UserDefault::setDataFolder(data_.path());
    }
    static UserDefault& store() { return *UserDefault::getInstance(); }
    fs::path storePath() const { return data_.path() / UserDefault::kStoreFileName; }

    TempFolder data_;
};

TEST_F(UserDefaultTest, AMissingStoreStartsEmptyAndIsNotCreatedByReads) {
    EXPECT_EQ(UserDefault::storeFile(), storePath());
    EXPECT_EQ(store().getIntegerForKey("MUSIC", 1), 1);
    EXPECT_FALSE(store().getBoolForKey("INI"));
    EXPECT_EQ(store().getStringForKey("CLSTG", "none"), "none");
    EXPECT_FALSE(fs::exists(storePath()));
}

TEST_F(UserDefaultTest, EachKeyKeepsItsTypeAndOtherTypesReadTheDefault) {
    store().setIntegerForKey("STAGE", -3);
    store().setBoolForKey("INI", true);
    store().setStringForKey("CLSTG", "1,0,0,1");

    EXPECT_EQ(store().getIntegerForKey("STAGE", 7), -3);
    EXPECT_TRUE(store().getBoolForKey("INI", false));
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1,0,0,1");
    EXPECT_EQ(store().getStringForKey("STAGE", "default"), "default");
    EXPECT_FALSE(store().getBoolForKey("STAGE", false));
    EXPECT_EQ(store().getIntegerForKey("INI", 9), 9);
    EXPECT_EQ(store().getIntegerForKey("CLSTG", 9), 9);

    store().setStringForKey("STAGE", "x");  // a write may change a key's type
    EXPECT_EQ(store().getIntegerForKey("STAGE", 5), 5);
}

TEST_F(UserDefaultTest, WritesSurviveIntoASecondProcess) {
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child is another launch of the game: it loads the store, writes, and is gone.
        UserDefault::setDataFolder(data_.path());
        UserDefault& other = *UserDefault::getInstance();
        other.setIntegerForKey("CATO", 49);
        other.setBoolForKey("INI", true);
        other.setStringForKey("CLSTG", "1,1,0");
        other.setIntegerForKey("CATO", 48);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 0);  // this process has not reloaded yet
    UserDefault::setDataFolder(data_.path());
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 48);
    EXPECT_TRUE(store().getBoolForKey("INI", false));
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1,1,0");
}

TEST_F(UserDefaultTest, AWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    for (int stage = 0; stage < 5; ++stage) store().setIntegerForKey("STAGE", stage);
    store().setStringForKey("CLSTG", "0,0");
    EXPECT_EQ(namesIn(data_.path()), std::set<std::string>{UserDefault::kStoreFileName});
    std::string text = contentsOf(storePath());
    EXPECT_NE(text.find("\"STAGE\": 4"), std::string::npos) << text;
    EXPECT_NE(text.find("\"CLSTG\": \"0,0\""), std::string::npos) << text;
}

TEST_F(UserDefaultTest, AnUnreadableStoreIsKeptAsideAndLoggedOnce) {
    const std::vector<std::string> brokenStores = {"{\"STAGE\": 3,", "", "[1, 2]", "\xff\xfe garbage"};
    for (std::size_t i = 0; i < brokenStores.size(); ++i) {
        SCOPED_TRACE("store text #" + std::to_string(i));
        writeFile(storePath(), brokenStores[i]);
        LogCapture log;
        UserDefault::setDataFolder(data_.path());

        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), -1);
        fs::path aside = storePath();
        aside += ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(contentsOf(aside), brokenStores[i]);
        EXPECT_FALSE(fs::exists(storePath()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(storePath().string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(aside.string()), std::string::npos) << log.lines()[0];

        store().setIntegerForKey("STAGE", 2);  // the fresh store is saved normally
        UserDefault::setDataFolder(data_.path());
        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), 2);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Every earlier copy is still there, untouched.
    for (std::size_t i = 0; i < brokenStores.size(); ++i) {
        fs::path aside = storePath();
        aside += ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(contentsOf(aside), brokenStores[i]);
    }
}

TEST_F(UserDefaultTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
    // A data folder that cannot exist: its parent is a plain file.
    writeFile(data_.path() / "blocker", "");
    const fs::path impossible = data_.path() / "blocker" / "data";
    LogCapture log;
    UserDefault::setDataFolder(impossible);
    store().setIntegerForKey("CATO", 12);

    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 12);
    ASSERT_EQ(log.lines().size(), 2u);  // the folder, then the write
    EXPECT_NE(log.lines()[1].find((impossible / UserDefault::kStoreFileName).string()), std::string::npos)
        << log.lines()[1];
    EXPECT_NE(log.lines()[1].find("Not a directory"), std::string::npos) << log.lines()[1];
}

TEST_F(UserDefaultTest, AFailedReplaceLeavesNoTemporaryFileBehind) {
    // A folder in the store's place: the temporary file is written but cannot be renamed over it.
    fs::create_directories(storePath() / "in-the-way");
    LogCapture log;
    store().setBoolForKey("INI", true);

    EXPECT_TRUE(store().getBoolForKey("INI", false));
    EXPECT_EQ(namesIn(data_.path()), std::set<std::string>{UserDefault::kStoreFileName});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(storePath().string()), std::string::npos) << log.lines()[0];
}

TEST_F(UserDefaultTest, TheSaveListenerHearsEachWriteOnceItIsInTheFile) {
    std::vector<std::string> filesHeard;
    UserDefault::setSaveListener([&] { filesHeard.push_back(contentsOf(storePath())); });
    store().setIntegerForKey("CATO", 7);
    store().setBoolForKey("INI", true);
    UserDefault::setSaveListener({});

    ASSERT_EQ(filesHeard.size(), 2u);
    EXPECT_NE(filesHeard[0].find("\"CATO\": 7"), std::string::npos) << filesHeard[0];
    EXPECT_EQ(filesHeard[0].find("INI"), std::string::npos) << filesHeard[0];
    EXPECT_NE(filesHeard[1].find("\"INI\": true"), std::string::npos) << filesHeard[1];
}

TEST_F(UserDefaultTest, AWriteThatFailedIsNotAnnouncedAsSaved) {
    fs::create_directories(storePath() / "in-the-way");
    int heard = 0;
    UserDefault::setSaveListener([&] { ++heard; });
    LogCapture log;
    store().setBoolForKey("INI", true);
    UserDefault::setSaveListener({});

    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
