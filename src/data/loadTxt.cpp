#include "data/loadTxt.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/WorldUnits.h"
#include "data/objBox.h"
#include "data/splite.h"

namespace {

constexpr const char* kStageFolder = "txt/";
constexpr int kSpacerCode = -1;  // widens its piece, makes no record

// Field positions within a record.
constexpr std::size_t kFieldCode = 0;
constexpr std::size_t kFieldX = 1;
constexpr std::size_t kFieldY = 2;
constexpr std::size_t kFieldWidth = 3;
constexpr std::size_t kFieldHeight = 4;
constexpr std::size_t kFieldParam = 5;
constexpr std::size_t kFieldParam2 = 6;
constexpr std::size_t kPlainFieldCount = 5;  // code and the four numbers

// Field 5 (param) is read always by these codes, never by these, and by every other code only when
// the record has it; field 6 (param2) only by the tiled box of code 45.
constexpr int kCodesAlwaysReadingParam[] = {34, 35, 36, 40, 41, 42, 43, 44, 45};
constexpr int kCodesNeverReadingParam[] = {11, 13, 14, 15, 18, 21, 22,  25,
                                           27, 28, 29, 31, 32, 37, 222, kSpacerCode};
constexpr int kCodeReadingParam2 = 45;

// Codes that make a solid (type 1) or a hazard (type 2) of kind = code; every other code is a type
// of its own with kind -1.
constexpr int kSolidCodes[] = {11, 14, 15, 21, 22, 25, 28, 29, 32, 34, 35, 36, 37, 45};
constexpr int kHazardCodes[] = {13, 18, 27, 222};
constexpr int kTypeSolid = 1;
constexpr int kTypeHazard = 2;

bool isListed(std::span<const int> codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

enum class ParamRead { Never, IfPresent, Always };

struct FieldRule {
    ParamRead param = ParamRead::IfPresent;
    bool readsParam2 = false;

    std::size_t fieldsNeeded() const {
        if (readsParam2) return kFieldParam2 + 1;
        return param == ParamRead::Always ? kFieldParam + 1 : kPlainFieldCount;
    }
};

FieldRule fieldRuleFor(int code) {
    if (isListed(kCodesAlwaysReadingParam, code)) return {ParamRead::Always, code == kCodeReadingParam2};
    if (isListed(kCodesNeverReadingParam, code)) return {ParamRead::Never, false};
    return {ParamRead::IfPresent, false};
}

struct TypeAndKind {
    int type;
    int kind;
};

TypeAndKind typeAndKindFor(int code) {
    if (isListed(kSolidCodes, code)) return {kTypeSolid, code};
    if (isListed(kHazardCodes, code)) return {kTypeHazard, code};
    return {code, -1};
}

// A number read from a field: missing fields read as 0; `fits` is false for a number the run
// cannot use.
template <class T>
struct Parsed {
    T value = 0;
    bool fits = true;
};

// Leading blanks, optional sign, digits; anything else ends the number; no digits gives 0.
Parsed<int> parseInteger(std::string_view field) {
    const std::string text(field);
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return {0, false};
    return {static_cast<int>(value), true};
}

// A decimal number in the manner of strtod, in world units: (v + v) / 10 in single precision.
Parsed<float> parseWorldUnits(std::string_view field) {
    const std::string text(field);
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > loadTxt::kMaxFileValue) return {0, false};
    const float fileUnits = static_cast<float>(value);
    return {(fileUnits + fileUnits) / kPixelsPerWorldUnit, true};
}

// Reads a field that may be missing: a record never reads beyond the fields it has.
template <class T, class Parse>
Parsed<T> parseField(const std::vector<SplitePiece>& fields, std::size_t index, Parse parse) {
    if (index >= fields.size()) return {};
    return parse(fields[index].text);
}

// A "\r" of a Windows line end would otherwise make a blank line a record of one field.
std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string formatStagePath(int stageNumber) {
    char path[64];
    std::snprintf(path, sizeof path, "%sstg%d.txt", kStageFolder, stageNumber);
    return path;
}

}  // namespace

std::string loadTxt::Report::describe() const {
    if (!fileRead) return error;
    if (malformedRecords == 0) return "";
    std::string text = file + ": " + std::to_string(malformedRecords) + " malformed record" +
                       (malformedRecords == 1 ? "" : "s") + " on line";
    if (malformedLines.size() > 1) text += 's';
    for (std::size_t i = 0; i < malformedLines.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(malformedLines[i]);
    }
    return text;
}

loadTxt::loadTxt(int stageNumber, bool mainFolder)
    : filePath_(formatStagePath(stageNumber)), records_(engine::Array::create()) {
    assert(mainFolder && "the game has only the main stage folder");
    (void)mainFolder;
    report_.file = filePath_;
}

loadTxt::loadTxt(std::string name) : filePath_(std::move(name)), records_(engine::Array::create()) {
    report_.file = filePath_;
}

loadTxt::~loadTxt() {
    records_->removeAllObjects();
}

