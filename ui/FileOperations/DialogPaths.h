// The path rules the program's save and open dialogs share: the patterns of a "Name (*.a *.b)"
// filter, a path typed into a dialog, and the folder a dialog starts in.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::ui {

class DialogPaths
{
public:
    // "*" for a filter without patterns.
    static QStringList patternsOf(const QString& filter);
    // A typed text as a clean path: absolute as it stands, "~" for the home folder, else inside
    // `folder`; empty for a blank text.
    static QString resolve(const QString& typed, const QString& folder);
    // `wanted` when it names a folder, else the home folder.
    static QString startFolder(const QString& wanted);
};

} // namespace mervane::ui
