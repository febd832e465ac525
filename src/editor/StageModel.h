#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stage as the editor holds it: the stage file's pieces (its lines) with their records, in file
// units (2 px), x local to the piece. Keeping the pieces as the file has them is what lets a stage
// that was opened and saved untouched load back to exactly the same records: the run places each
// piece at the right edge of the one before, in single precision, and any other layout would move
// the records by a rounding error.
//
// The editor works in absolute world units (10 px, y downward), as the run does; the model converts.
// An edit never moves a record that was not edited: a record goes into the piece that holds its right
// edge, so no piece widens, and a piece that would narrow when a record leaves it keeps its width by a
// spacer (code -1, which only widens its piece).
namespace editor {

constexpr int kSpacerCode = -1;

// One record of a stage line: code,x,y,width,height[,param[,param2]].
struct StageRecord {
    int id = 0;  // unique within the model, stable through edits
    int code = 1;
    float x = 0;  // file units, the centre, local to the piece
    float y = 0;
    float width = 0;
    float height = 0;
    std::vector<int> params;  // the fields after the fifth, as the file writes them (at most two)
};

// A record where the run puts it: world units, the centre, absolute.
struct PlacedRecord {
    int id = 0;
    int code = 1;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::vector<int> params;

    float left() const { return x - width / 2; }
    float right() const { return x + width / 2; }
};

class StageModel {
public:
    // The empty stage: one screen of run-up and a finish a few seconds on.
    static StageModel newStage();
    // Reads a stage file's text. Text the loader would mend or refuse gives the loader's reason (the
    // editor keeps only stages it can write back as they were).
    static std::optional<StageModel> fromText(std::string_view text, const std::string& fileName,
                                              std::string& error);
    // One piece holding `records` (a stage made of another's records: the part played from a point).
    static StageModel withRecords(const std::vector<PlacedRecord>& records);
    // The stage file: one line a piece, records as code,x,y,width,height[,params].
    std::string toText() const;

    // Every record but the spacers, where the run puts them, in piece order.
    std::vector<PlacedRecord> placedRecords() const;
    std::optional<PlacedRecord> find(int id) const;
    int recordCount() const;

    // Adds a record at an absolute place; its id.
    int add(PlacedRecord record);
    // Moves, resizes or changes a record (its id kept); false for an unknown id.
    bool replace(const PlacedRecord& record);
    bool remove(int id);

    // World x where the run's stage ends: the right edge of the last piece.
    float length() const;
    // Widens or narrows the last piece to end at `end` (never short of its records).
    void setLength(float end);

    bool operator==(const StageModel& other) const;

private:
    using Piece = std::vector<StageRecord>;

    // World x of each piece's x = 0, and one more: the end of the last piece.
    std::vector<float> pieceOrigins() const;
    // The piece whose span holds world x `right` (the last one beyond the stage's end).
    std::size_t pieceHolding(float right, const std::vector<float>& origins) const;
    void insert(const PlacedRecord& record, int id);

    std::vector<Piece> pieces_;
    int nextId_ = 1;
};

// File units and world units: world = (file + file) / 10 in single precision, as the loader reads.
float worldFromFile(float fileUnits);
// The file value on the editor's half-unit grid nearest to `world`.
float fileFromWorld(float world);
// The shortest decimal text that reads back as exactly `value` in single precision.
std::string shortestDecimal(float value);

}  // namespace editor
