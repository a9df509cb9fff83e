// The stitcher's list of files, in output order, with its one selected entry.
//
// The same path may stand in the list more than once. Removing an entry selects the entry now at
// its place (the new last one when it was the last; none once the list is empty). Moving up or down
// moves the selected entry one place and keeps it selected; at either end, and with nothing
// selected, nothing happens.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::core {

class StitchFileList
{
public:
    const QStringList& files() const { return m_files; }
    int count() const { return int(m_files.size()); }
    // -1 when nothing is selected.
    int selected() const { return m_selected; }

    // Selects the entry at index; an index outside the list selects nothing.
    void select(int index);
    void append(const QString& path);
    // Each return value is true when the list or the selection changed.
    bool removeSelected();
    bool moveSelectedUp();
    bool moveSelectedDown();

private:
    bool moveSelectedTo(int target);

    QStringList m_files;
    int m_selected = -1;
};

} // namespace mervane::core
