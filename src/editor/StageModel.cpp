/*
 * Converts between the stage file's pieces, local and in file units, and records at absolute world
 * places. fromText() lets the loader judge the text and then splits it into pieces; toText()
 * writes them back. Absolute places are not stored: pieceOrigins() adds up the piece widths
 * whenever they are asked for, so a change of one piece's width would shift the pieces after it.
 * insert() and remove() are built around keeping those widths, and replace() is one after the
 * other.
 */
#include "editor/StageModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/WorldUnits.h"
#include "data/loadTxt.h"
#include "data/splite.h"
#include "engine/base/RefPtr.h"

namespace editor {

namespace {

// With 10 px to a world unit this is 5 file units, and one step of the grid below is 0.1 world
// units.
constexpr float kFileUnitsPerWorldUnit = kPixelsPerWorldUnit / 2;  // a file unit is 2 px
constexpr float kFileGrid = 0.5f;  // file units: the finest step the editor writes (1 px)
constexpr int kFinishLineCode = -2;
constexpr int kFinishBoxCode = 987;
// The new stage: a run-up, then the finish line with its box (file units, as the stages write them).
constexpr float kNewStageLength = 1000;
constexpr float kNewStageFinishX = 600;
constexpr float kFinishBoxY = 231;

// Lets a file with CRLF line ends be read; toText() writes a plain newline.
std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

float parseFileNumber(std::string_view field) {
    return static_cast<float>(std::strtod(std::string(field).c_str(), nullptr));
}

int parseInteger(std::string_view field) {
    return static_cast<int>(std::strtol(std::string(field).c_str(), nullptr, 10));
}

// Does no checking of its own, as fromText() calls it only for text the loader has accepted.
// "5,10,20,4,6,3" gives code 5, centre (10, 20), size 4 by 6 and the one parameter 3.
StageRecord parseRecord(std::string_view text) {
    const std::vector<SplitePiece> fields = splitePieces(text, ",");
    StageRecord record;
    float* numbers[] = {&record.x, &record.y, &record.width, &record.height};
    record.code = parseInteger(fields[0].text);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (i <= std::size(numbers)) {
            *numbers[i - 1] = parseFileNumber(fields[i].text);
        } else {
            record.params.push_back(parseInteger(fields[i].text));
        }
    }
    return record;
}

// The right edge of a record in its piece, in world units, computed as the loader does.
float localRightEdge(const StageRecord& record) {
    // At x 100 and width 40 this is 20 + 8 · 0.5 = 24. Another order of the arithmetic could round
    // differently and shift the pieces that follow.
    return worldFromFile(record.x) + worldFromFile(record.width) * 0.5f;
}

// Spacers count like other records. The edge starts at 0, so an empty piece, or one whose records
// end left of its start, has no width and never moves the next piece back.
float pieceRightEdge(const std::vector<StageRecord>& piece) {
    float edge = 0;
    for (const StageRecord& record : piece) edge = std::fmax(edge, localRightEdge(record));
    return edge;
}

PlacedRecord placedFrom(const StageRecord& record, float origin) {
    return {record.id,
            record.code,
            origin + worldFromFile(record.x),
            worldFromFile(record.y),
            worldFromFile(record.width),
            worldFromFile(record.height),
            record.params};
}

// Not an exact inverse of placedFrom(): the values are rounded to the file grid. Only insert()
// uses it, so records that are not edited keep their numbers.
StageRecord localFrom(const PlacedRecord& record, float origin, int id) {
    return {id,
            record.code,
            fileFromWorld(record.x - origin),
            fileFromWorld(record.y),
            fileFromWorld(record.width),
            fileFromWorld(record.height),
            record.params};
}

// A record that does not write its parameters takes those of the record before it in its line; before
// record `leaving` leaves, the records after it that read them write them, so that they keep them.
void writeInheritedParams(std::vector<StageRecord>& piece, std::size_t leaving) {
    int param = 0;
    int param2 = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        StageRecord& record = piece[i];
        const bool readsParam = loadTxt::readsParam(record.code);
        const bool readsParam2 = loadTxt::readsParam2(record.code);
        // The order of these steps matters. The first parameter is filled in before the second,
        // which can only be written as the field after it, and the carried values are updated
        // last, so that a record takes them from those before it. If a record with parameter 3
        // leaves and the next one reads but does not write it, that one now writes 3.
        if (i > leaving && readsParam && record.params.empty()) record.params.push_back(param);
        if (i > leaving && readsParam2 && record.params.size() == 1) record.params.push_back(param2);
        if (readsParam && !record.params.empty()) param = record.params[0];
        if (readsParam2 && record.params.size() > 1) param2 = record.params[1];
    }
}

