// What the launcher knows of one kind of tool window. A kind is registered once, in ToolWindowKinds:
//
//     ToolWindowKind kind;
//     kind.Name = QStringLiteral("ImageInfo");
//     kind.Source = ToolWindowKind::viewUrl(QStringLiteral("ImageInfoWindow.qml"));
//     kind.LoadRecord = &loadImageInfoRecord;           // only for windows that keep their placement
//     kind.Prepare = [](MainViewModel& vm) { ... };     // view models the window needs
//     kind.Closed = [](MainViewModel& vm) -> Task { ... }; // undo Prepare, save the record
//     launcher.registerKind(std::move(kind));
//
// The window's markup is a ToolWindow (ui/Views/ToolWindows/ToolWindow.qml) whose required property
// `vm` receives the main view model.
#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::core {
struct IWindowProperties;
}

namespace mervane::ui {

class MainViewModel;

struct ToolWindowKind
{
    // The kind's name: "Settings", "ImageInfo", "Keybindings"...
    QString Name;
    // The window's markup.
    QUrl Source;
    // The placement record: held by the window view model, created and loaded from its file the
    // first time (kept for the rest of the run). Absent for windows that keep no placement; they
    // open centred on the main window.
    std::function<QCoro::Task<core::IWindowProperties*>(MainViewModel& vm)> LoadRecord;
    // Whether the window's size is recorded as it changes (resizable windows); its position always is
    // when it has a record.
    bool TracksSize = false;
    // Runs before the window is built (view models the window binds to).
    std::function<void(MainViewModel& vm)> Prepare;
    // Runs once the window has closed and is hidden: saves what the window keeps and undoes Prepare.
    std::function<QCoro::Task<void>(MainViewModel& vm)> Closed;

    // The resource URL of a window markup file of ui/Views/ToolWindows.
    static QUrl viewUrl(const QString& fileName)
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/Mervane/Ui/Views/ToolWindows/") + fileName);
    }
};

} // namespace mervane::ui
