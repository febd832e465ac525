/*
 * Checks how the game finds its asset folder from the place of the running program. Two of the
 * tests build a throwaway tree with a bin/ folder, hand findAssetRoot the same two relative
 * candidates and look at either the root found or the error text. The last one asks for the real
 * folder of the running test program.
 */
#include <gtest/gtest.h>

#include "app/AssetRootLookup.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A program folder bin/ inside a temporary tree; the roots are made where each case wants them.
struct Layout {
    TempFolder tree;
    fs::path program() const { return tree.path() / "bin"; }
    void makeRoot(const std::string& relative) const {
        // The anim/ folder is what makes a place count as a root; the second test creates a
        // candidate with only txt/ inside and expects it to be refused.
        fs::create_directories(tree.path() / relative / "anim");
    }
};

// Both are relative to the program folder, so from bin/ they lead to its siblings
// share/parcel-rush and assets.
constexpr const char* kInstalled = "../share/parcel-rush";
constexpr const char* kBuildTree = "../assets";

TEST(AssetRootLookup, FindsEachRootFromTheProgramFolderInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> roots;
        std::string expected;
    };
    const Case cases[] = {
        {"install only", {"share/parcel-rush"}, "share/parcel-rush"},
        {"build tree only", {"assets"}, "assets"},
        {"both: the install wins", {"share/parcel-rush", "assets"}, "share/parcel-rush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        fs::create_directories(layout.program());
        for (const std::string& root : c.roots) layout.makeRoot(root);
        AssetRootSearch search = findAssetRoot(layout.program(), kInstalled, kBuildTree);
        ASSERT_TRUE(search.root) << search.error;
        // Path equality compares the elements and not the folders they lead to, so a result still
        // holding "bin/.." would fail here.
        EXPECT_EQ(*search.root, layout.tree.path() / c.expected);
    }
}

TEST(AssetRootLookup, AFolderWithoutSheetsIsNoRootAndTheErrorNamesEveryPlaceTried) {
    Layout layout;
    fs::create_directories(layout.program());
    fs::create_directories(layout.tree.path() / "share/parcel-rush/txt");
    AssetRootSearch search = findAssetRoot(layout.program(), kInstalled, kBuildTree);
    EXPECT_FALSE(search.root);
    EXPECT_NE(search.error.find((layout.tree.path() / "share/parcel-rush").string()), std::string::npos);
    EXPECT_NE(search.error.find((layout.tree.path() / "assets").string()), std::string::npos);
    EXPECT_NE(search.error.find("--assets"), std::string::npos);
}

TEST(AssetRootLookup, TheRunningProgramFolderHoldsThisTest) {
    const std::optional<fs::path> folder = runningProgramFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(fs::exists(*folder / "game_tests"));
}

}  // namespace
