/*
 * Turns editing calls into changes of one StageModel and keeps whole copies of model and
 * selection, so that a change can be taken back. A one-off edit calls remember() first and changes
 * the model after; where selected records move or change size, applyToSelection() snaps them and
 * puts them back under their ids. A drag works differently: beginDrag() keeps a base, dragBy()
 * recomputes the model from it, and endDrag() turns the base into one undo step.
 */
#include "editor/StageEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/RecordKinds.h"

namespace editor {

namespace {

constexpr std::size_t kUndoDepth = 200;
constexpr float kMarkerReach = 2.0f;  // world units: a marker without size is picked this far around
constexpr int kMaxParam = 9999;

}  // namespace

// A record without size at (50, 30) reaches from (48, 28) to (52, 32); a half size above 2 counts
// as it is.
Bounds StageEdit::boundsOf(const PlacedRecord& record) {
    const float halfWidth = std::max(record.width / 2, kMarkerReach);
    const float halfHeight = std::max(record.height / 2, kMarkerReach);
    return {record.x - halfWidth, record.y - halfHeight, record.x + halfWidth, record.y + halfHeight};
}

// The saved text is taken from model_, the argument having been moved from by then, so model_ must
// stay declared above savedText_.
StageEdit::StageEdit(StageModel model) : model_(std::move(model)), savedText_(model_.toText()) {}

// The copied records are kept, so they can be pasted into the next stage. markSaved() comes last
// because it takes its text from the new model.
void StageEdit::reset(StageModel model) {
    model_ = std::move(model);
    selection_.clear();
    undo_.clear();
    redo_.clear();
    dragBase_.reset();
    markSaved();
}

// Must run before the change, as it stores the state to come back to. Past 200 steps the oldest
// one goes.
void StageEdit::remember() {
    undo_.push_back({model_, selection_});
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
}

void StageEdit::restore(Snapshot snapshot) {
    model_ = std::move(snapshot.model);
    selection_ = std::move(snapshot.selection);
}

void StageEdit::undo() {
    if (undo_.empty()) return;
    redo_.push_back({model_, selection_});
    restore(std::move(undo_.back()));
    undo_.pop_back();
}

// Needs no depth check: undo and redo only pass steps between the two lists, and a new step
// empties redo_, so together they hold 200 at most.
void StageEdit::redo() {
    if (redo_.empty()) return;
    undo_.push_back({model_, selection_});
    restore(std::move(redo_.back()));
    redo_.pop_back();
}

int StageEdit::place(std::size_t kindIndex, float x) {
    const RecordKind& kind = recordKinds()[kindIndex];
    remember();
    // The id 0 is a placeholder; add() gives the real one.
    PlacedRecord record{0, kind.code, x, kind.y, kind.width, kind.height, kind.params};
    snapSize(record);
    snapPlace(record);
    const int id = model_.add(record);
    selection_ = {id};
    return id;
}

std::optional<int> StageEdit::recordAt(float x, float y) const {
    std::optional<int> found;
    float smallest = std::numeric_limits<float>::max();
    for (const PlacedRecord& record : model_.placedRecords()) {
        const Bounds b = boundsOf(record);
        if (x < b.left || x > b.right || y < b.top || y > b.bottom) continue;
        const float area = (b.right - b.left) * (b.bottom - b.top);
        // The smallest box wins, so a small record over a large one stays within reach; of equal
        // areas the first in piece order is kept.
        if (area < smallest) {
            smallest = area;
            found = record.id;
        }
    }
    return found;
}

std::vector<int> StageEdit::recordsIn(float left, float top, float right, float bottom) const {
    std::vector<int> ids;
    for (const PlacedRecord& record : model_.placedRecords()) {
        const Bounds b = boundsOf(record);
        if (b.right >= left && b.left <= right && b.bottom >= top && b.top <= bottom)
            ids.push_back(record.id);
    }
    return ids;
}

void StageEdit::select(int id, bool adding) {
    if (!adding) {
        selection_ = {id};
    } else if (!selection_.erase(id)) {
        selection_.insert(id);
    }
}

void StageEdit::selectNeighbour(float from, int direction) {
    std::optional<PlacedRecord> current;
    if (!selection_.empty()) current = model_.find(*selection_.begin());
    const float x = current ? current->x : from;
    std::optional<PlacedRecord> pick;
    for (const PlacedRecord& record : model_.placedRecords()) {
        if (current && record.id == current->id) continue;
        const float ahead = (record.x - x) * static_cast<float>(direction);
        // Records at the same x are ordered by id, so one stacked on the current record can still
        // be reached: going forward from id 4, id 7 at the same x counts as ahead.
        const bool further =
            ahead > 0 || (ahead == 0 && current && (record.id - current->id) * direction > 0);
        if (!further) continue;
        if (!pick || std::fabs(record.x - x) < std::fabs(pick->x - x)) pick = record;
    }
    if (pick) selection_ = {pick->id};
}

void StageEdit::selectAll(const std::vector<int>& ids) {
    selection_ = std::set<int>(ids.begin(), ids.end());
}

void StageEdit::applyToSelection(float dx, float dy, float dWidth, float dHeight) {
    for (int id : selection_) {
        // find() gives a copy, so the change takes effect only through replace(), which keeps the
        // id.
        std::optional<PlacedRecord> record = model_.find(id);
        if (!record) continue;
        record->x += dx;
        record->y += dy;
        if (dWidth != 0 || dHeight != 0) {
            record->width = std::max(record->width + dWidth, 0.0f);
            record->height = std::max(record->height + dHeight, 0.0f);
            snapSize(*record);
        }
        snapPlace(*record);
        model_.replace(*record);
    }
}

void StageEdit::beginDrag() {
    dragBase_ = Snapshot{model_, selection_};
}

void StageEdit::dragBy(float dx, float dy) {
    if (!dragBase_) return;
    // Each call starts from the base again: offsets of 3 and then 7 end at 7, not 10, and snapping
    // errors do not add up.
    model_ = dragBase_->model;
    applyToSelection(dx, dy, 0, 0);
}

void StageEdit::endDrag() {
    if (!dragBase_) return;
    Snapshot base = std::move(*dragBase_);
    dragBase_.reset();
    // A drag that ends with the same stage text leaves no undo step and keeps the redo list.
    if (base.model == model_) return;
    undo_.push_back(std::move(base));
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
}

void StageEdit::moveSelection(float dx, float dy) {
    if (selection_.empty()) return;
    remember();
    applyToSelection(dx, dy, 0, 0);
}

void StageEdit::resizeSelection(float dWidth, float dHeight) {
    if (selection_.empty()) return;
    remember();
    applyToSelection(0, 0, dWidth, dHeight);
}

void StageEdit::deleteSelection() {
    if (selection_.empty()) return;
    // The snapshot still holds the selection, so undo brings the records back selected.
    remember();
    for (int id : selection_) model_.remove(id);
    selection_.clear();
}

void StageEdit::copySelection() {
    copied_.clear();
    for (int id : selection_) {
        if (std::optional<PlacedRecord> record = model_.find(id)) copied_.push_back(*record);
    }
}

void StageEdit::paste(float dx) {
    if (copied_.empty()) return;
    remember();
    selection_.clear();
    for (PlacedRecord record : copied_) {
        record.x += dx;
        snapPlace(record);
        selection_.insert(model_.add(record));
    }
}

void StageEdit::changeParam(int step) {
    if (selection_.empty()) return;
    remember();
    for (int id : selection_) {
        std::optional<PlacedRecord> record = model_.find(id);
        if (!record || record->params.empty()) continue;
        // The result stays within 0 to 9999: 9998 with a step of 5 gives 9999.
        record->params[0] = std::clamp(record->params[0] + step, 0, kMaxParam);
        model_.replace(*record);
    }
}

void StageEdit::setLength(float end) {
    remember();
    model_.setLength(end);
}

}  // namespace editor
