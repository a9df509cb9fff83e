// The tool-window launcher: opens the program's secondary windows (settings, key bindings, image
// information, resize, convert, batch, effects, print preview, about), at most one of each kind.
//
//  - ShowWindow(kind): when that window is open it comes back (a minimised one is restored; one with
//    a placement record is placed from it again) and is shown; otherwise the kind's record is loaded
//    (first time only), its preparation runs, the window is built with the main view model, placed
//    from the record (or centred on the main window) and shown above the main window. Either way the
//    main menus close afterwards.
//  - A request that arrives while the same kind is still being opened joins it: it waits for that
//    window and builds no second one.
//  - When the window closes the launcher forgets it, then runs the kind's Closed step (saving its
//    record, undoing its preparation); the next request builds a new window.
// Kinds are registered once (ToolWindowKinds); asking for a kind that is not registered does nothing.
// Windows come from a factory (the QML one in the program, stand-ins in tests). GUI thread only.
#pragma once

#include "ui/ToolWindows/ToolWindowHost.h"
#include "ui/ToolWindows/ToolWindowKind.h"
#include "ui/ViewModels/Services/IToolWindowService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mervane::ui {

class MainViewModel;

// Builds the window of a kind; null when it cannot be built (its markup failed).
using ToolWindowFactory = std::function<std::unique_ptr<ToolWindowHost>(
    const ToolWindowKind& kind, MainViewModel& vm, core::IWindowProperties* record)>;

class WindowInitializer : public QObject, public IToolWindowService
{
    Q_OBJECT

public:
    WindowInitializer(MainViewModel* vm, ToolWindowFactory factory, QObject* parent = nullptr);
    ~WindowInitializer() override;

    void registerKind(ToolWindowKind kind);
    Q_INVOKABLE bool hasKind(const QString& kind) const override { return m_kinds.contains(kind); }
    // Every registered kind's name, sorted.
    QStringList kindNames() const;

    // Opens the window of `kind`, or brings it back when it is open; completes when it is shown.
    QCoro::Task<void> ShowWindow(QString kind) override;
    QCoro::Task<void> ShowSettingsWindow() { return ShowWindow(QStringLiteral("Settings")); }

    // The open window of a kind; null when none is open.
    ToolWindowHost* openWindow(const QString& kind) const;
    // Closes the open window of a kind (nothing when none is open).
    void closeWindow(const QString& kind);

Q_SIGNALS:
    void windowShown(const QString& kind);
    // The window of `kind` closed and its Closed step has finished.
    void windowClosed(const QString& kind);

private:
    QCoro::Task<void> open(QString kind);
    // An opening of `kind` ended (shown or failed): the requests that joined it go on.
    void endOpening(const QString& kind);
    void onClosing(const QString& kind);
    QCoro::Task<void> finishClosing(QString kind, ToolWindowHost* window);

    QPointer<MainViewModel> m_vm;
    ToolWindowFactory m_factory;
    QHash<QString, ToolWindowKind> m_kinds;
    std::map<QString, std::unique_ptr<ToolWindowHost>> m_open;
    // Kinds whose window is being opened, and the requests waiting for each of those openings.
    QSet<QString> m_opening;
    std::map<QString, std::vector<std::coroutine_handle<>>> m_joined;
};

} // namespace mervane::ui
