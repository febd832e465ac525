#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/StageModel.h"

// One editing session of a stage: the model, the selected records, undo and redo, the copied records.
// Every change that the player makes is one step of undo; a drag is one step however far it goes.
// Plain C++: the editor's scene turns touches, keys and pad buttons into these calls.
namespace editor {

// A record's reach for picking and selecting, world units: its own box, markers a little around.
struct Bounds {
    float left, top, right, bottom;
};

class StageEdit {
public:
    static Bounds boundsOf(const PlacedRecord& record);

    StageEdit() : StageEdit(StageModel::newStage()) {}
    explicit StageEdit(StageModel model);

    const StageModel& model() const { return model_; }
    // A stage opened or made anew: history and selection start afresh.
    void reset(StageModel model);

    // A record of palette kind `kind` (an index of recordKinds()) centred at world x; the kind's own
    // height. It becomes the selection. Its id.
    int place(std::size_t kind, float x);
    // The record under a world point (the smallest, markers by their reach), if any.
    std::optional<int> recordAt(float x, float y) const;
    // Records meeting a world rectangle.
    std::vector<int> recordsIn(float left, float top, float right, float bottom) const;

    const std::set<int>& selection() const { return selection_; }
    void select(int id, bool adding);
    void selectAll(const std::vector<int>& ids);
    void clearSelection() { selection_.clear(); }
    // The record nearest in x after (direction > 0) or before the selected one (or world x `from`
    // with none selected) becomes the selection; nothing changes when there is none that way.
    void selectNeighbour(float from, int direction);

    // A drag of the selection: begin, then the whole offset so far (world units), then end.
    void beginDrag();
    void dragBy(float dx, float dy);
    void endDrag();
    // The selection moved or resized at once (keys, pad): one step each.
    void moveSelection(float dx, float dy);
    void resizeSelection(float dWidth, float dHeight);
    void deleteSelection();
    // The selected records are kept; paste puts them `dx` further right, selected.
    void copySelection();
    void paste(float dx);
    bool hasCopy() const { return !copied_.empty(); }
    // The first parameter of the selected records (a link number, a style) by `step`.
    void changeParam(int step);
    void setLength(float end);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();
    // Whether anything changed since the stage was opened or last saved.
    bool isChanged() const { return model_.toText() != savedText_; }
    void markSaved() { savedText_ = model_.toText(); }

private:
    struct Snapshot {
        StageModel model;
        std::set<int> selection;
    };
    void remember();
    void restore(Snapshot snapshot);
    // The selected records, moved by (dx, dy) or resized, snapped, put back.
    void applyToSelection(float dx, float dy, float dWidth, float dHeight);

    StageModel model_;
    std::set<int> selection_;
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    std::vector<PlacedRecord> copied_;
    std::optional<Snapshot> dragBase_;
    std::string savedText_;
};

}  // namespace editor
