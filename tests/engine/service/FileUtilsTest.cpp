/*
 * Checks which paths the asset reader accepts, using a real folder tree with symbolic links made
 * for each test. Paths that climb out of the root, absolute paths and links leading outside are
 * refused, with one exception: a font file in the root's fonts folder may link to the system's
 * fonts beside the root. The lookup of a full path, the existence check and the read are tried on
 * the same paths, since they have to agree. The reader is a singleton, so the fixture puts its
 * former root back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/service/FileUtils.h"
#include "engine/service/RegularFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first, so the tests can name nested files directly.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// An asset root with a file, a link that stays inside and links that point out of it. Beside the root,
// fonts/ stands for the system's font folder (/usr/share/fonts beside /usr/share/GAME), and the root's
// font is linked there as the system install links it, relatively; other links try other ways out.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = files().getAssetRoot();
        root_ = temp_.path() / "assets";
        writeFile(root_ / "txt" / "stg1.txt", "stage one");
        writeFile(temp_.path() / "outside" / "secret.txt", "not an asset");
        // Points to a folder within the root, so a path through it is still allowed.
        fs::create_directory_symlink(root_ / "txt", root_ / "stages");
        // One link to a folder outside and, on the next line, one to a file outside, because a
        // path can leave the root at a middle part or at its last one.
        fs::create_directory_symlink(temp_.path() / "outside", root_ / "escape");
        fs::create_symlink(temp_.path() / "outside" / "secret.txt", root_ / "secret.txt");

        const fs::path systemFonts = temp_.path() / "fonts" / "truetype" / "nanum";
        writeFile(systemFonts / "Gothic.ttf", "a font");
        writeFile(temp_.path() / "fonts" / "secret.txt", "not a font");
        fs::create_directories(root_ / "fonts");
        // A relative target is resolved from the folder that holds the link: two steps up from
        // assets/fonts is the temporary folder, where the fonts folder stands beside the root.
        fs::create_symlink("../../fonts/truetype/nanum/Gothic.ttf", root_ / "fonts" / "Gothic.ttf");
        fs::create_symlink(temp_.path() / "outside" / "secret.txt", root_ / "fonts" / "secret.ttf");
        fs::create_directory_symlink(systemFonts, root_ / "fonts" / "nanum");
        fs::create_directory_symlink(systemFonts, root_ / "nanum");
        fs::create_symlink(systemFonts / "Gothic.ttf", root_ / "txt" / "Gothic.ttf");
        // Looks like a font by name and place but leads to a folder, so a check that went by the
        // name alone would let it through.
        fs::create_symlink(systemFonts, root_ / "fonts" / "folder.ttf");
        // Joining with an empty name adds a trailing separator, so the tests run with a root
        // written as "assets/". The full paths expected below are built from the form without it.
        files().setAssetRoot(root_ / "");
    }
    // Runs before the temporary folder is removed, so the shared reader is not left with a root
    // that no longer exists.
    void TearDown() override { files().setAssetRoot(previousRoot_); }
    static FileUtils& files() { return *FileUtils::getInstance(); }

    TempFolder temp_;
    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(FileUtilsTest, ReadsFilesInsideTheRoot) {
    // The third path steps up but never above the root, so ".." by itself is no reason to refuse.
    // The last goes through the inner link.
    for (const char* path : {"txt/stg1.txt", "./txt/stg1.txt", "txt/../txt/stg1.txt", "stages/stg1.txt"}) {
        SCOPED_TRACE(path);
        FileUtils::ReadResult read = files().getFileData(path);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "stage one");
        EXPECT_TRUE(files().isFileExist(path));
    }
    EXPECT_EQ(files().fullPathForFilename("txt/stg1.txt"), root_ / "txt" / "stg1.txt");
}

TEST_F(FileUtilsTest, RefusesPathsThatLeaveTheRoot) {
    struct Refusal {
        std::string path;
        std::string reason;
    };
    // The wanted reasons follow the kind of fault: stepping above the root, an absolute path, a
    // link leading out, an empty path. In "fonts/../../fonts/secret.txt" the steps up count,
    // although the target lies in the fonts folder that links may point to.
    const std::vector<Refusal> refusals = {
        {"../outside/secret.txt", "leaves the asset root"},
        {"txt/../../outside/secret.txt", "leaves the asset root"},
        {"..", "leaves the asset root"},
        {"/etc/passwd", "absolute"},
        {(temp_.path() / "outside" / "secret.txt").string(), "absolute"},
        {"escape/secret.txt", "symbolic link"},
        {"secret.txt", "symbolic link"},
        {"fonts/secret.ttf", "symbolic link"},        // a font link out, but not to the system's fonts
        {"fonts/nanum/Gothic.ttf", "symbolic link"},  // a folder link to the system's fonts
        {"nanum/Gothic.ttf", "symbolic link"},
        {"txt/Gothic.ttf", "symbolic link"},    // a file link to them from outside fonts/
        {"fonts/folder.ttf", "symbolic link"},  // a link to their folder
        {"fonts/../../fonts/secret.txt", "leaves the asset root"},
        {"", "empty"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.path);
        std::string error;
        EXPECT_FALSE(files().fullPathForFilename(refusal.path, &error));
        // The existence check must refuse too, or it would reveal which files exist outside the
        // root.
        EXPECT_FALSE(files().isFileExist(refusal.path));
        FileUtils::ReadResult read = files().getFileData(refusal.path);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.bytes.empty());
        // The quotes are part of the search, so the empty path is looked for as '' and does not
        // match trivially.
        EXPECT_NE(read.error.find("'" + refusal.path + "'"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(refusal.reason), std::string::npos) << read.error;
    }
}

TEST_F(FileUtilsTest, ReadsAFontLinkedToTheSystemFontsBesideTheRoot) {
    FileUtils::ReadResult read = files().getFileData("fonts/Gothic.ttf");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "a font");
    EXPECT_TRUE(files().isFileExist("fonts/Gothic.ttf"));
    // The result is the link's own path under the root, not the file it leads to.
    EXPECT_EQ(files().fullPathForFilename("fonts/Gothic.ttf"), root_ / "fonts" / "Gothic.ttf");
}

TEST_F(FileUtilsTest, AMissingFileOrAFolderIsAnErrorNamingIt) {
    FileUtils::ReadResult missing = files().getFileData("txt/stg99.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("txt/stg99.txt"), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
    EXPECT_FALSE(files().isFileExist("txt/stg99.txt"));

    // A folder is there, but it is not a file that can be read, so both the read and the existence
    // check have to say no.
    FileUtils::ReadResult folder = files().getFileData("txt");
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;
    EXPECT_FALSE(files().isFileExist("txt"));
}

// A FIFO in the asset root would block the read, a file over the caller's limit is refused whole.
TEST_F(FileUtilsTest, OnlyARegularFileWithinTheLimitIsRead) {
    // Nothing ever writes to this FIFO, so a reader that simply opened it would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((root_ / "txt" / "stg2.txt").c_str(), 0600), 0);
    FileUtils::ReadResult fifo = files().getFileData("txt/stg2.txt");
    EXPECT_FALSE(fifo.ok);
    EXPECT_NE(fifo.error.find("'txt/stg2.txt'"), std::string::npos) << fifo.error;
    EXPECT_NE(fifo.error.find("FIFO"), std::string::npos) << fifo.error;

    // One byte over the limit, the smallest size that has to be refused.
    writeFile(root_ / "txt" / "stg3.txt", std::string(kStageFileLimit + 1, '0'));
    FileUtils::ReadResult large = files().getFileData("txt/stg3.txt", kStageFileLimit);
    EXPECT_FALSE(large.ok);
    // Not even the part within the limit is handed over, so a caller cannot take a cut-off file
    // for a complete one.
    EXPECT_TRUE(large.bytes.empty());
    EXPECT_NE(large.error.find("limit of 1 MiB"), std::string::npos) << large.error;
    // The same file read without a limit argument succeeds, which shows that the refusal came from
    // the caller's limit and not from the file.
    EXPECT_TRUE(files().getFileData("txt/stg3.txt").ok) << "within the larger asset limit";
}

}  // namespace
}  // namespace engine
