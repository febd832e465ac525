// The program started as a player starts it: its start-up with broken asset roots, unusable data
// folders and corrupted stores, its window (offscreen and on a desktop with a window manager), and
// its end on SIGTERM and SIGINT.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/UtilsImage.h"
#include "engine/service/AtomicFile.h"
#include "engine/service/RegularFile.h"
#include "engine/service/StoreText.h"
#include "engine/service/UserDefault.h"
#include "support/AssetsCopy.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"
#include "support/VirtualDesktop.h"

namespace {

namespace fs = std::filesystem;

// Reads PR_ASSETS once, on the first call. Without the variable the path is the message itself,
// which then turns up in the program's arguments and errors; building a path from the null pointer
// would be undefined behaviour.
const fs::path& builtAssets() {
    static const fs::path root = std::getenv("PR_ASSETS") ? std::getenv("PR_ASSETS") : "PR_ASSETS is not set";
    return root;
}

// The program's one line of complaint, or "" when there is not exactly one.
std::string complaintOf(const support::ProgramResult& result) {
    const std::vector<std::string> lines = result.errLinesStartingWith("parcel-rush: ");
    // Silence and several complaints both give "", so the searches of the callers fail in either
    // case.
    return lines.size() == 1 ? lines[0] : "";
}

std::string storeFileIn(const fs::path& folder) {
    return (folder / engine::UserDefault::kStoreFileName).string();
}

// The store a finished program left: a regular file that reads as a store, no temporary file beside.
void expectSoundStore(const fs::path& folder) {
    const engine::RegularFileRead file =
        engine::readRegularFile(storeFileIn(folder), engine::kStoreFileLimit);
    ASSERT_TRUE(file.ok()) << file.reason;
    EXPECT_TRUE(engine::parseStoreText(file.bytes).values.has_value()) << file.bytes;
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(engine::kTemporarySuffix), std::string::npos)
            << entry.path();
    }
}

// Gives each test its own temporary data folder, shared by all the runs and cases within that
// test. Tests that loop over cases therefore have to clear it themselves when a leftover would
// matter.
class DesktopRunner : public ::testing::Test {
protected:
    // Adds what a test leaves out, so play({"--frames", "5"}) runs with --headless, the temporary
    // data folder and the built assets. An --assets given by the test is kept. A test that needs a
    // window or another data folder has to call the program directly.
    support::ProgramResult play(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", data_.path().string()});
        if (std::find(args.begin(), args.end(), "--assets") == args.end()) {
            args.insert(args.end(), {"--assets", builtAssets().string()});
        }
        return support::runProgram(PR_GAME_PROGRAM, args);
    }
    fs::path data() const { return data_.path(); }

    TempFolder data_;
};

// ---- Broken asset roots and data folders --------------------------------------------------------

void replaceWith(const fs::path& file, const std::string& bytes) {
    // Removes only this name; the built asset keeps its bytes under its own name, and writeFile
    // then creates a separate file.
    fs::remove(file);
    writeFile(file, bytes);
}

// A file shorter than count gives just the bytes it has: gcount() cuts off the zeros that the
// buffer was filled with.
std::string firstBytes(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string bigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + typed +
           bigEndian32(static_cast<std::uint32_t>(crc));
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// The signature and a header chunk claiming a picture of width × height (one bit a pixel).
std::string pngStart(std::uint32_t width, std::uint32_t height) {
    return kPngSignature +
           pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + std::string("\x01\0\0\0\0", 5));
}

