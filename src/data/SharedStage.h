#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stage shared by its author: the stage file's text, the text of a solution that clears it (the
// solution file, whose header holds the stage's checksum), a title and the author's name.
//
// Shared as a link, "<page>#stage=<data>" (a fragment: nothing of it goes to a server), or as a
// .prstage file holding "stage=<data>". The data is the container below, zlib-compressed, in base64url
// without padding:
//
//   byte 0       the share format's version (kFormatVersion)
//   then four fields, each a 4-byte little-endian length and its bytes: title, author, stage text,
//   solution text; nothing after them.
//
// Nothing read from a link is trusted: its size is bounded before and after inflating, the title and
// the author are plain text of bounded length (no control characters, shown as they are, never as
// markup), the stage text must go through the loader's checks unmended. The solution is checked
// and replayed by those who open it.
struct SharedStage {
    std::vector<unsigned char> stageText;
    std::string solutionText;
    std::string title;
    std::string author;

    static constexpr unsigned char kFormatVersion = 1;
    static constexpr std::size_t kMaxTitleLength = 48;  // characters (UTF-8 code points)
    static constexpr std::size_t kMaxAuthorLength = 32;
    static constexpr std::size_t kMaxDataLength = 32768;         // characters of a link's data
    static constexpr std::size_t kMaxInflatedSize = 256 * 1024;  // bytes of the container
};

// What the link carries after "#stage=", and the whole .prstage file.
std::string encodeSharedData(const SharedStage& stage);
std::string sharedLink(const std::string& pageAddress, const SharedStage& stage);
std::string sharedFileText(const SharedStage& stage);

struct SharedStageRead {
    std::optional<SharedStage> stage;
    std::string error;  // one line naming why, when !stage: "truncated: …", "oversized: …", …
};

// From a link, a fragment ("#stage=…"), a .prstage file's text ("stage=…") or the data alone after
// "stage=". Every refusal names its reason first: "not a share link", "oversized", "truncated",
// "damaged", "another version", "bad title", "bad author", "bad stage text".
SharedStageRead decodeSharedStage(std::string_view linkOrFile);

// Why `text` is no plain text of at most `maxLength` characters (valid UTF-8, no control
// characters; it may be empty); empty when it is.
std::string plainTextProblem(std::string_view text, std::size_t maxLength);
// `text` cut to `maxLength` characters, with "…" in place of the rest (for showing a long link).
std::string shortenedText(std::string_view text, std::size_t maxLength);
