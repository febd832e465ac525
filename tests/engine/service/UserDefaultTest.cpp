#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/UserDefault.h"
#include "support/LongPath.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"
#include "tests/engine/service/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns bare file names as a set, so a test can compare the whole folder whatever order the
// system lists it in, and any leftover file shows up.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TempFolder leaves its path empty when the folder could not be made; a test must not go
        // on with that as its data folder.
        ASSERT_FALSE(data_.path().empty());
        // This gives every test a fresh store, as the values from the previous test would
        // otherwise still be in memory.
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
    // The defaults above were answered from memory; the file appears with the first write.
    EXPECT_FALSE(fs::exists(storePath()));
}

TEST_F(UserDefaultTest, EachKeyKeepsItsTypeAndOtherTypesReadTheDefault) {
    store().setIntegerForKey("STAGE", -3);
    store().setBoolForKey("INI", true);
    store().setStringForKey("CLSTG", "1,0,0,1");

    EXPECT_EQ(store().getIntegerForKey("STAGE", 7), -3);
    EXPECT_TRUE(store().getBoolForKey("INI", false));
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1,0,0,1");
    // A stored value of another type is not converted: the number -3 does not become "-3", nor
    // does true become 1.
    EXPECT_EQ(store().getStringForKey("STAGE", "default"), "default");
    EXPECT_FALSE(store().getBoolForKey("STAGE", false));
    EXPECT_EQ(store().getIntegerForKey("INI", 9), 9);
    EXPECT_EQ(store().getIntegerForKey("CLSTG", 9), 9);

    store().setStringForKey("STAGE", "x");  // a write may change a key's type
    EXPECT_EQ(store().getIntegerForKey("STAGE", 5), 5);
}

TEST_F(UserDefaultTest, WritesSurviveIntoASecondProcess) {
    // This loads the store before the fork, so the child inherits a loaded copy and has to set the
    // folder again to start like a new process.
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
        // _exit skips destructors and exit handlers. A normal return would let the child carry on
        // as a second test runner and delete the folder that the parent still uses.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed or left with an error would make the checks below meaningless.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 0);  // this process has not reloaded yet
    UserDefault::setDataFolder(data_.path());
    // CATO was written twice by the child, first 49 and then 48, and the later write counts.
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 48);
    EXPECT_TRUE(store().getBoolForKey("INI", false));
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1,1,0");
}

TEST_F(UserDefaultTest, AWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    for (int stage = 0; stage < 5; ++stage) store().setIntegerForKey("STAGE", stage);
    store().setStringForKey("CLSTG", "0,0");
    // The set has exactly one name, so five replaced versions and their temporary files have left
    // nothing behind.
    EXPECT_EQ(namesIn(data_.path()), std::set<std::string>{UserDefault::kStoreFileName});
    std::string text = contentsOf(storePath());
    EXPECT_NE(text.find("\"STAGE\": 4"), std::string::npos) << text;
    EXPECT_NE(text.find("\"CLSTG\": \"0,0\""), std::string::npos) << text;
}

// A store the player keeps elsewhere through a link (a synced folder) is saved where the link leads,
// and the link stays: the rule that refuses links is for files made from the command line.
TEST_F(UserDefaultTest, AStoreLinkedElsewhereIsSavedThroughItsLink) {
    TempFolder elsewhere;
    const fs::path kept = elsewhere.path() / "progress.json";
    writeFile(kept, "{\"CATO\": 5}");
    fs::create_symlink(kept, storePath());
    UserDefault::setDataFolder(data_.path());
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 5);

    store().setIntegerForKey("CATO", 4);
    EXPECT_TRUE(fs::is_symlink(storePath()));
    EXPECT_NE(contentsOf(kept).find("\"CATO\": 4"), std::string::npos) << contentsOf(kept);
    UserDefault::setDataFolder(data_.path());
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 4);
}