// The file value whose world value is exactly `world`, or the largest one below it (so that a pin
// never widens its piece).
float fileValueReaching(float world) {
    // Rounding can leave this guess slightly too high or too low. The first loop steps down until
    // the world value no longer exceeds the wanted one, the second climbs to the last float that
    // still fits.
    float file = world * kFileUnitsPerWorldUnit;
    for (int step = 0; step < 8 && worldFromFile(file) > world; ++step)
        file = std::nextafter(file, -INFINITY);
    for (int step = 0; step < 8; ++step) {
        const float next = std::nextafter(file, INFINITY);
        if (worldFromFile(next) > world) break;
        file = next;
    }
    return file;
}

}  // namespace

float worldFromFile(float fileUnits) {
    // Doubling is exact, so only the division rounds; multiplying by 0.2 instead could give
    // another last bit.
    return (fileUnits + fileUnits) / kPixelsPerWorldUnit;
}

float fileFromWorld(float world) {
    // World 10.13 is 50.65 file units, or 101.3 grid steps; rounded to 101 steps it becomes 50.5,
    // which is world 10.1.
    return std::round(world * kFileUnitsPerWorldUnit / kFileGrid) * kFileGrid;
}

std::string shortestDecimal(float value) {
    char text[32];
    // Nine significant digits are enough for any finite float, so the loop ends with a text that
    // reads back exactly. 231 needs three digits, while 1000 already matches with one and is
    // written as "1e+03".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}

StageModel StageModel::newStage() {
    StageModel model;
    // The spacer centred at 500 with width 1000 ends the stage 200 world units after its start,
    // and the finish line stands at 120.
    model.pieces_.push_back({
        {model.nextId_++, kSpacerCode, kNewStageLength / 2, 0, kNewStageLength, 0, {}},
        {model.nextId_++, kFinishLineCode, kNewStageFinishX, 0, 0, 0, {}},
        {model.nextId_++, kFinishBoxCode, kNewStageFinishX, kFinishBoxY, 0, 0, {}},
    });
    return model;
}

// The records get new ids in their order. With a single piece insert() has no other choice, and
// the piece widens as they come.
StageModel StageModel::withRecords(const std::vector<PlacedRecord>& records) {
    StageModel model;
    model.pieces_.emplace_back();
    for (const PlacedRecord& record : records) model.add(record);
    return model;
}

std::optional<StageModel> StageModel::fromText(std::string_view text, const std::string& fileName,
                                               std::string& error) {
    // The loader is run only for its report; the records are then split from the same text, as the
    // pieces must be kept as written. The error is set only when nothing is returned.
    const engine::RefPtr<loadTxt> loader = engine::makeRef<loadTxt>(fileName);
    const loadTxt::Report report =
        loader->loadingBytes({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    if (!report.ok()) {
        error = report.describe();
        return std::nullopt;
    }
    StageModel model;
    for (const SplitePiece& line : splitePieces(text, "\n")) {
        Piece piece;
        for (const SplitePiece& record : splitePieces(withoutCarriageReturn(line.text), ";")) {
            piece.push_back(parseRecord(record.text));
            piece.back().id = model.nextId_++;
        }
        if (!piece.empty()) model.pieces_.push_back(std::move(piece));
    }
    return model;
}

// Ids are not written, so a stage read back numbers its records anew from 1.
std::string StageModel::toText() const {
    std::string text;
    for (const Piece& piece : pieces_) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const StageRecord& record = piece[i];
            if (i > 0) text += ';';
            text += std::to_string(record.code);
            for (float number : {record.x, record.y, record.width, record.height}) {
                text += ',' + shortestDecimal(number);
            }
            for (int param : record.params) text += ',' + std::to_string(param);
        }
        text += '\n';
    }
    return text;
}

// Holds one entry more than there are pieces. Widths of 200 and 50 after a start S give S, S + 200
// and S + 250, added one by one in single precision as the run does.
std::vector<float> StageModel::pieceOrigins() const {
    std::vector<float> origins{loadTxt::kPieceOffsetStart};
    for (const Piece& piece : pieces_) origins.push_back(origins.back() + pieceRightEdge(piece));
    return origins;
}

std::vector<PlacedRecord> StageModel::placedRecords() const {
    const std::vector<float> origins = pieceOrigins();
    std::vector<PlacedRecord> placed;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        for (const StageRecord& record : pieces_[p]) {
            // Spacers are left out, so find() does not know their ids and replace() refuses them.
            if (record.code != kSpacerCode) placed.push_back(placedFrom(record, origins[p]));
        }
    }
    return placed;
}

