// The rename box's link to the file work, for QML: the path and name of the shown file, the part
// of the name to select, and the rename itself, run on a worker with the path captured when editing
// began. The loading indicator shows while it runs; a refusal or failure shows in the message overlay.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewModel;

class RenameBox : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString pathOf(mervane::ui::MainViewModel* vm);
    Q_INVOKABLE static QString fileNameOf(const QString& path);
    Q_INVOKABLE static int stemLength(const QString& fileName);
    Q_INVOKABLE static void rename(mervane::ui::MainViewModel* vm, const QString& sourcePath, const QString& typedName);
};

} // namespace mervane::ui
