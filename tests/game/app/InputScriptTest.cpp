/*
 * Checks the text form of scripted input in both directions: text parsed to events, events
 * formatted to text, and scripts loaded from disk. A result carries either events or an error
 * message, so the tests assert that events are there before reading them. The name passed with the
 * text, or the path of a loaded file, opens the error messages, which lets a bad script be traced
 * to its place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/service/RegularFile.h"
#include "support/TempFolder.h"

#include "engine/input/KeyBindings.h"

namespace {

TEST(InputScript, ParsesTouchesAndKeysInFrameOrder) {
    // The six lines give four events: the comment line and the bare CR LF line yield none, and a
    // trailing comment is cut off. The frames stand as 30, 12, 12, 40 and come out as 12, 12, 30,
    // 40.
    auto result = parseInputScript(
        "# a jump, then the back key\n"
        "30 ended 100 400 1\n"
        "12 began 100 400 1   # jump half\n"
        "\r\n"
        "12 began 880.5 400 2\n"
        "40 key back\n",
        "t.txt");
    ASSERT_TRUE(result.events) << result.error;
    const auto& e = *result.events;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].frame, 12);
    EXPECT_EQ(e[0].touchId, 1);
    EXPECT_EQ(e[1].x, 880.5f);  // same frame keeps file order
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Ended);
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::BackKey);
    EXPECT_EQ(e[3].frame, 40);
}

TEST(InputScript, NamesTheLineOfABadEvent) {
    // Each line breaks one rule: a frame that is no number or is negative, an unknown kind or key
    // word, a field missing or left over, a coordinate that is not finite.
    const char* bad[] = {"x began 1 2 3", "-1 began 1 2 3",  "5 tap 1 2 3",    "5 began 1 2",
                         "5 key front",   "5 began 1 2 3 4", "5 began nan 2 3",
                         // frames whose lead or offset would overflow the frame counters
                         "1000000001 began 1 2 3", "9223372036854775807 ended 1 2 3",
                         "9223372036854775800 key back", "99999999999999999999 began 1 2 3"};
    for (const char* line : bad) {
        // A valid event stands first, so the expected "bad.txt:2: " shows that lines are counted
        // from 1 and that one bad line rejects the whole script.
        auto result = parseInputScript(std::string("0 began 1 1 1\n") + line + "\n", "bad.txt");
        EXPECT_FALSE(result.events) << line;
        EXPECT_EQ(result.error.rfind("bad.txt:2: ", 0), 0u) << result.error;
    }
}

TEST(InputScript, FormatReadsBack) {
    std::vector<ScriptEvent> events = {{3, ScriptEvent::Kind::Began, 100, 400, 7},
                                       {9, ScriptEvent::Kind::Ended, 100, 400, 7},
                                       {11, ScriptEvent::Kind::BackKey, 0, 0, 0}};
    auto again = parseInputScript(formatInputScript(events), "round-trip");
    ASSERT_TRUE(again.events) << again.error;
    ASSERT_EQ(again.events->size(), events.size());
    // Positions are left out here; FormatKeepsFractionalPlacesExactly compares them.
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((*again.events)[i].frame, events[i].frame);
        EXPECT_EQ((*again.events)[i].kind, events[i].kind);
        EXPECT_EQ((*again.events)[i].touchId, events[i].touchId);
    }
}

TEST(InputScript, KeysGoDownAndUpByTheirNames) {
    // A key name may hold a space, so it has to be read as the rest of the line: "Left Shift" is
    // one name, not a name and a surplus field.
    auto result = parseInputScript("5 key down Space\n9 key up Space\n12 key down Left Shift\n", "k.txt");
    ASSERT_TRUE(result.events) << result.error;
    const auto& e = *result.events;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::KeyDown);
    EXPECT_EQ(e[0].keyCode, *engine::KeyBindings::keyCodeFromName("Space"));
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::KeyUp);
    EXPECT_EQ(e[2].keyCode, *engine::KeyBindings::keyCodeFromName("Left Shift"));
    auto again = parseInputScript(formatInputScript(e), "round-trip");
    ASSERT_TRUE(again.events) << again.error;
    EXPECT_EQ((*again.events)[2].keyCode, e[2].keyCode);

    // "Spacebar" begins with a valid name, so matching by prefix would wrongly accept it.
    auto bad = parseInputScript("5 key down Spacebar\n", "k.txt");
    EXPECT_FALSE(bad.events);
    EXPECT_NE(bad.error.find("k.txt:1: 'Spacebar'"), std::string::npos) << bad.error;
}

TEST(InputScript, MissingFileIsNamed) {
    auto result = loadInputScript("/nonexistent/script.txt");
    EXPECT_FALSE(result.events);
    EXPECT_NE(result.error.find("/nonexistent/script.txt"), std::string::npos);
}

// Every float a touch can have is written so that it reads back exactly.
TEST(InputScript, FormatKeepsFractionalPlacesExactly) {
    // These values expose rounding: 959.99994f is the float just below 960, and six significant
    // digits would turn it into 960 and 123.456789f into 123.457.
    const std::vector<ScriptEvent> events = {{0, ScriptEvent::Kind::Began, 123.456789f, 0.1f, 1},
                                             {1, ScriptEvent::Kind::Moved, 1e-7f, 959.99994f, 1}};
    auto again = parseInputScript(formatInputScript(events), "round-trip");
    ASSERT_TRUE(again.events) << again.error;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ((*again.events)[i].x, events[i].x);
        EXPECT_EQ((*again.events)[i].y, events[i].y);
    }
    EXPECT_EQ(formatInputScript({{5, ScriptEvent::Kind::Ended, 240, 320, 2}}), "5 ended 240 320 2\n");
}

// Only a regular file within the limit is read: a folder is no empty script, /dev/zero and a FIFO
// never block or exhaust the memory.
TEST(InputScript, OnlyABoundedRegularFileIsRead) {
    TempFolder folder;
    const std::string fifo = (folder.path() / "fifo").string();
    // Nothing opens the other end, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (folder.path() / "large.script").string();
    // One byte over the limit, and all of it a comment: without the size check this would parse as
    // a valid empty script. The temporary stream closes at the end of the statement, so the file
    // is complete before it is loaded.
    std::ofstream(large) << std::string(engine::kScriptFileLimit + 1, '#');
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.path().string(), "folder"},
        {"/dev/zero", "device"},
        {fifo, "FIFO"},
        {large, "limit of 16 MiB"},
        {(folder.path() / "none").string(), "no such file"},
    };
    for (const auto& c : cases) {
        auto result = loadInputScript(c.path);
        EXPECT_FALSE(result.events) << c.path;
        EXPECT_EQ(result.error.rfind(c.path + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // The message has to fit on one line, without even a trailing newline.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

}  // namespace
