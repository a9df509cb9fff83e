/*
 * Edits an ordered list of paths while keeping the selected index at -1 or inside the list.
 */
#include "core/ImageEditing/StitchFileList.h"

#include <algorithm>

namespace mervane::core {

void StitchFileList::select(int index)
{
    m_selected = index >= 0 && index < count() ? index : -1;
}

void StitchFileList::append(const QString& path)
{
    m_files.append(path);
}

bool StitchFileList::removeSelected()
{
    if (m_selected < 0 || m_selected >= count())
        return false;
    m_files.removeAt(m_selected);
    // Removing index 2 of three entries gives min(2, 1) = 1; removing a sole entry gives min(0,
    // -1) = -1.
    m_selected = std::min(m_selected, count() - 1);
    return true;
}

bool StitchFileList::moveSelectedUp()
{
    return moveSelectedTo(m_selected - 1);
}

bool StitchFileList::moveSelectedDown()
{
    return moveSelectedTo(m_selected + 1);
}

bool StitchFileList::moveSelectedTo(int target)
{
    // Unselected, moving down asks for target 0, so m_selected needs its own test.
    if (m_selected < 0 || target < 0 || target >= count())
        return false;
    m_files.move(m_selected, target);
    m_selected = target;
    return true;
}

} // namespace mervane::core