// A whole, valid black PNG of side × side pixels: small on disk, huge once decoded.
std::string blankPng(std::uint32_t side) {
    const std::size_t row = 1 + (side + 7) / 8;  // the filter byte, then one bit a pixel
    const std::string pixels(row * side, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(pixels.data()), static_cast<uLong>(pixels.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return pngStart(side, side) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

void replaceText(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = contentsOf(file);
    text.replace(text.find(from), from.size(), to);
    replaceWith(file, text);
}

TEST_F(DesktopRunner, ABrokenAssetRootStopsTheStartNamingTheFirstBrokenFile) {
    const struct {
        const char* name;
        std::function<void(const fs::path& root)> breakIt;
        const char* named;     // in the one line
        const char* why = "";  // in the one line too
    } cases[] = {
        {"an empty anim/",
         [](const fs::path& root) {
             for (const auto& entry : fs::directory_iterator(root / "anim")) fs::remove(entry.path());
         },
         "'anim/pc.plist'"},
        {"a truncated pc.png",
         [](const fs::path& root) {
             replaceWith(root / "anim/pc.png", firstBytes(root / "anim/pc.png", 5000));
         },
         "'anim/pc.png'"},
        {"a sheet without a frame the game draws",
         [](const fs::path& root) {
             replaceText(root / "anim/end.plist", "<key>img_ui_ed0.png</key>", "<key>renamed.png</key>");
         },
         "no frame \"img_ui_ed0.png\""},
        {"a sheet frame outside its texture",
         [](const fs::path& root) { replaceText(root / "anim/pc.plist", "<string>{{", "<string>{{5000"); },
         "'anim/pc.plist'", "lies outside its texture"},
        {"no images/", [](const fs::path& root) { fs::remove_all(root / "images"); },
         "'images/img_ui_main0.png'"},
        {"a font that is no font",
         [](const fs::path& root) { replaceWith(root / "fonts/NanumGothic.ttf", "not a font"); },
         "'fonts/NanumGothic.ttf'"},
        {"a font cut short in its glyphs",
         [](const fs::path& root) {
             replaceWith(root / "fonts/NanumGothicBold.ttf",
                         firstBytes(root / "fonts/NanumGothicBold.ttf", 2000000));
         },
         "'fonts/NanumGothicBold.ttf'", "draws no glyph"},
        {"a picture header claiming 60000 x 60000 pixels",
         [](const fs::path& root) { replaceWith(root / "images/img_ui_st0.png", pngStart(60000, 60000)); },
         "'images/img_ui_st0.png'", "60000 x 60000"},
        {"a small PNG of 16000 x 16000 pixels",
         [](const fs::path& root) { replaceWith(root / "images/img_ui_pr0.png", blankPng(16000)); },
         "'images/img_ui_pr0.png'", "16000 x 16000"},
        {"a sound that is text",
         [](const fs::path& root) { replaceWith(root / "snd/snare.wav", std::string(100, 'x')); },
         "'snd/snare.wav'"},
        {"a stage file that is a folder",
         [](const fs::path& root) {
             fs::remove(root / "txt/stg7.txt");
             fs::create_directory(root / "txt/stg7.txt");
         },
         "'txt/stg7.txt'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder copy;
        const fs::path root = copyOfAssets(builtAssets(), copy.path());
        c.breakIt(root);
        const support::ProgramResult result = play({"--frames", "5", "--assets", root.string()});
        EXPECT_EQ(result.status, 1) << result.err;
        const std::string line = complaintOf(result);
        EXPECT_NE(line.find(c.named), std::string::npos) << result.err;
        EXPECT_NE(line.find(c.why), std::string::npos) << result.err;
        EXPECT_NE(line.find(root.string()), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(storeFileIn(data()))) << "nothing was played";
    }
}

// Pictures the first scene does not draw are decoded in the background while it starts; one cut short
// still stops the game with its one line, after the first frame and before any input is taken.
TEST_F(DesktopRunner, APictureCutShortThatTheFirstSceneDoesNotDrawStopsTheGameAfterItsFirstFrame) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* picture;
    } cases[] = {
        {"the title, the stage select's background", {}, "images/img_ui_st0.png"},
        {"a stage started directly, the result popup's sheet", {"--stage", "1"}, "anim/end.png"},
        {"a stage started directly, the courier's sheet", {"--stage", "1"}, "anim/pc.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder copy;
        const fs::path root = copyOfAssets(builtAssets(), copy.path());
        replaceWith(root / c.picture, firstBytes(root / c.picture, 3000));
        std::vector<std::string> args = {"--frames", "600", "--assets", root.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const support::ProgramResult result = play(args);
        EXPECT_EQ(result.status, 1) << result.err;
        const std::string line = complaintOf(result);
        EXPECT_NE(line.find(std::string("'") + c.picture + "'"), std::string::npos) << result.err;
        EXPECT_NE(line.find("not a picture that decodes"), std::string::npos) << result.err;
    }
}

TEST_F(DesktopRunner, AnAssetRootThatIsNoFolderStopsTheStart) {
    writeFile(data() / "file", "");
    const support::ProgramResult result = play({"--frames", "5", "--assets", (data() / "file").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(complaintOf(result).find("not an asset root"), std::string::npos) << result.err;
}

// A bad data folder ends with status 2, unlike the 1 of a broken asset root. The run bypasses
// play(), which would add a second --data-dir.
TEST_F(DesktopRunner, ADataFolderThatCannotHoldTheStoreIsABadValue) {
    writeFile(data() / "file", "");
    const struct {
        const char* name;
        std::string folder;
        const char* reason;
    } cases[] = {
        {"a file", (data() / "file").string(), "not a folder"},
        {"/dev/null", "/dev/null", "not a folder"},
        {"under /proc", "/proc/nope", "cannot be created"},
        {"under a file", (data() / "file" / "saves").string(), "cannot be created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ProgramResult result = support::runProgram(
            PR_GAME_PROGRAM,
            {"--headless", "--frames", "5", "--assets", builtAssets().string(), "--data-dir", c.folder});
        EXPECT_EQ(result.status, 2) << result.err;
        const std::string line = complaintOf(result);
        // rfind with position 0 tests for a prefix: for /dev/null the line has to start with
        // "parcel-rush: data folder /dev/null: ", and the reason may come anywhere after it.
        EXPECT_EQ(line.rfind("parcel-rush: data folder " + c.folder + ": ", 0), 0u) << result.err;
        EXPECT_NE(line.find(c.reason), std::string::npos) << result.err;
    }
}

// An empty value is a bad value like any other (a wrapper's unset variable must not mean the player's
// real save folder or the default assets): one line, status 2, and nothing is played.
TEST_F(DesktopRunner, AnEmptyValueIsABadValue) {
    const struct {
        const char* option;
        const char* needs;
    } cases[] = {
        {"--data-dir", "a folder"}, {"--assets", "a folder"}, {"--script", "a file"}, {"--record", "a file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const support::ProgramResult result =
            support::runProgram(PR_GAME_PROGRAM, {"--headless", "--frames", "5", c.option, ""});
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(complaintOf(result),
                  std::string("parcel-rush: ") + c.option + ": the value is empty (it needs " + c.needs + ")")
            << result.err;
    }
}

// --record writes only where a regular file is or may be: a FIFO, a folder or a link in its place is
// refused at the start (one line, status 2) and left as it is.
TEST_F(DesktopRunner, ARecordTargetThatIsNoRegularFileIsABadValue) {
    const fs::path fifo = data() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = data() / "link.sol";
    fs::create_symlink("/dev/null", link);
    const struct {
        const char* name;
        fs::path target;
        const char* reason;
    } cases[] = {
        {"a FIFO", fifo, "it is a FIFO"},
        {"a folder", data(), "it is a folder"},
        {"a link to the null device", link, "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::file_type before = fs::symlink_status(c.target).type();
        const support::ProgramResult result =
            play({"--frames", "5", "--stage", "1", "--record", c.target.string()});
        EXPECT_EQ(result.status, 2) << result.err;
        const std::string line = complaintOf(result);
        EXPECT_EQ(line.rfind("parcel-rush: " + c.target.string() + ": not replaced: ", 0), 0u) << result.err;
        EXPECT_NE(line.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(fs::symlink_status(c.target).type(), before);
    }
}

// A screenshot that cannot be written whole is a failure, not a picture: a full device takes the
// bytes into its buffer and refuses them on the flush.
TEST_F(DesktopRunner, AScreenshotOntoAFullDeviceFails) {
    const support::ProgramResult result = play({"--frames", "3", "--screenshot", "/dev/full@1"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(complaintOf(result).find("/dev/full: not written"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Screenshot: cannot write /dev/full: No space left on device"),
              std::string::npos)
        << result.err;
}

// ---- Corrupted stores through the real start-up --------------------------------------------------

TEST_F(DesktopRunner, ACorruptedStoreGivesAPlayingGameAndIsKeptAside) {
    const struct {
        const char* name;
        std::function<void(const fs::path& store)> make;
        // True where the store is refused as a whole: text that breaks off, a number too large for
        // a double such as 1e999, or something other than a regular file. Text that still parses
        // stays in place even if its values are out of range or of the wrong type.
        bool setAside;
        // A refused store and a CATO of the wrong type both lead to 50: the 12 in the truncated
        // text is not rescued, and the string "7" is not read as 7. Numbers out of range are
        // brought to the nearest bound instead, 2147483647 to kMaxAutoItems and -40 to 0.
        int autoItems;  // as the run shows them
    } cases[] = {
        {"float overflow", [](const fs::path& s) { writeFile(s, "{\"STAGE\": 1e999, \"CATO\": 12}"); }, true,
         50},
        {"INT_MAX counts",
         [](const fs::path& s) {
             writeFile(s, "{\"CATO\": 2147483647, \"INI\": true, \"RWPEND\": 2147483647}");
         },
         false, UtilsImage::kMaxAutoItems},
        {"negative counts",
         [](const fs::path& s) {
             writeFile(s, "{\"CATO\": -40, \"INI\": true, \"RWPEND\": -3, \"STAGE\": -9}");
         },
         false, 0},
        {"wrong types",
         [](const fs::path& s) {
             writeFile(s, "{\"CATO\": \"7\", \"INI\": 1, \"STAGE\": 2.5, \"CLSTG\": [1]}");
         },
         false, 50},
        {"truncated", [](const fs::path& s) { writeFile(s, "{\"CATO\": 12, \"CLSTG\": \"1,1"); }, true, 50},
        {"binary", [](const fs::path& s) { writeFile(s, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
         true, 50},
        {"empty", [](const fs::path& s) { writeFile(s, ""); }, true, 50},
        {"a folder", [](const fs::path& s) { fs::create_directory(s); }, true, 50},
        {"a FIFO", [](const fs::path& s) { ASSERT_EQ(::mkfifo(s.c_str(), 0600), 0); }, true, 50},
        {"a symbolic link to /dev/zero", [](const fs::path& s) { fs::create_symlink("/dev/zero", s); }, true,
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears what the previous case had set aside, so the name checked below ends in 1
        // each time. For a symbolic link remove_all deletes the link and leaves its target alone.
        for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
        const fs::path store = storeFileIn(data());
        c.make(store);
        // Taken before the run, because the program may move the entry away. symlink_status does
        // not follow links, so the link to /dev/zero is recorded as a link and not as a device.
        const fs::file_type kind = fs::symlink_status(store).type();

        const support::ProgramResult result = play({"--stage", "1", "--frames", "30", "--dump-state"});
        ASSERT_EQ(result.status, 0) << result.err;
        // With exceptions turned off, bad output gives a discarded value, and the assertion below
        // then fails showing what was printed.
        const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
        ASSERT_TRUE(state.is_object()) << result.out;
        EXPECT_EQ(state["stage"], 1);
        EXPECT_EQ(state["CATO"], c.autoItems);
        // A regular, readable store has to stand at the old place after the run, even where a
        // folder, a FIFO or a link was there before.
        expectSoundStore(data());
        const fs::path aside = store.string() + ".corrupt-1";
        // Checks the entry itself again; following the link would test /dev/zero instead.
        EXPECT_EQ(fs::exists(fs::symlink_status(aside)), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(fs::symlink_status(aside).type(), kind) << "kept as it was";
        }
    }
}

// ---- The window ---------------------------------------------------------------------------------

// A jump that starts the run, and one in it.
constexpr const char* kTwoJumps = "2 key down Space\n8 key up Space\n30 key down Space\n36 key up Space\n";

class DesktopWindow : public DesktopRunner {
protected:
    // The run's state after `frames` frames of stage 1 with kTwoJumps, in a window or headless.
    nlohmann::json stageState(bool window, int frames) {
        scripts_.write("jumps.script", kTwoJumps);
        const std::string script = (scripts_.path() / "jumps.script").string();
        std::vector<std::string> args = {"--stage", "1", "--frames", std::to_string(frames), "--dump-state"};
        args.insert(args.end(), {"--script", script, "--assets", builtAssets().string(), "--data-dir",
                                 data().string()});
        if (!window) args.push_back("--headless");
        const support::ProgramResult result = support::runProgram(PR_GAME_PROGRAM, args);
        EXPECT_EQ(result.status, 0) << result.err;
        return nlohmann::json::parse(result.out, nullptr, false);
    }
    // The window's place kept in the settings after a start with `--frames frames`.
    nlohmann::json placeAfterAStart(int frames) {
        const support::ProgramResult result =
            support::runProgram(PR_GAME_PROGRAM, {"--frames", std::to_string(frames), "--assets",
                                                  builtAssets().string(), "--data-dir", data().string()});
        EXPECT_EQ(result.status, 0) << result.err;
        const nlohmann::json settings =
            nlohmann::json::parse(contentsOf(data() / "settings.json"), nullptr, false);
        return settings.is_object() ? settings["window"] : nlohmann::json();
    }
    void expectTheWindowPlaysAsHeadless() {
        constexpr int kFrames = 60;
        const nlohmann::json headless = stageState(false, kFrames);
        ASSERT_TRUE(headless.is_object());
        ASSERT_EQ(headless["isStart"], true) << "the script starts the run";
        ASSERT_FALSE(headless["jumpFrames"].empty()) << "and jumps in it";
        EXPECT_EQ(stageState(true, kFrames), headless);
    }

    TempFolder scripts_;
};

// `--stage N` in a window plays its script as headless does: a window that reports itself lost while
// it is being made opens every run on its pause popup, the script unplayed.
TEST_F(DesktopWindow, AStageInAWindowPlaysItsScriptAsHeadless) {
    expectTheWindowPlaysAsHeadless();
}

TEST_F(DesktopWindow, OnADesktopAStageInAWindowPlaysItsScriptAsHeadless) {
    std::unique_ptr<support::VirtualDesktop> desktop;
    support::startDesktopForTest(1280, 800, desktop);
    if (!desktop) return;
    expectTheWindowPlaysAsHeadless();
}

// Under a window manager that frames windows, the place kept is where the window opens next time:
// it does not walk by its title bar at every start, and the first window is centred.
TEST_F(DesktopWindow, OnADesktopTheWindowOpensWhereItWasLeft) {
    std::unique_ptr<support::VirtualDesktop> desktop;
    support::startDesktopForTest(1280, 800, desktop);
    if (!desktop) return;
    constexpr int kFrames = 30;
    const nlohmann::json first = placeAfterAStart(kFrames);
    EXPECT_EQ(first, (nlohmann::json{{"width", 960}, {"height", 640}, {"x", 160}, {"y", 80}}));
    EXPECT_EQ(placeAfterAStart(kFrames), first);
    EXPECT_EQ(placeAfterAStart(kFrames), first);
}

// ---- Signals ------------------------------------------------------------------------------------

// SIGTERM and SIGINT end every mode at the next frame with 143 and 130; the saves made so far are
// whole. The signal is sent once the program has loaded its first sheet (its own log line).
TEST_F(DesktopRunner, SigtermAndSigintEndEveryModeCleanly) {
    const struct {
        const char* name;
        std::vector<std::string> mode;
        int signal;
        // By the shell's convention this is 128 plus the signal number: 128 + 15 = 143 for SIGTERM
        // and 128 + 2 = 130 for SIGINT.
        int status;
    } cases[] = {
        {"headless, SIGTERM", {"--headless"}, SIGTERM, 143},
        {"headless, SIGINT", {"--headless"}, SIGINT, 130},
        {"headless stage, SIGTERM", {"--headless", "--stage", "3"}, SIGTERM, 143},
        {"window, SIGTERM", {}, SIGTERM, 143},
        {"window stage, SIGINT", {"--stage", "2"}, SIGINT, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.mode;
        // The arguments are put together here because play() would add --headless to the window
        // cases as well. The frame count is so high that the signal, and not the end of the
        // frames, is meant to stop the run.
        args.insert(args.end(), {"--frames", "100000000", "--assets", builtAssets().string(), "--data-dir",
                                 data().string()});
        const support::ProgramResult result =
            support::runProgramSignalledAfter(PR_GAME_PROGRAM, args, "PLIST::", c.signal);
        EXPECT_EQ(result.status, c.status) << result.err;
        // The folder is not cleared between cases, so each later run starts from the store that
        // the one before it left, and this check covers that as well.
        expectSoundStore(data());
    }
}

}  // namespace
