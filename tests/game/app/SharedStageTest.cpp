/*
 * Follows a shared stage through its whole path: a stage text and its solution are packed, written
 * as a link or a file text, read back, and then proven by replay. Reading and proving are separate
 * steps, so a link can open well and its stage still fail the proof. For links the packing
 * functions would not make, the helpers build the same layout by hand: a container of fields,
 * compressed with zlib, in base64url after "#stage=". That lets a test spoil one layer while the
 * layers around it stay valid.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SharedStageRead.h"
#include "data/Base64Url.h"
#include "data/SharedStage.h"
#include "replay/StageAssets.h"
#include "replay/StageProof.h"
#include "support/HeadlessEngine.h"

namespace {

using Bytes = std::vector<unsigned char>;
// The text " stage 20 " searched for in the broken link test must agree with this number; if it is
// not found, replace() throws.
constexpr int kLongestStage = 20;
constexpr std::size_t kLinkGoal = 2000;

// Throws instead of asserting because it returns a value; a missing asset then fails the calling
// test with the reader's reason.
Bytes stageText(int stage) {
    stage_assets::StageBytes bytes = stage_assets::readStage(support::HeadlessEngine::assetRoot(), stage);
    if (!bytes.bytes) throw std::runtime_error(bytes.error);
    return *bytes.bytes;
}

SolutionFile solutionOf(int stage) {
    const std::filesystem::path assets = support::HeadlessEngine::assetRoot();
    stage_assets::CheckedSolution checked =
        stage_assets::loadChecked(assets, stage, stage_assets::solutionPath(assets, stage).string());
    if (!checked.solution) throw std::runtime_error(checked.error);
    return *checked.solution;
}

// The Korean title and the mixed author name take multi-byte UTF-8 through every round trip that
// uses this stage.
SharedStage stage20() {
    return makeSharedStage(stageText(kLongestStage), solutionOf(kLongestStage), "길고 긴 길", "Kim 민지");
}

// The container with its fields as given, for links the game would never make.
Bytes container(unsigned char version, const std::vector<std::string>& fields) {
    // The layout is one version byte, then for each field a four-byte length and the field's
    // bytes.
    Bytes bytes{version};
    for (const std::string& field : fields) {
        const auto length = static_cast<std::uint32_t>(field.size());
        // Lowest byte first: a length of 300, or 0x012C, is written as 2C 01 00 00. The length
        // counts bytes, not characters.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(length >> (8 * i)));
        bytes.insert(bytes.end(), field.begin(), field.end());
    }
    return bytes;
}

Bytes compressed(const Bytes& bytes) {
    // compressBound gives the worst case, so the buffer is large enough for any input. compress2
    // takes size as the capacity and overwrites it with the length used, which the resize then
    // trims to.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::string linkOf(const Bytes& containerBytes) {
    return "https://example.org/play/#stage=" + base64Url(compressed(containerBytes));
}

// The order is part of the format, and withField relies on it: 0 is the title, 1 the author, 2 the
// stage text and 3 the solution.
std::vector<std::string> fieldsOf(const SharedStage& stage) {
    return {stage.title, stage.author, std::string(stage.stageText.begin(), stage.stageText.end()),
            stage.solutionText};
}

TEST(SharedStageTest, ALinkAndAFileGiveBackWhatWasShared) {
    const SharedStage shared = stage20();
    for (const std::string& text :
         {sharedLink("https://example.org/play/", shared), sharedLink("", shared), sharedFileText(shared)}) {
        const SharedStageOpening opening = readSharedStage(text);
        ASSERT_TRUE(opening.opened) << opening.error;
        EXPECT_EQ(opening.opened->stage.text, shared.stageText);
        EXPECT_EQ(opening.opened->stage.title, shared.title);
        EXPECT_EQ(opening.opened->stage.author, shared.author);
        EXPECT_EQ(opening.opened->stage.playsAs, kLongestStage);
        EXPECT_EQ(formatSolution(opening.opened->solution), shared.solutionText);
        // Encoding the original again must give the data kept with the opened stage, so sharing it
        // onwards passes on the same content.
        EXPECT_EQ(opening.opened->stage.shareData, encodeSharedData(shared));
    }
}

TEST(SharedStageTest, TheLongestStageWithItsSolutionFitsTheLinkGoal) {
    const std::string link = sharedLink("", stage20());
    EXPECT_LE(link.size(), kLinkGoal);
}

TEST(SharedStageTest, TheSolutionsCommentsStayHome) {
    SolutionFile solution = solutionOf(kLongestStage);
    // A comment can hold a path from the author's own machine, which must not travel with the
    // link.
    solution.comments = {"recorded in /home/kim/stages/mine.txt"};
    const SharedStage shared = makeSharedStage(stageText(kLongestStage), solution, "", "");
    EXPECT_EQ(shared.solutionText.find("/home/kim"), std::string::npos);
}

TEST(SharedStageTest, ABrokenLinkIsRefusedWithItsReason) {
    const SharedStage shared = stage20();
    const std::string good = sharedLink("https://example.org/play/", shared);
    std::vector<std::string> fields = fieldsOf(shared);
    std::string tampered = good;
    // The replacement is another base64url character, so the link keeps its length and alphabet
    // and the change has to be caught further in.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    // One byte over the inflated limit, but all spaces, so it compresses to a short link that
    // passes the length check made before inflating.
    const std::string bomb(SharedStage::kMaxInflatedSize + 1, ' ');
    // Changes a copy, so each row differs from the good container in one field only.
    auto withField = [&fields](std::size_t index, std::string value) {
        std::vector<std::string> changed = fields;
        changed[index] = std::move(value);
        return changed;
    };
    const Bytes whole = container(1, fields);
    std::string otherStageSolution = shared.solutionText;
    // Both texts have ten characters, and the rest of the solution stays as it was, so the stage
    // number is the only thing to refuse.
    otherStageSolution.replace(otherStageSolution.find(" stage 20 "), 10, " stage 25 ");
    struct Case {
        const char* name;
        std::string link;
        std::string reasonStart;
    };
    // For "cut within a byte", the 32 characters before the data are a multiple of four, so the
    // link's remainder is the data's. Remainders 0, 2 and 3 drop 3, 5 and 6 characters and
    // remainder 1 drops 4, always leaving one character over, whose six bits cannot fill a byte.
    // The stage text ending in \0 gives its length of 10 explicitly, or the string would stop
    // before the NUL.
    const Case cases[] = {
        {"no fragment", "https://example.org/play/", "not a share link: "},
        {"a character outside base64url",
         good.substr(0, good.size() - 8) + "!!!!" + good.substr(good.size() - 4), "not a share link: "},
        {"cut short", good.substr(0, good.size() - 40), "truncated: "},
        {"cut within a byte", good.substr(0, good.size() - (good.size() % 4 == 1 ? 4 : good.size() % 4 + 3)),
         "truncated: "},
        {"one character changed", tampered, "damaged: "},
        {"no data", "https://example.org/play/#stage=", "truncated: "},
        {"too long before inflating", "#stage=" + std::string(SharedStage::kMaxDataLength + 1, 'A'),
         "oversized: "},
        {"a small link inflating too far", linkOf(container(1, {bomb, "", "", ""})), "oversized: "},
        {"another version", linkOf(container(2, fields)), "another version: share format 2"},
        {"fields missing", linkOf(container(1, {fields[0], fields[1]})),
         "truncated: it ends before its stage text"},
        {"a field longer than the rest", linkOf(Bytes(whole.begin(), whole.end() - 9)),
         "truncated: it ends within its solution"},
        {"the same container, well made (nothing refused)", linkOf(whole), ""},
        {"a title with a line break", linkOf(container(1, withField(0, "two\nlines"))), "bad title: "},
        {"a title too long", linkOf(container(1, withField(0, std::string(49, 'x')))),
         "bad title: 49 characters"},
        {"an author in broken UTF-8", linkOf(container(1, withField(1, "\xC3("))), "bad author: "},
        {"a stage text the loader refuses",
         linkOf(container(1, withField(2, std::string("1,0,0,4,4\0", 10)))), "bad stage text: "},
        {"a stage text the loader mends", linkOf(container(1, withField(2, "1,0,0,4,inf"))),
         "bad stage text: "},
        {"a solution that is none", linkOf(container(1, withField(3, "hello"))), "bad solution: "},
        {"a solution naming no stage of the game", linkOf(container(1, withField(3, otherStageSolution))),
         "bad solution: it names stage 25"},
    };
    for (const Case& c : cases) {
        const SharedStageOpening opening = readSharedStage(c.link);
        // The row without a reason must open. It shows that the hand-built container is one the
        // reader accepts, so the other rows fail for their own change.
        if (c.reasonStart.empty()) {
            EXPECT_TRUE(opening.opened) << c.name << ": " << opening.error;
            continue;
        }
        EXPECT_FALSE(opening.opened) << c.name;
        // rfind with position 0 looks only at the start, so this tests that the error begins with
        // the reason.
        EXPECT_EQ(opening.error.rfind(c.reasonStart, 0), 0u) << c.name << ": " << opening.error;
        EXPECT_EQ(opening.error.find('\n'), std::string::npos) << c.name;
    }
    Bytes trailing = container(1, fields);
    // Added before compression, so the zlib data is intact and only the end of the last field
    // reveals the extra byte.
    trailing.push_back('x');
    EXPECT_EQ(readSharedStage(linkOf(trailing)).error, "damaged: bytes after its last field");
}

TEST(SharedStageTest, AStageChangedAfterItsProofIsRefusedByTheProof) {
    SharedStage shared = stage20();
    shared.stageText.push_back('\n');  // still a stage the loader reads; no longer the one proven
    const SharedStageOpening opening = readSharedStage(sharedLink("", shared));
    // Reading does not compare the stage with the checksum in its solution, so the link still
    // opens; the proof does that below.
    ASSERT_TRUE(opening.opened) << opening.error;
    const StageProof proof = proveGivenStage(support::HeadlessEngine::assetRoot(), opening.opened->stage,
                                             opening.opened->solution);
    EXPECT_FALSE(proof.proven());
    EXPECT_EQ(proof.describe().rfind("checksum mismatch: ", 0), 0u) << proof.describe();
}

TEST(SharedStageTest, ASolutionThatDoesNotClearIsRefusedWithTheReplaysOutcome) {
    SolutionFile shortened = solutionOf(kLongestStage);
    // Only the events are cut. The header and its checksum still fit the stage, so the proof gets
    // as far as the replay.
    shortened.events.resize(shortened.events.size() / 2);
    const SharedStageOpening opening =
        readSharedStage(sharedLink("", makeSharedStage(stageText(kLongestStage), shortened, "", "")));
    ASSERT_TRUE(opening.opened) << opening.error;
    const StageProof proof = proveGivenStage(support::HeadlessEngine::assetRoot(), opening.opened->stage,
                                             opening.opened->solution);
    EXPECT_FALSE(proof.proven());
    EXPECT_EQ(proof.describe().rfind("its solution does not clear it: died at frame ", 0), 0u)
        << proof.describe();
}

TEST(SharedStageTest, PlainTextIsBoundedByCharactersNotBytes) {
    EXPECT_EQ(plainTextProblem(std::string(16, 'x'), 16), "");
    EXPECT_EQ(plainTextProblem("스테이지스테이지스테이지스테이지", 16), "");  // 48 bytes, 16 characters
    EXPECT_EQ(plainTextProblem("스테이지스테이지스테이지스테이지!", 16), "17 characters, more than 16");
    // Two control characters, then UTF-8 that breaks the encoding's rules: an encoded surrogate,
    // an overlong form, a lead byte beyond the Unicode range and a sequence cut short.
    for (const char* notPlain :
         {"tab\there", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80", "end\x7F", "\xE2\x80"})
        EXPECT_NE(plainTextProblem(notPlain, 16), "") << notPlain;
    // The limit counts the characters kept and the ellipsis comes on top, so a limit of 4 gives 5
    // characters here. Text within the limit gets none.
    EXPECT_EQ(shortenedText("abcdef", 4), "abcd\u2026");
    EXPECT_EQ(shortenedText("스테이지", 2), "스테\u2026");
    EXPECT_EQ(shortenedText("abc", 4), "abc");
}

}  // namespace