TEST_F(UserDefaultTest, AnUnreadableStoreIsKeptAsideAndLoggedOnce) {
    // In order: an object that is cut off, an empty file, valid JSON that is not an object, and
    // bytes that are not UTF-8.
    const std::vector<std::string> brokenStores = {"{\"STAGE\": 3,", "", "[1, 2]", "\xff\xfe garbage"};
    for (std::size_t i = 0; i < brokenStores.size(); ++i) {
        SCOPED_TRACE("store text #" + std::to_string(i));
        writeFile(storePath(), brokenStores[i]);
        LogCapture log;
        UserDefault::setDataFolder(data_.path());

        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), -1);
        fs::path aside = storePath();
        // Copies from earlier rounds are still in the folder, so the number goes up by one per
        // round: the third text ends up in ".corrupt-3".
        aside += ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(contentsOf(aside), brokenStores[i]);
        // The bad file is moved and not copied, which leaves the name free for the next save.
        EXPECT_FALSE(fs::exists(storePath()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(storePath().string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(aside.string()), std::string::npos) << log.lines()[0];

        store().setIntegerForKey("STAGE", 2);  // the fresh store is saved normally
        UserDefault::setDataFolder(data_.path());
        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), 2);
        // The second load found a good file, so the count is still the one line from the bad load.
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

    // The value stays readable from memory although it could not be written.
    EXPECT_EQ(store().getIntegerForKey("CATO", 0), 12);
    // The exact count matters, because the next check takes the write's message by its position.
    ASSERT_EQ(log.lines().size(), 2u);  // the folder, then the write
    EXPECT_NE(log.lines()[1].find((impossible / UserDefault::kStoreFileName).string()), std::string::npos)
        << log.lines()[1];
    EXPECT_NE(log.lines()[1].find("Not a directory"), std::string::npos) << log.lines()[1];
}

TEST_F(UserDefaultTest, AFailedReplaceLeavesNoTemporaryFileBehind) {
    // A folder in the store's place: the temporary file is written but cannot be renamed over it.
    fs::create_directories(storePath() / "in-the-way");
    // SetUp has already loaded the store, so the folder in its place is met by the write and not
    // by a load, which would set it aside.
    LogCapture log;
    store().setBoolForKey("INI", true);

    EXPECT_TRUE(store().getBoolForKey("INI", false));
    // The one name left is the folder that blocks the store; the temporary file beside it has to
    // be gone.
    EXPECT_EQ(namesIn(data_.path()), std::set<std::string>{UserDefault::kStoreFileName});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(storePath().string()), std::string::npos) << log.lines()[0];
}

TEST_F(UserDefaultTest, TheSaveListenerHearsEachWriteOnceItIsInTheFile) {
    std::vector<std::string> filesHeard;
    // The listener reads the file itself, so the test sees what was on disk at the moment of the
    // call and not what was in memory.
    UserDefault::setSaveListener([&] { filesHeard.push_back(contentsOf(storePath())); });
    store().setIntegerForKey("CATO", 7);
    store().setBoolForKey("INI", true);
    // The listener refers to a local vector, so it must be removed before the test returns.
    UserDefault::setSaveListener({});

    ASSERT_EQ(filesHeard.size(), 2u);
    EXPECT_NE(filesHeard[0].find("\"CATO\": 7"), std::string::npos) << filesHeard[0];
    // The first snapshot was taken before the second write and cannot contain its key, so the
    // listener ran between the two writes and not after both.
    EXPECT_EQ(filesHeard[0].find("INI"), std::string::npos) << filesHeard[0];
    EXPECT_NE(filesHeard[1].find("\"INI\": true"), std::string::npos) << filesHeard[1];
}

TEST_F(UserDefaultTest, AWriteThatFailedIsNotAnnouncedAsSaved) {
    // Renaming a file over a folder fails, which makes every save in this test fail.
    fs::create_directories(storePath() / "in-the-way");
    int heard = 0;
    UserDefault::setSaveListener([&] { ++heard; });
    LogCapture log;
    store().setBoolForKey("INI", true);
    UserDefault::setSaveListener({});

    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Whatever the parser throws (a parse error, a number that overflows, anything else), the store is
// set aside and the game starts with an empty one.
TEST_F(UserDefaultTest, AStoreTheParserThrowsOnIsSetAside) {
    // The number texts are well-formed JSON whose values do not fit a double; the last text opens
    // arrays that are not closed.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"float overflow", "{\"STAGE\": 1e999}"},
        {"negative float overflow", "{\"MUSIC\": -1e999}"},
        {"exponent overflow", "{\"CATO\": 1E400}"},
        {"not UTF-8", "{\"CLSTG\": \"\xff\"}"},
        {"nesting", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the folder removes the copy from the previous case, so the copy is numbered 1
        // every time.
        for (const auto& entry : fs::directory_iterator(data_.path())) fs::remove_all(entry.path());
        writeFile(storePath(), c.text);
        LogCapture log;
        UserDefault::setDataFolder(data_.path());

        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), -1);
        EXPECT_EQ(contentsOf(storePath().string() + ".corrupt-1"), c.text);
        store().setIntegerForKey("STAGE", 2);
        UserDefault::setDataFolder(data_.path());
        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), 2);
    }
}

