// A tool window built from its QML markup (a ToolWindow), as the launcher drives it: placed from its
// configuration record, shown above the main window, and followed while it is open:
//  - its position goes into the record's Left and Top whenever it moves in the normal state (a
//    maximised or minimised window's position is not its place);
//  - for kinds that track their size, its size goes into Width and Height by the size rule (not an
//    unchanged size, not one below the window's minimum).
// Positions are the window system's coordinates (device-independent pixels).
#pragma once

#include "ui/ToolWindows/ToolWindowHost.h"
#include "ui/ToolWindows/WindowInitializer.h"

#include <QPointer>
#include <QSize>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;
class QWindow;

namespace mervane::ui {

class MainViewModel;

class QuickToolWindow : public ToolWindowHost
{
    Q_OBJECT

public:
    // Builds the window of `source` with `vm` as its required property `vm`, owned by `owner` (may be
    // null). `record` (may be null) receives the window's placement. Null, with the reason in
    // `error`, when the markup does not give a window.
    static std::unique_ptr<QuickToolWindow> create(QQmlEngine& engine, const QUrl& source, MainViewModel* vm,
        QWindow* owner, core::IWindowProperties* record, bool tracksSize, QString* error = nullptr);
    ~QuickToolWindow() override;

    // The launcher's factory of real windows: built by `engine`, owned by the window `owner` gives
    // when the window is built (the main window).
    static ToolWindowFactory factory(QQmlEngine& engine, std::function<QWindow*()> owner);

    QQuickWindow* window() const { return m_window; }

    bool isMinimized() const override;
    void restoreFromMinimized() override;
    void place(const core::IWindowProperties& record) override;
    void centreOnOwner() override;
    void show() override;
    void close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QuickToolWindow(QQuickWindow* window, QWindow* owner, core::IWindowProperties* record, bool tracksSize);
    void recordPosition();
    void recordSize();

    QPointer<QQuickWindow> m_window;
    QPointer<QWindow> m_owner;
    core::IWindowProperties* m_record = nullptr;
    bool m_tracksSize = false;
    bool m_showMaximized = false;
    QSize m_lastSize;
};

} // namespace mervane::ui
