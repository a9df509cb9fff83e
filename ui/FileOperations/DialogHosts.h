// Which window's dialog host serves a request: every window that shows the program's dialogs (the
// main view, the tool-window frame) declares one host of each kind. A request made from an item, a
// window or an object inside one goes to that window's host; one that names no window goes to the
// window the user works in (the focused one, so that a tool window's menu command gets its dialog
// there, not behind the tool window), else to the main window's host. GUI thread only.
#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

namespace mervane::ui {

class DialogHosts
{
public:
    // The window an item, a window or an object inside one belongs to; null for none.
    static QWindow* windowOf(QObject* context);
    // The window a request is for: its context's, else the focused window.
    static QWindow* windowFor(QObject* context);

    // `Host` has host() (an item of its window) and isMain(). Null without any host.
    template <class Host> static Host* pick(QList<QPointer<Host>>& hosts, QObject* context)
    {
        hosts.removeAll(nullptr);
        QWindow* window = windowFor(context);
        Host* main = nullptr;
        for (const QPointer<Host>& host : std::as_const(hosts)) {
            if (!host->host())
                continue;
            if (window && host->host()->window() == window)
                return host;
            if (host->isMain() && !main)
                main = host;
        }
        return main;
    }
};

} // namespace mervane::ui
