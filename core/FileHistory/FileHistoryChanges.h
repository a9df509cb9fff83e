// Tells whoever shows the recent-files history that it changed: entries added, removed, renamed,
// pinned or cleared, the file loaded, or the display order flipped. Emitted from the thread that
// made the change, after the history's lock is released; receivers on the GUI thread get it queued.
#pragma once

#include <QObject>

namespace mervane::core {

class FileHistoryChanges : public QObject
{
    Q_OBJECT

public:
    static FileHistoryChanges& instance();

    void notify() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    FileHistoryChanges() = default;
};

} // namespace mervane::core
