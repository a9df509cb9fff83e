/*
 * Keeps the position inside the snapshot list: the constructor supplies element 0, Commit cuts the
 * undone tail before it appends, and Undo and Redo test the bound before they move, so indexing by
 * position needs no further check.
 */
#include "core/Annotation/AnnotationHistory.h"

namespace mervane::core {

AnnotationHistory::AnnotationHistory()
    : m_snapshots(1)
{ }

void AnnotationHistory::Commit(const std::vector<ImageAnnotation>& annotations)
{
    if (annotations == m_snapshots[std::size_t(m_position)])
        return;
    m_snapshots.resize(std::size_t(m_position) + 1);
    m_snapshots.push_back(annotations);
    ++m_position;
}

// The reference points into the vector, so it must not be held across a later Commit, which may
// reallocate or drop elements.
const AnnotationHistory::Snapshot& AnnotationHistory::Undo()
{
    if (m_position > 0)
        --m_position;
    return m_snapshots[std::size_t(m_position)];
}

const AnnotationHistory::Snapshot& AnnotationHistory::Redo()
{
    if (m_position < int(m_snapshots.size()) - 1)
        ++m_position;
    return m_snapshots[std::size_t(m_position)];
}

} // namespace mervane::core