loadTxt::Report loadTxt::loadingBytes(std::span<const unsigned char> bytes) {
    startLoad();
    const auto zero = std::find(bytes.begin(), bytes.end(), 0);
    if (zero != bytes.end()) {
        const auto at = zero - bytes.begin();
        report_.error =
            filePath_ + ": holds a zero byte at offset " + std::to_string(at) + " (not a stage text file)";
        return report_;
    }
    report_.fileRead = true;

    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int lineNumber = 1;
    std::size_t counted = 0;  // newlines before this offset are in lineNumber
    for (const SplitePiece& line : splitePieces(text, "\n")) {
        lineNumber += static_cast<int>(std::count(text.begin() + counted, text.begin() + line.offset, '\n'));
        counted = line.offset;
        parseLine(withoutCarriageReturn(line.text), lineNumber);
        if (records_->count() > static_cast<std::size_t>(kMaxStageRecords)) {
            refuse("more than " + std::to_string(kMaxStageRecords) + " records by line " +
                   std::to_string(lineNumber) + " (more than a stage may hold)");
            return report_;
        }
    }
    sortRecordsByDrawX();
    refuseCrowdedScreens();
    return report_;
}

void loadTxt::parseLine(std::string_view line, int lineNumber) {
    float rightEdge = 0;
    int param = 0;
    int param2 = 0;
    for (const SplitePiece& record : splitePieces(line, ";")) {
        const std::vector<SplitePiece> fields = splitePieces(record.text, ",");
        const Parsed<int> code = parseField<int>(fields, kFieldCode, parseInteger);
        const FieldRule rule = fieldRuleFor(code.value);
        const Parsed<float> x = parseField<float>(fields, kFieldX, parseWorldUnits);
        const Parsed<float> y = parseField<float>(fields, kFieldY, parseWorldUnits);
        const Parsed<float> width = parseField<float>(fields, kFieldWidth, parseWorldUnits);
        const Parsed<float> height = parseField<float>(fields, kFieldHeight, parseWorldUnits);
        // A parameter the record does not read (or lacks) keeps the line's current value.
        Parsed<int> readParam{param, true};
        Parsed<int> readParam2{param2, true};
        if (rule.param != ParamRead::Never && fields.size() > kFieldParam) {
            readParam = parseInteger(fields[kFieldParam].text);
        }
        if (rule.readsParam2 && fields.size() > kFieldParam2) {
            readParam2 = parseInteger(fields[kFieldParam2].text);
        }

        const bool fits =
            code.fits && x.fits && y.fits && width.fits && height.fits && readParam.fits && readParam2.fits;
        if (!fits || fields.size() < rule.fieldsNeeded()) markMalformed(lineNumber);
        if (!fits) continue;
        param = readParam.value;
        param2 = readParam2.value;

        const float halfWidth = width.value * 0.5f;
        if (code.value != kSpacerCode) {
            const TypeAndKind typeAndKind = typeAndKindFor(code.value);
            const engine::RefPtr<objBox> box = engine::makeRef<objBox>();
            box->type = typeAndKind.type;
            box->kind = typeAndKind.kind;
            box->x = pieceOffset_ + x.value;
            box->y = y.value;
            box->width = width.value;
            box->height = height.value;
            box->drawX = (x.value + pieceOffset_) - halfWidth;
            box->param = param;
            box->param2 = param2;
            records_->addObject(box.get());
        }
        rightEdge = std::fmax(rightEdge, x.value + halfWidth);
    }
    pieceOffset_ += rightEdge;
}

void loadTxt::startLoad() {
    records_->removeAllObjects();
    pieceOffset_ = kPieceOffsetStart;
    report_ = Report{};
    report_.file = filePath_;
}

// A sweep over the records' spans widened by a screen to the left: where most of them meet is where
// most records meet one screen width.
void loadTxt::refuseCrowdedScreens() {
    struct Edge {
        float x;
        int change;  // +1 where a widened span begins, -1 where it ends
    };
    std::vector<Edge> edges;
    edges.reserve(records_->count() * 2);
    for (const engine::Ref* item : *records_) {
        const auto* box = static_cast<const objBox*>(item);
        edges.push_back({box->drawX - kScreenWidth, +1});
        edges.push_back({box->drawX + box->width, -1});
    }
    // At one x, spans that begin are counted before those that end: touching spans meet.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.x < b.x || (a.x == b.x && a.change > b.change); });
    int meeting = 0;
    for (const Edge& edge : edges) {
        meeting += edge.change;
        if (meeting <= kMaxRecordsPerScreen) continue;
        // The window ends at the left edge of the record that made it one too many.
        char end[48];
        std::snprintf(end, sizeof end, "%.0f",
                      static_cast<double>(edge.x + kScreenWidth) * kPixelsPerWorldUnit);
        refuse("more than " + std::to_string(kMaxRecordsPerScreen) +
               " records meet one screen width ending at x = " + end +
               " px (more than a stage may crowd there)");
        return;
    }
}

void loadTxt::refuse(std::string reason) {
    records_->removeAllObjects();
    report_.fileRead = false;
    report_.error = filePath_ + ": " + reason;
}

void loadTxt::markMalformed(int lineNumber) {
    ++report_.malformedRecords;
    if (report_.malformedLines.empty() || report_.malformedLines.back() != lineNumber) {
        report_.malformedLines.push_back(lineNumber);
    }
}

void loadTxt::sortRecordsByDrawX() {
    records_->sort([](const engine::Ref* a, const engine::Ref* b) {
        return static_cast<const objBox*>(a)->drawX < static_cast<const objBox*>(b)->drawX;
    });
}
