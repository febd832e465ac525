// The atomic replace that every file the game writes goes through (the store, the settings, recorded
// solutions): what it replaces and what it refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/service/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

// Nothing but the file (or what stands in its place) is left in the folder.
void expectNoTemporaryIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(engine::kTemporarySuffix), std::string::npos)
            << entry.path();
    }
}

TEST(AtomicFile, ReplacesARegularFileAndMakesAMissingOne) {
    TempFolder folder;
    const fs::path file = folder.path() / "kept.txt";
    std::string reason;
    ASSERT_TRUE(engine::replaceAtomically(file, "one", reason)) << reason;
    EXPECT_EQ(contentsOf(file), "one");
    ASSERT_TRUE(engine::replaceAtomically(file, "two", reason)) << reason;
    EXPECT_EQ(contentsOf(file), "two");
    EXPECT_EQ(engine::replaceProblem(file), "");
    expectNoTemporaryIn(folder.path());
}

// A target that is no regular file is left as it is: a rename would put a regular file in place of a
// device (as root, `--record /dev/null` turned the device into a file), a FIFO or a link.
TEST(AtomicFile, RefusesATargetThatIsNoRegularFile) {
    const struct {
        const char* name;
        std::function<void(const fs::path& target, const fs::path& folder)> make;
        fs::file_type kept;
        const char* reason;
    } cases[] = {
        {"a FIFO", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
         fs::file_type::fifo, "it is a FIFO"},
        {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         fs::file_type::directory, "it is a folder"},
        {"a link to a regular file",
         [](const fs::path& t, const fs::path& folder) {
             writeFile(folder / "elsewhere.txt", "theirs");
             fs::create_symlink(folder / "elsewhere.txt", t);
         },
         fs::file_type::symlink, "it is a symbolic link"},
        {"a link to nothing",
         [](const fs::path& t, const fs::path& folder) { fs::create_symlink(folder / "nothing", t); },
         fs::file_type::symlink, "it is a symbolic link"},
        {"a link to the null device",
         [](const fs::path& t, const fs::path&) { fs::create_symlink("/dev/null", t); },
         fs::file_type::symlink, "it is a symbolic link"},
        // The null device's own numbers, in a folder of the test's own (root alone may make one).
        {"a device",
         [](const fs::path& t, const fs::path&) {
             if (::mknod(t.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                 ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0);
             }
         },
         fs::file_type::unknown, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path target = folder.path() / "target";
        c.make(target, folder.path());
        const fs::file_type before = fs::symlink_status(target).type();
        if (c.kept != fs::file_type::unknown) {
            ASSERT_EQ(before, c.kept);
        }

        std::string reason;
        EXPECT_FALSE(engine::replaceAtomically(target, "ours", reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(engine::replaceProblem(target), reason);
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        if (fs::exists(folder.path() / "elsewhere.txt")) {
            EXPECT_EQ(contentsOf(folder.path() / "elsewhere.txt"), "theirs");
        }
        EXPECT_FALSE(fs::exists(folder.path() / "nothing"));
        expectNoTemporaryIn(folder.path());
    }
}

}  // namespace
