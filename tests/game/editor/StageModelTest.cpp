/*
 * Checks that stages edited and saved by the editor are read by the run's loader as the editor
 * means them. Stage text is turned into a StageModel, perhaps changed, written with toText and
 * given to loadTxt, whose records are flattened into Loaded values for comparison. The shipped
 * stages go through saving and through the deletion of each record in turn. A table of small
 * StageEdit sessions then covers placing, moving, resizing, selecting and undoing, and the last
 * tests cover the stage's length and the palette. Tests that load records empty the autorelease
 * pool at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/loadTxt.h"
#include "data/objBox.h"
#include "editor/RecordKinds.h"
#include "editor/StageEdit.h"
#include "editor/StageModel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace {

using editor::PlacedRecord;
using editor::StageEdit;
using editor::StageModel;

// A plain copy of a loader record's fields, which stays valid after the loader is gone. The floats
// are compared exactly, since a saved stage must not drift by even a rounding step.
struct Loaded {
    int type, kind;
    float x, y, width, height, drawX;
    int param, param2;
    bool operator==(const Loaded&) const = default;
};

// Lets a failed comparison print the record's fields instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Loaded& r) {
    return out << "{type " << r.type << ", kind " << r.kind << ", x " << r.x << ", y " << r.y << ", w "
               << r.width << ", h " << r.height << ", drawX " << r.drawX << ", param " << r.param << "/"
               << r.param2 << "}";
}

// The records the run's loader makes of a stage text.
std::vector<Loaded> loadRecords(const std::string& text) {
    const engine::RefPtr<loadTxt> loader = engine::makeRef<loadTxt>(1, true);
    const loadTxt::Report report =
        loader->loadingBytes({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    // A failed load is reported but does not stop the helper, so the caller still gets whatever
    // records the loader made.
    EXPECT_TRUE(report.ok()) << report.describe();
    std::vector<Loaded> records;
    for (const engine::Ref* item : *loader->getRecords()) {
        // The loader's list is typed by the base class, and the cast relies on its items being
        // objBox.
        const auto* box = static_cast<const objBox*>(item);
        records.push_back({box->type, box->kind, box->x, box->y, box->width, box->height, box->drawX,
                           box->param, box->param2});
    }
    return records;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty string, which the caller has to check for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

StageModel modelOf(const std::string& text) {
    std::string error;
    std::optional<StageModel> model = StageModel::fromText(text, "test.txt", error);
    EXPECT_TRUE(model) << error;
    // A refused text has already failed the test above; the new stage merely gives the caller a
    // valid model to go on with.
    return model ? *model : StageModel::newStage();
}

// Opened and saved untouched, each of the twenty stages loads back to exactly the same records.
TEST(StageModel, EveryStageSavesBackToTheSameRecords) {
    // PR_SOURCE_DIR must be set to the folder that holds assets/txt.
    const std::string source = std::getenv("PR_SOURCE_DIR");
    for (int stage = 1; stage <= 20; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const std::string text = readFile(source + "/assets/txt/stg" + std::to_string(stage) + ".txt");
        ASSERT_FALSE(text.empty());
        const std::string saved = modelOf(text).toText();
        // Records are compared and not the texts, because saving may write the same stage in
        // another form.
        EXPECT_EQ(loadRecords(saved), loadRecords(text));
        EXPECT_EQ(modelOf(saved).toText(), saved);  // and saving again changes nothing
    }
    engine::AutoreleasePool::instance().drain();
}

TEST(StageModel, RefusesTextTheLoaderWouldMendNamingTheFile) {
    std::string error;
    EXPECT_FALSE(StageModel::fromText("1,10,20\n", "mine.txt", error));
    // rfind from position 0 finds the name only at the very start, so this demands that the
    // message begins with it.
    EXPECT_EQ(error.rfind("mine.txt: ", 0), 0u) << error;
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
}

TEST(StageModel, WritesTheShortestDecimalThatReadsBack) {
    EXPECT_EQ(editor::shortestDecimal(257.5f), "257.5");
    EXPECT_EQ(editor::shortestDecimal(24.0f), "24");
    // The float nearest 0.1 is really about 0.1000000015, but "0.1" already reads back to it, so
    // no more digits are needed.
    EXPECT_EQ(editor::shortestDecimal(0.1f), "0.1");
    EXPECT_EQ(editor::shortestDecimal(-12.25f), "-12.25");
}

// The parameters a record's code does not read are the line's leftovers, which the run never looks at.
std::vector<Loaded> withoutUnreadParams(std::vector<Loaded> records) {
    for (Loaded& record : records) {
        // The record's code is its kind, unless that is -1; then the type stands in for it. The
        // code decides which parameters count, and the others are zeroed so that they cannot make
        // two records differ.
        const int code = record.kind != -1 ? record.kind : record.type;
        if (!loadTxt::readsParam(code)) record.param = 0;
        if (!loadTxt::readsParam2(code)) record.param2 = 0;
    }
    return records;
}

// Deleting one record leaves every other record exactly where it was, with the parameters it reads,
// even when the deleted one made its piece as wide as it is or gave the others of its line theirs.
TEST(StageModel, ADeletionMovesNoOtherRecord) {
    for (int stage = 1; stage <= 20; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const std::string text = readFile(std::string(std::getenv("PR_SOURCE_DIR")) + "/assets/txt/stg" +
                                          std::to_string(stage) + ".txt");
        const std::vector<Loaded> before = withoutUnreadParams(loadRecords(text));
        StageModel model = modelOf(text);
        for (const PlacedRecord& record : model.placedRecords()) {
            // Each deletion starts from a fresh copy, so exactly one record is missing in each
            // comparison.
            StageModel edited = model;
            ASSERT_TRUE(edited.remove(record.id));
            const std::vector<Loaded> after = withoutUnreadParams(loadRecords(edited.toText()));
            ASSERT_EQ(after.size() + 1, before.size());
            for (const Loaded& kept : after) {
                // The whole record must match, drawX included, so a shift in any field counts as a
                // move. The order of the records is not compared.
                ASSERT_NE(std::find(before.begin(), before.end(), kept), before.end())
                    << kept << " moved when record " << record.id << " was deleted";
            }
            EXPECT_EQ(edited.length(), model.length());
        }
    }
    engine::AutoreleasePool::instance().drain();
}

struct EditCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they use the constants
    // below instead.
    void (*edit)(StageEdit&);
    // What the session holds afterwards: records (not counting the new stage's finish) and the first
    // placed one's size and place.
    int records;
    // Not looked at when records is 0.
    float width, height, x, y;
};

constexpr std::size_t kBox = 0;  // the palette's first kind: the tiled box
constexpr std::size_t kSpikes = 2;
constexpr float kAt = 40.0f;

// Knows the codes of the kinds the cases place and so passes over the new stage's finish. A case
// that places a kind with another code needs that code added here.
std::optional<PlacedRecord> firstPlaced(const StageEdit& edit) {
    for (const PlacedRecord& record : edit.model().placedRecords()) {
        if (record.code == 1 || record.code == 97) return record;
    }
    return std::nullopt;
}

const EditCase kEditCases[] = {
    {"PlaceStandsOnTheGround", [](StageEdit& e) { e.place(kBox, kAt); }, 1, 4.8f, 4.8f, kAt, 51.6f},
    {"PlaceSnapsToTheHalfUnitGrid", [](StageEdit& e) { e.place(kBox, 40.03f); }, 1, 4.8f, 4.8f, 40.0f, 51.6f},
    {"MoveByDrag",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.beginDrag();
         e.dragBy(3, -1);
         // Offsets count from where the drag began and do not add up: after (3, -1) and (10, -20)
         // the box is at kAt + 10, not kAt + 13, and at 51.6 - 20 = 31.6.
         e.dragBy(10, -20);
         e.endDrag();
     },
     1, 4.8f, 4.8f, kAt + 10, 31.6f},
    {"MoveNearTheGroundLandsOnIt",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         // One unit up would be 50.6, close enough to the ground for the box to land back on 51.6.
         e.moveSelection(0, -1);
     },
     1, 4.8f, 4.8f, kAt, 51.6f},
    {"ResizeSnapsATiledWidthToTheTiles",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         // 4.8 + 6.1 is 10.9, which snaps to two tiles of 4.8, so 9.6.
         e.resizeSelection(6.1f, 0);
     },
     1, 9.6f, 4.8f, kAt, 51.6f},
    {"ResizeNeverPassesTheWidestTile",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         // The width stops at 96, which is 20 tiles of 4.8.
         e.resizeSelection(500, 0);
     },
     1, 96.0f, 4.8f, kAt, 51.6f},
    {"ResizeNeverBelowOneTile",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.resizeSelection(-30, 0);
     },
     1, 4.8f, 4.8f, kAt, 51.6f},
    {"ResizeAnUntiledRecordToTheGrid",
     [](StageEdit& e) {
         e.place(kSpikes, kAt);
         // Spikes have no tiles to keep to, so the new width lands on the half-unit grid at 5.0,
         // which is no multiple of 4.8.
         e.resizeSelection(1.03f, 0);
     },
     1, 5.0f, 4.0f, kAt, 51.5f},
    {"Delete",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         // No select call is needed, since place leaves the new record selected.
         e.deleteSelection();
     },
     0, 0, 0, 0, 0},
    {"UndoThePlace",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.undo();
     },
     0, 0, 0, 0, 0},
    {"UndoADragInOneStep",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.beginDrag();
         e.dragBy(5, 0);
         e.dragBy(10, 0);
         e.endDrag();
         // One undo takes back both dragBy calls but not the place: the box is still there, at kAt
         // again.
         e.undo();
     },
     1, 4.8f, 4.8f, kAt, 51.6f},
    {"RedoTheUndone",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.resizeSelection(4.8f, 0);
         e.undo();
         e.redo();
     },
     1, 9.6f, 4.8f, kAt, 51.6f},
    {"ANewEditDropsTheRedo",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.resizeSelection(4.8f, 0);
         e.undo();
         e.moveSelection(2, 0);
         // Must do nothing. Had the undone resize survived the move, the width would be 9.6 here.
         e.redo();
     },
     1, 4.8f, 4.8f, kAt + 2, 51.6f},
    {"CopyAndPaste",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.copySelection();
         // The first placed record is still the original at kAt, so the copy shows in the count of
         // 2 alone.
         e.paste(20);
     },
     2, 4.8f, 4.8f, kAt, 51.6f},
    {"SelectSeveralAndDeleteThem",
     [](StageEdit& e) {
         const int a = e.place(kBox, kAt);
         const int b = e.place(kSpikes, kAt + 20);
         e.place(kBox, kAt + 40);
         // With false the selection is replaced, which lets go of the box placed last; with true
         // the spikes join it. Deleting both leaves the box at kAt + 40.
         e.select(a, false);
         e.select(b, true);
         e.deleteSelection();
     },
     1, 4.8f, 4.8f, kAt + 40, 51.6f},
    {"SelectByRectangleAndMove",
     [](StageEdit& e) {
         e.place(kBox, kAt);
         e.place(kBox, kAt + 10);
         // The rectangle spans x 35 to 55 and y 40 to 60, around both boxes at (40, 51.6) and (50,
         // 51.6).
         e.selectAll(e.recordsIn(kAt - 5, 40, kAt + 15, 60));
         e.moveSelection(-30, 0);
     },
     2, 4.8f, 4.8f, kAt - 30, 51.6f},
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class StageEditCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(StageEditCases, LeavesTheStageAsExpected) {
    const EditCase& c = GetParam();
    StageEdit edit;
    // A new stage is not empty, so its own records are counted before the edit and taken off
    // afterwards.
    const int finish = edit.model().recordCount();
    c.edit(edit);
    EXPECT_EQ(edit.model().recordCount() - finish, c.records);
    if (c.records > 0) {
        const std::optional<PlacedRecord> record = firstPlaced(edit);
        ASSERT_TRUE(record);
        EXPECT_FLOAT_EQ(record->width, c.width);
        EXPECT_FLOAT_EQ(record->height, c.height);
        EXPECT_FLOAT_EQ(record->x, c.x);
        EXPECT_FLOAT_EQ(record->y, c.y);
    }
    // Whatever the edits, the loader reads the saved stage back to the records the editor shows.
    const std::vector<Loaded> loaded = loadRecords(edit.model().toText());
    // Compares the number of records only, so a record the loader drops or adds shows here.
    EXPECT_EQ(static_cast<int>(loaded.size()), edit.model().recordCount());
    engine::AutoreleasePool::instance().drain();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, StageEditCases, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageEdit, TheLengthGrowsAndNeverCutsARecordOff) {
    StageEdit edit;
    const float start = edit.model().length();
    edit.setLength(start + 96);
    EXPECT_NEAR(edit.model().length(), start + 96, 0.01f);
    // Asking for 0 shortens the stage only as far as the finish allows, which is still below the
    // length it started with.
    edit.setLength(0);
    EXPECT_GT(edit.model().length(), 96.0f);  // the finish stays on the stage
    EXPECT_LT(edit.model().length(), start);
    // Takes back only the second setLength, so the longer stage returns and not the first one.
    edit.undo();
    EXPECT_NEAR(edit.model().length(), start + 96, 0.01f);
}

TEST(StageEdit, EveryPaletteKindIsOneTheLoaderReadsAsPlaced) {
    for (std::size_t kind = 0; kind < editor::recordKinds().size(); ++kind) {
        SCOPED_TRACE(editor::recordKinds()[kind].nameKey);
        StageEdit edit;
        const int id = edit.place(kind, kAt);
        const std::optional<PlacedRecord> placed = edit.model().find(id);
        ASSERT_TRUE(placed);
        // Compares addresses: kindOf must return the palette's own entry, not an equal copy or
        // another kind that shares the code.
        EXPECT_EQ(editor::kindOf(*placed), &editor::recordKinds()[kind]);
        const std::vector<Loaded> loaded = loadRecords(edit.model().toText());
        // The new stage has records of its own, so the placed one is searched for among all that
        // were loaded. Its place and width must come back from the text exactly.
        const bool found = std::any_of(loaded.begin(), loaded.end(), [&](const Loaded& r) {
            return r.x == placed->x && r.y == placed->y && r.width == placed->width;
        });
        EXPECT_TRUE(found);
    }
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