// Only a regular file of bounded size is read: a folder, a FIFO (which would block the start), a
// device that never ends and an oversized file are set aside at once.
TEST_F(UserDefaultTest, AStoreThatIsNoBoundedRegularFileIsSetAside) {
    // Each case builds its obstacle with a function, because the kinds need different system
    // calls; the reason is a word that the log line must contain.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "folder"},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "FIFO"},
        {"a symbolic link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         "device"},
        {"larger than the limit",
         [](const fs::path& at) { writeFile(at, std::string(kStoreFileLimit + 1, ' ')); }, "limit of 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For a symbolic link, remove_all deletes the link and not its target, so /dev/zero itself
        // is left alone.
        for (const auto& entry : fs::directory_iterator(data_.path())) fs::remove_all(entry.path());
        c.make(storePath());
        LogCapture log;
        UserDefault::setDataFolder(data_.path());

        EXPECT_EQ(store().getIntegerForKey("STAGE", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        // symlink_status looks at the link and not at what it points to, so this shows that the
        // link itself was moved aside.
        EXPECT_TRUE(fs::exists(fs::symlink_status(storePath().string() + ".corrupt-1")));
        store().setIntegerForKey("STAGE", 4);
        // The new store must be a plain file of its own, not something written through a link or
        // into a FIFO.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(storePath())));
    }
}

// Temporary files that a killed write left are removed at the next load: only regular files of the
// store's own pattern.
TEST_F(UserDefaultTest, StaleTemporaryFilesAreRemovedAtLoad) {
    // A leftover is recognised by the store's name, this suffix and six more characters.
    const std::string temporary = std::string(UserDefault::kStoreFileName) + kTemporarySuffix;
    writeFile(storePath(), "{\"STAGE\": 3}");
    // A write that was cut off, holding a newer value than the store. It must be deleted and not
    // taken over, so STAGE still reads 3.
    writeFile(data_.path() / (temporary + "a1B2c3"), "{\"STAGE\": 4");
    writeFile(data_.path() / (temporary + "zzzzzz"), "");
    writeFile(data_.path() / (temporary + "toolong1"), "kept");
    writeFile(data_.path() / "Other.json.tmp-a1B2c3", "kept");
    // "folder" and "link00" also have six characters, so these two entries fit the name pattern
    // and are spared because of their type.
    fs::create_directory(data_.path() / (temporary + "folder"));
    writeFile(data_.path() / "target", "kept");
    fs::create_symlink(data_.path() / "target", data_.path() / (temporary + "link00"));

    UserDefault::setDataFolder(data_.path());
    EXPECT_EQ(store().getIntegerForKey("STAGE", -1), 3);
    // Gone are the two regular files that end in six characters. "toolong1" has eight, the
    // Other.json file belongs to a different name, and the link's target is untouched.
    EXPECT_EQ(
        namesIn(data_.path()),
        (std::set<std::string>{UserDefault::kStoreFileName, temporary + "toolong1", "Other.json.tmp-a1B2c3",
                               temporary + "folder", "target", temporary + "link00"}));
}

TEST_F(UserDefaultTest, WritesInABatchAreSavedTogetherWhenItEnds) {
    // This save creates the file, so there is something to read inside the batch.
    store().setIntegerForKey("CATO", 1);
    {
        UserDefault::Batch together;
        store().setIntegerForKey("CATO", 2);
        {
            // The end of an inner batch does not save; the writes wait for the outermost one to
            // end.
            UserDefault::Batch inner;
            store().setStringForKey("CLSTG", "1");
        }
        EXPECT_EQ(contentsOf(storePath()).find("CLSTG"), std::string::npos) << "nothing saved before the end";
        // Reads inside the batch already see the new value, although the file still holds 1.
        EXPECT_EQ(store().getIntegerForKey("CATO"), 2);
    }
    // Loading again shows that both values reached the file when the outer batch ended.
    UserDefault::setDataFolder(data_.path());
    EXPECT_EQ(store().getIntegerForKey("CATO"), 2);
    EXPECT_EQ(store().getStringForKey("CLSTG"), "1");
}

// Unlike the log of bad sound files, repeated failures are not merged here: two failed saves must
// give two calls.
TEST_F(UserDefaultTest, EveryFailedSaveCallsTheHandlerWithTheReason) {
    std::vector<std::string> reasons;
    UserDefault::setSaveFailureHandler([&reasons](const std::string& reason) { reasons.push_back(reason); });
    store().setIntegerForKey("CATO", 1);
    EXPECT_TRUE(reasons.empty());
    // The first save left a regular file, which has to go before a folder can take its place.
    fs::remove(storePath());
    fs::create_directories(storePath() / "in-the-way");
    LogCapture log;
    store().setIntegerForKey("CATO", 2);
    store().setIntegerForKey("CATO", 3);
    // The handler refers to the local vector and must not outlive it.
    UserDefault::setSaveFailureHandler({});
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_FALSE(reasons[0].empty());
}

// An integer beyond 32 bits is the nearest 32-bit one (a huge count stays the largest count, not
// none); a value of a kind the store does not hold is left out. Each is logged once at the load, since
// the next save writes the store without it.
TEST_F(UserDefaultTest, ValuesNotKeptAsWrittenAreLogged) {
    const struct {
        const char* name;
        const char* text;
        int read;  // "V" as an integer, -1 when it is left out
        const char* logged;
    } cases[] = {
        {"above 32 bits", "{\"V\": 3000000000}", INT_MAX,
         "'V': 3000000000 is beyond 32 bits, kept as 2147483647"},
        {"above 63 bits", "{\"V\": 18446744073709551615}", INT_MAX, "kept as 2147483647"},
        {"below 32 bits", "{\"V\": -3000000000}", INT_MIN, "kept as -2147483648"},
        {"a float", "{\"V\": 2.5}", -1,
         "'V': a floating-point number, which the store does not hold, left out"},
        {"an array", "{\"V\": [1]}", -1, "'V': an array"},
        {"an object", "{\"V\": {\"a\": 1}}", -1, "'V': an object"},
        {"null", "{\"V\": null}", -1, "'V': null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(storePath(), c.text);
        LogCapture log;
        UserDefault::setDataFolder(data_.path());
        EXPECT_EQ(store().getIntegerForKey("V", -1), c.read);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(storePath().string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(fs::exists(storePath().string() + ".corrupt-1")) << "a store, not a broken file";

        store().setIntegerForKey("W", 1);  // the save writes what the store holds, so nothing more is logged
        UserDefault::setDataFolder(data_.path());
        EXPECT_EQ(store().getIntegerForKey("V", -1), c.read);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// A broken store that cannot be moved aside is left as it is, and every save of the session fails as a
// save does on a full disk: the handler (the player's message) hears of it, not only the log. The
// rename fails for a path too long once ".corrupt-1" is added.
TEST_F(UserDefaultTest, ABrokenStoreThatCannotBeMovedAsideFailsEverySave) {
    const fs::path folder = folderWhereLongerNamesDoNotFit(data_.path(), UserDefault::kStoreFileName);
    const fs::path file = folder / UserDefault::kStoreFileName;
    writeFile(file, "{\"STAGE\": 3,");
    ASSERT_EQ(contentsOf(file), "{\"STAGE\": 3,");

    std::vector<std::string> reasons;
    UserDefault::setSaveFailureHandler([&reasons](const std::string& reason) { reasons.push_back(reason); });
    LogCapture log;
    UserDefault::setDataFolder(folder);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be moved aside"), std::string::npos) << log.lines()[0];

    store().setIntegerForKey("STAGE", 4);
    store().setIntegerForKey("CATO", 5);
    UserDefault::setSaveFailureHandler({});
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_NE(reasons[0].find("cannot be moved aside"), std::string::npos) << reasons[0];
    EXPECT_NE(reasons[0].find("nothing is saved"), std::string::npos) << reasons[0];
    EXPECT_EQ(contentsOf(file), "{\"STAGE\": 3,") << "the broken store stays as it was";
    EXPECT_EQ(store().getIntegerForKey("STAGE", -1), 4) << "the session goes on in memory";
}

TEST_F(UserDefaultTest, ADataFolderMustBeAWritableFolder) {
    writeFile(data_.path() / "file", "");
    // An empty problem marks a folder that has to be accepted; otherwise both the folder's path
    // and this text must appear in the answer.
    const struct {
        const char* name;
        fs::path folder;
        const char* problem;
    } cases[] = {
        {"a file", data_.path() / "file", "not a folder"},
        {"/dev/null", "/dev/null", "not a folder"},
        {"under a file", data_.path() / "file" / "data", "cannot be created"},
        {"under /proc", "/proc/nope", "cannot be created"},
        {"a new folder", data_.path() / "new" / "data", ""},
        {"the folder itself", data_.path(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = UserDefault::dataFolderProblem(c.folder);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
            // The check creates a missing folder, including its parents, and does not just report
            // on it.
            EXPECT_TRUE(fs::is_directory(c.folder));
        } else {
            EXPECT_NE(problem.find(c.folder.string()), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // "new" comes from the accepted case and "file" from the setup; any file used to try out
    // writing must be gone again, also from the data folder itself.
    EXPECT_EQ(namesIn(data_.path()), (std::set<std::string>{"file", "new"}))
        << "the write check leaves nothing";
}

// A child process saves the store in a loop, telling its parent through a pipe after every save;
// the parent kills it at a seeded random moment (after a random number of saves and a random spin).
// After each kill the store holds the last value the child reported or the one it was writing, and
// the next load leaves no temporary file.
TEST_F(UserDefaultTest, AKilledWriteLeavesTheOldOrTheNewStore) {
    constexpr int kKills = 300;
    // The fixed seed repeats the same counts and spin lengths in every run, though the exact
    // moment of a kill still depends on scheduling.
    std::mt19937 random(17);
    int lastValue = 0;
    int interruptedWrites = 0;  // kills that left a temporary file
    // Gives the first round a store to start from, with N equal to lastValue.
    store().setIntegerForKey("N", 0);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // The child writes to progress[1] and the parent reads from progress[0]; each side closes
        // the end it does not use.
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(progress[0]);
            UserDefault::setDataFolder(data_.path());
            // This loop has no end of its own: the child leaves it when it is killed or when the
            // pipe fails.
            for (int value = lastValue + 1;; ++value) {
                // N is saved before PAD and reported after both, so a kill in between leaves N
                // exactly one ahead of the last report.
                UserDefault::getInstance()->setIntegerForKey("N", value);
                // The padding changes the file's size from save to save, so old and new versions
                // differ in length as well as in value.
                UserDefault::getInstance()->setStringForKey("PAD", std::string(value % 4096, 'x'));
                if (::write(progress[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        ::close(progress[1]);
        const int savesBeforeKill = std::uniform_int_distribution<int>(1, 4)(random);
        int reported = lastValue;
        for (int seen = 0; seen < savesBeforeKill; ++seen) {
            // The read blocks until the child reports, so the kill cannot come before at least one
            // full round of saves.
            ASSERT_EQ(::read(progress[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        // A spin of random length moves the kill to anywhere within the next saves.
        volatile unsigned spin = 0;
        // The counter is volatile so that the compiler cannot drop the empty loop.
        const unsigned spinLength = std::uniform_int_distribution<unsigned>(0, 400000)(random);
        for (unsigned i = 0; i < spinLength; ++i) spin = spin + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the signal ended the child and that it did not stop by itself after a
        // failed write.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Takes in the reports that were sent before the kill but not yet read. With the child
        // gone and the parent's writing end closed, read returns 0 once the pipe is empty, which
        // ends the loop.
        while (::read(progress[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
        }
        ::close(progress[0]);
        // Counted before the reload below, which deletes the leftover file.
        if (namesIn(data_.path()).size() > 1) ++interruptedWrites;

        LogCapture log;  // each removed temporary file is logged
        UserDefault::setDataFolder(data_.path());
        const int stored = store().getIntegerForKey("N", -1);
        // If 41 was the last report, the store may hold 41, or 42 when the kill came after N was
        // saved but before the report. A damaged store would give the default -1 and fail.
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", last reported " << reported;
        EXPECT_EQ(namesIn(data_.path()), std::set<std::string>{UserDefault::kStoreFileName});
        // The next child starts one above this, so values keep rising from round to round and an
        // old store cannot pass for a new one.
        lastValue = std::max(stored, reported);
    }
    // Recorded and not checked, because timing decides how many kills hit the middle of a write.
    RecordProperty("interrupted_writes", interruptedWrites);
}

}  // namespace
}  // namespace engine
