/*
 * Turns a shared stage into link or file text and back. Writing packs the fields behind a version
 * byte, deflates the result and encodes it as base64url; reading undoes those steps in reverse and
 * stops at the first failure with its reason. The checks go from cheap to costly: the data's
 * length, the decoding, the bounded inflating, the version, the fields, the two plain texts, and
 * last the loader's verdict on the stage text. Writer and reader must keep the same field order,
 * since nothing in the container names its fields.
 */
#include "data/SharedStage.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "data/Base64Url.h"
#include "data/StageSource.h"

namespace {

constexpr std::string_view kFragmentKey = "#stage=";
constexpr std::string_view kFileKey = "stage=";
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kInflateStep = 16 * 1024;

using Bytes = std::vector<unsigned char>;

SharedStageRead refused(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

Bytes deflated(const Bytes& bytes) {
    // The buffer starts at zlib's worst case, which can exceed the input; compress2 then puts the
    // real length in `size`, and the resize below cuts the rest off.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Inflates at most SharedStage::kMaxInflatedSize bytes: a small link that would inflate to much more
// is refused before it is inflated whole.
std::optional<Bytes> inflated(const Bytes& compressed, std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "damaged: the decompressor cannot start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    Bytes out;
    int status = Z_OK;
    while (status == Z_OK) {
        if (out.size() >= SharedStage::kMaxInflatedSize) break;
        // Each round grows the output by one step, or by less near the limit, so a huge result
        // costs no more memory than the limit allows.
        const std::size_t done = out.size();
        const std::size_t step = std::min(kInflateStep, SharedStage::kMaxInflatedSize - done);
        out.resize(done + step);
        // Set anew in each round, because the resize may have moved the buffer.
        stream.next_out = out.data() + done;
        stream.avail_out = static_cast<uInt>(step);
        status = inflate(&stream, Z_NO_FLUSH);
        // `avail_out` is what inflate left unused, so the size again counts written bytes alone,
        // and the next round continues right behind them.
        out.resize(done + step - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    const bool ended = status == Z_STREAM_END;
    const bool trailing = ended && stream.avail_in > 0;
    inflateEnd(&stream);
    if (ended && !trailing) return out;
    if (trailing) {
        error = "damaged: bytes after the end of its compressed data";
    } else if (status == Z_OK && out.size() >= SharedStage::kMaxInflatedSize) {
        error =
            "oversized: it inflates to more than " + std::to_string(SharedStage::kMaxInflatedSize) + " bytes";
    } else if (status == Z_OK || status == Z_BUF_ERROR) {
        // Z_BUF_ERROR means inflate could make no progress: the input ran out before the end of
        // the stream.
        error = "truncated: its compressed data ends early";
    } else {
        error =
            "damaged: its compressed data is broken (" + std::string(stream.msg ? stream.msg : "zlib") + ")";
    }
    return std::nullopt;
}

void appendField(Bytes& out, std::string_view field) {
    const auto length = static_cast<std::uint32_t>(field.size());
    // Lowest byte first, whatever the machine's own byte order: a length of 300 (0x012C) is
    // written as 2C 01 00 00.
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        out.push_back(static_cast<unsigned char>(length >> (8 * i)));
    out.insert(out.end(), field.begin(), field.end());
}

// Reads the container's fields in order; each read names the field in its refusal.
class FieldReader {
public:
    explicit FieldReader(const Bytes& bytes) : bytes_(bytes) {}

    std::optional<std::string> next(const char* name, std::string& error) {
        // `at_` stays within the size, so the subtraction cannot wrap. The length is compared with
        // what is left in the same way below, where adding a huge length from the data to `at_`
        // could overflow a 32-bit size.
        if (bytes_.size() - at_ < kLengthBytes) {
            error = std::string("truncated: it ends before its ") + name;
            return std::nullopt;
        }
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < kLengthBytes; ++i) length |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += kLengthBytes;
        if (bytes_.size() - at_ < length) {
            error = std::string("truncated: it ends within its ") + name;
            return std::nullopt;
        }
        std::string field(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return field;
    }
    // Does not look for the end: the caller must know that `count` bytes are left, or the
    // subtractions in next() would wrap.
    void skip(std::size_t count) { at_ += count; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    // A reference, so the container must outlive the reader.
    const Bytes& bytes_;
    std::size_t at_ = 0;
};

// The data after "stage=" (or the whole text when it is the data alone); empty when there is none.
std::optional<std::string_view> linkData(std::string_view text) {
    // sharedFileText() ends its text with a newline, and pasted text often ends in blanks;
    // base64url has no such characters.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const std::size_t fragment = text.find(kFragmentKey);
    if (fragment != std::string_view::npos) return text.substr(fragment + kFragmentKey.size());
    if (text.substr(0, kFileKey.size()) == kFileKey) return text.substr(kFileKey.size());
    return std::nullopt;
}

// The length in code points of valid UTF-8 without control characters; none when it is not.
std::optional<std::size_t> plainCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = lead;
        // Lead bytes 80 to C1 fall through to the refusal below: they are continuation bytes, or
        // could only begin an overlong form.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            point = lead & 0x07;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // Ensures that the continuation bytes read below lie inside the text; a character cut off
        // at the end is refused.
        if (i + extra >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29
            // gives 0xE9, "é".
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs 0, 1, 2 or 3 extra bytes. A smaller one is an
        // overlong form, as E0 80 80 is for 0; surrogates, such as ED A0 80 for 0xD800, are no
        // characters either.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        // Both control ranges, which include tab and newline, and the Unicode line and paragraph
        // separators, so an accepted text stays on one line.
        if (point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0x2028 || point == 0x2029)
            return std::nullopt;
        i += extra + 1;
    }
    return count;
}

}  // namespace

std::string plainTextProblem(std::string_view text, std::size_t maxLength) {
    const std::optional<std::size_t> length = plainCodePoints(text);
    if (!length) return "not plain text (broken UTF-8 or a control character)";
    if (*length > maxLength)
        return std::to_string(*length) + " characters, more than " + std::to_string(maxLength);
    return {};
}

std::string shortenedText(std::string_view text, std::size_t maxLength) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are passed over, so the cut falls at the start of a character and
        // cannot split one. With "abcd" and 3, the count is 3 at "d" and the result is "abc…"; a
        // text of exactly `maxLength` characters comes back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == maxLength) return std::string(text.substr(0, i)) + "\u2026";
        ++count;
    }
    return std::string(text);
}

std::string encodeSharedData(const SharedStage& stage) {
    // The braces make a single byte holding the version; parentheses would make that many zero
    // bytes.
    Bytes container{SharedStage::kFormatVersion};
    appendField(container, stage.title);
    appendField(container, stage.author);
    appendField(container, std::string_view(reinterpret_cast<const char*>(stage.stageText.data()),
                                            stage.stageText.size()));
    appendField(container, stage.solutionText);
    return base64Url(deflated(container));
}

std::string sharedLink(const std::string& pageAddress, const SharedStage& stage) {
    return pageAddress + std::string(kFragmentKey) + encodeSharedData(stage);
}

std::string sharedFileText(const SharedStage& stage) {
    return std::string(kFileKey) + encodeSharedData(stage) + "\n";
}

SharedStageRead decodeSharedStage(std::string_view linkOrFile) {
    const std::optional<std::string_view> data = linkData(linkOrFile);
    if (!data) return refused("not a share link: it holds no \"#stage=\"");
    // Checked before decoding, so the work done on an overlong text stays small.
    if (data->size() > SharedStage::kMaxDataLength) {
        return refused("oversized: its data is " + std::to_string(data->size()) + " characters, more than " +
                       std::to_string(SharedStage::kMaxDataLength));
    }
    if (data->empty()) return refused("truncated: it holds no data after \"stage=\"");
    std::string error;
    const std::optional<Bytes> compressed = fromBase64Url(*data);
    if (!compressed) {
        // Four base64 characters carry three bytes. A remainder of one, as in 5 characters, holds
        // just 6 bits and cannot finish a byte, so the text must have lost its end.
        return refused(data->size() % 4 == 1 ? "truncated: the link's data ends within a byte"
                                             : "not a share link: its data is not base64url");
    }
    const std::optional<Bytes> container = inflated(*compressed, error);
    if (!container) return refused(error);
    if (container->empty()) return refused("truncated: it holds no share format version");
    // Compared before any field is read, as another version may lay out its fields differently.
    if (container->front() != SharedStage::kFormatVersion) {
        return refused("another version: share format " + std::to_string(container->front()) +
                       ", this game reads format " + std::to_string(SharedStage::kFormatVersion));
    }
    FieldReader fields(*container);
    fields.skip(1);
    SharedStage stage;
    std::optional<std::string> title = fields.next("title", error);
    // Each field is read only if the one before it was, so `error` keeps the first failure and the
    // last optional stands for all four.
    std::optional<std::string> author = title ? fields.next("author", error) : std::nullopt;
    std::optional<std::string> text = author ? fields.next("stage text", error) : std::nullopt;
    std::optional<std::string> solution = text ? fields.next("solution", error) : std::nullopt;
    if (!solution) return refused(error);
    if (!fields.atEnd()) return refused("damaged: bytes after its last field");
    if (std::string problem = plainTextProblem(*title, SharedStage::kMaxTitleLength); !problem.empty())
        return refused("bad title: " + problem);
    if (std::string problem = plainTextProblem(*author, SharedStage::kMaxAuthorLength); !problem.empty())
        return refused("bad author: " + problem);
    stage.title = std::move(*title);
    stage.author = std::move(*author);
    stage.stageText.assign(text->begin(), text->end());
    stage.solutionText = std::move(*solution);
    GivenStage given;
    // The loader judges the same bytes that are handed back; the title is there to name the stage
    // in its report.
    given.text = stage.stageText;
    given.title = stage.title;
    if (std::string problem = givenStageProblem(given); !problem.empty())
        return refused("bad stage text: " + problem);
    return {std::move(stage), {}};
}
