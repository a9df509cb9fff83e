// The undo history of one annotation editor: whole-list snapshots and a position in them.
//
// It starts with one empty snapshot at position 0. Commit stores a copy of the list after the
// position (dropping the snapshots that were undone) unless the list equals the snapshot at the
// position. Undo and Redo move the position by one and return the snapshot there; at either end they
// stay and return the same snapshot again. No limit on the number of snapshots. GUI thread only.
#pragma once

#include "core/Annotation/ImageAnnotation.h"

#include <vector>

namespace mervane::core {

class AnnotationHistory
{
public:
    using Snapshot = std::vector<ImageAnnotation>;

    AnnotationHistory();

    void Commit(const std::vector<ImageAnnotation>& annotations);
    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < int(m_snapshots.size()) - 1; }
    const Snapshot& Undo();
    const Snapshot& Redo();

    int position() const { return m_position; }
    int snapshotCount() const { return int(m_snapshots.size()); }

private:
    std::vector<Snapshot> m_snapshots;
    int m_position = 0;
};

} // namespace mervane::core