std::optional<PlacedRecord> StageModel::find(int id) const {
    for (const PlacedRecord& record : placedRecords()) {
        if (record.id == id) return record;
    }
    return std::nullopt;
}

int StageModel::recordCount() const {
    return static_cast<int>(placedRecords().size());
}

// An edge exactly on a boundary belongs to the earlier piece, which it does not widen. There must
// be at least one piece, or the fallback index would wrap around.
std::size_t StageModel::pieceHolding(float right, const std::vector<float>& origins) const {
    for (std::size_t p = 0; p + 1 < origins.size(); ++p) {
        if (right <= origins[p + 1]) return p;
    }
    return pieces_.size() - 1;
}

int StageModel::add(PlacedRecord record) {
    // The id inside the given record is ignored.
    const int id = nextId_++;
    insert(record, id);
    return id;
}

bool StageModel::replace(const PlacedRecord& record) {
    if (!find(record.id)) return false;
    // Removing comes first, so that the id is never held twice. If the record alone made its piece
    // that wide, remove() leaves a spacer, and the width is still there when insert() looks for a
    // place.
    remove(record.id);
    insert(record, record.id);
    return true;
}

// Into the piece holding its right edge; should the file's half-pixel grid push that edge past the
// piece's end, into the next piece (a record may reach left of its piece's start), so that no other
// record moves.
void StageModel::insert(const PlacedRecord& record, int id) {
    if (pieces_.empty()) pieces_.emplace_back();
    const std::vector<float> origins = pieceOrigins();
    for (std::size_t p = pieceHolding(record.right(), origins); p < pieces_.size(); ++p) {
        const StageRecord local = localFrom(record, origins[p], id);
        const bool last = p + 1 == pieces_.size();
        // Both edges are computed the same way, so they compare exactly. If a piece ends at 20.08
        // and a record without width is put there, the grid makes it 20.1, too far, and it goes
        // into the next piece at x 0. The last piece takes whatever is left and may widen, which
        // lengthens the stage.
        if (last || localRightEdge(local) <= pieceRightEdge(pieces_[p])) {
            // Added at the end of the line, where no record follows that could inherit its
            // parameters.
            pieces_[p].push_back(local);
            return;
        }
    }
}

bool StageModel::remove(int id) {
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        Piece& piece = pieces_[p];
        const auto found =
            std::find_if(piece.begin(), piece.end(), [id](const StageRecord& r) { return r.id == id; });
        if (found == piece.end() || found->code == kSpacerCode) continue;
        // Measured before anything changes, to tell below whether the piece has narrowed.
        const float end = pieceRightEdge(piece);
        // A copy, because the erase ends the life of the record and the spacer needs its x and
        // width.
        const StageRecord gone = *found;
        // Must come before the erase, while the leaving record's parameters can still be read. It
        // adds to the records only, not to the piece, so the iterator stays valid.
        writeInheritedParams(piece, static_cast<std::size_t>(found - piece.begin()));
        piece.erase(found);
        // A spacer of the same numbers reaches exactly as far as the record did.
        if (pieceRightEdge(piece) < end)
            piece.push_back({nextId_++, kSpacerCode, gone.x, 0, gone.width, 0, {}});
        return true;
    }
    return false;
}

float StageModel::length() const {
    return pieceOrigins().back();
}

void StageModel::setLength(float end) {
    if (pieces_.empty()) pieces_.emplace_back();
    // The entry before the last one is the start of the last piece.
    const float origin = pieceOrigins()[pieces_.size() - 1];
    Piece& last = pieces_.back();
    // Old spacers go first, otherwise they would count as records and the stage could never get
    // shorter.
    std::erase_if(last, [](const StageRecord& r) { return r.code == kSpacerCode; });
    const float recordsEnd = pieceRightEdge(last);
    const float wanted = std::max(end - origin, recordsEnd);
    // A spacer without width sits right at the wanted end; the half-unit grid would be too coarse
    // for it. With the piece starting at 200 and its records ending 120 further on, an end of 350
    // puts the spacer at 150 world units, file value 750, while an end of 300 is held at 320 and
    // needs none.
    if (wanted > recordsEnd) last.push_back({nextId_++, kSpacerCode, fileValueReaching(wanted), 0, 0, 0, {}});
}

// Compares what would be saved: ids make no difference, but the order of the records within a
// piece does.
bool StageModel::operator==(const StageModel& other) const {
    return toText() == other.toText();
}

}  // namespace editor
