#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// Reads one stage file, "txt/stg<n>.txt" (or a stage's text given as bytes), into objBox records in world
// coordinates, sorted by drawX.
//
// The file: lines split at "\n" (one stage piece each, laid left to right), records split at ";",
// fields split at "," (all by the splite rule). Fields: code, x, y, width, height (file units of
// 2 px), then param and param2 for the codes that read them. Each line's records are placed at the
// piece offset; the next line starts at the line's right edge.
//
// Broken input is mended, never trusted: a record short of fields takes 0 for a missing number and
// the line's current param / param2 for a missing parameter; a record holding a number that does not
// fit (a code or parameter beyond 32 bits, "inf", "nan", a value beyond kMaxFileValue) is dropped.
// Both count as malformed in the report. A file that cannot be read, holds a zero byte, or lays out
// more than a stage may (more than kMaxStageRecords records, or more than kMaxRecordsPerScreen meeting
// one screen width: overlapping bodies cost the physics memory by the square of their number) gives no
// records at all and a report naming the file and the reason.
//
// Created by the run with `new` and released once the run has built its own objects.
class loadTxt : public engine::Ref {
public:
    // What one load found. The run must look at it to tell the player about a broken stage.
    struct Report {
        std::string file;
        bool fileRead = false;            // false: no records; `error` says why
        std::string error;                // "<file>: <reason>" when the file was not read
        int malformedRecords = 0;         // records mended or dropped, see above
        std::vector<int> malformedLines;  // 1-based lines holding them, ascending, each once

        bool ok() const { return fileRead && malformedRecords == 0; }
        // One line naming the file and what was wrong, empty when ok().
        std::string describe() const;
    };

    static constexpr float kPieceOffsetStart = 96;   // world units: where the first line's x = 0 lies
    static constexpr double kMaxFileValue = 100000;  // file units: 100 screen widths, far beyond any stage
    // The twenty stages hold at most 142 records, at most 9 of them meeting one screen width.
    static constexpr int kMaxStageRecords = 2000;
    static constexpr int kMaxRecordsPerScreen = 100;
    static constexpr float kScreenWidth = 96;  // world units: the 960 px of the design width

    // `mainFolder` selects the stage folder "txt/", the only one the game has.
    loadTxt(int stageNumber, bool mainFolder);
    // A stage that is no file of the game (a shared one, the editor's): `name` stands for the file in
    // the report. Read it with loadingBytes.
    explicit loadTxt(std::string name);

    // Reads and parses the whole file into the records, then sorts them by drawX. Starts afresh:
    // records of an earlier load are dropped.
    [[nodiscard]] Report loadingTxt();
    // The same from the file's bytes, for readers that have them already.
    [[nodiscard]] Report loadingBytes(std::span<const unsigned char> bytes);

    const std::string& getFilePath() const { return filePath_; }
    // The records (objBox), owned by the loader; borrow them while the loader lives.
    engine::Array* getRecords() const { return records_.get(); }
    // World x at which the next line's x = 0 would lie.
    float getPieceOffset() const { return pieceOffset_; }
    // The report of the last load (empty before the first).
    const Report& getReport() const { return report_; }

protected:
    ~loadTxt() override;

private:
    // Drops the records and the report of an earlier load.
    void startLoad();
    void parseLine(std::string_view line, int lineNumber);
    void markMalformed(int lineNumber);
    void sortRecordsByDrawX();
    // Drops every record with the reason when the stage lays out more than kMaxRecordsPerScreen
    // records meeting one screen width.
    void refuseCrowdedScreens();
    void refuse(std::string reason);

    std::string filePath_;
    engine::RefPtr<engine::Array> records_;
    float pieceOffset_ = kPieceOffsetStart;
    Report report_;
};
