#include "ui/ToolWindows/WindowInitializer.h"

#include "core/Config/IWindowProperties.h"
#include "core/Infrastructure/Async.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QLoggingCategory>

#include <utility>

namespace mervane::ui {

Q_LOGGING_CATEGORY(lcToolWindows, "mervane.toolwindows", QtWarningMsg)

namespace {

// Suspends a request until the opening it joined ends (endOpening, or the launcher's end).
struct JoinedOpening
{
    std::vector<std::coroutine_handle<>>& waiters;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { waiters.push_back(waiter); }
    void await_resume() const noexcept { }
};

} // namespace

WindowInitializer::WindowInitializer(MainViewModel* vm, ToolWindowFactory factory, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
    , m_factory(std::move(factory))
{ }

WindowInitializer::~WindowInitializer()
{
    // Windows still open go with the launcher, without their closing steps (the program is ending).
    for (const auto& [kind, window] : m_open)
        window->disconnect(this);
    m_open.clear();
    // Requests waiting for a window that is still being opened end here instead of waiting forever.
    m_opening.clear();
    for (const auto& [kind, waiters] : std::exchange(m_joined, {})) {
        for (const std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }
}

void WindowInitializer::registerKind(ToolWindowKind kind)
{
    const QString name = kind.Name;
    m_kinds.insert(name, std::move(kind));
}

QStringList WindowInitializer::kindNames() const
{
    QStringList names = m_kinds.keys();
    names.sort();
    return names;
}

ToolWindowHost* WindowInitializer::openWindow(const QString& kind) const
{
    const auto it = m_open.find(kind);
    return it == m_open.end() ? nullptr : it->second.get();
}

void WindowInitializer::closeWindow(const QString& kind)
{
    if (ToolWindowHost* window = openWindow(kind))
        window->close();
}

QCoro::Task<void> WindowInitializer::ShowWindow(QString kind)
{
    // The launcher may go while a window is being opened (the program or a test scene ending).
    const QPointer<WindowInitializer> self(this);
    if (!m_vm || !m_kinds.contains(kind))
        co_return;
    if (m_opening.contains(kind)) {
        // Another request is building this window: it is shown when that one ends.
        JoinedOpening joined { m_joined[kind] };
        co_await joined;
    } else {
        m_opening.insert(kind);
        try {
            QCoro::Task<void> opening = open(kind);
            co_await std::move(opening);
        } catch (...) {
            if (self)
                endOpening(kind);
            throw;
        }
        if (!self)
            co_return;
        endOpening(kind);
    }
    if (self && m_vm)
        MenuManager::CloseMenus(m_vm.data());
}

void WindowInitializer::endOpening(const QString& kind)
{
    m_opening.remove(kind);
    auto joined = m_joined.extract(kind);
    if (joined.empty())
        return;
    for (const std::coroutine_handle<> waiter : joined.mapped())
        waiter.resume();
}

QCoro::Task<void> WindowInitializer::open(QString kind)
{
    const QPointer<WindowInitializer> self(this);
    const ToolWindowKind description = m_kinds.value(kind);
    core::IWindowProperties* record = nullptr;
    if (description.LoadRecord) {
        QCoro::Task<core::IWindowProperties*> loading = description.LoadRecord(*m_vm);
        record = co_await std::move(loading);
        if (!self || !m_vm)
            co_return;
    }

    if (ToolWindowHost* window = openWindow(kind)) {
        if (window->isMinimized()) {
            window->restoreFromMinimized();
        } else {
            if (record)
                window->place(*record);
            window->show();
        }
        Q_EMIT windowShown(kind);
        co_return;
    }

    if (description.Prepare)
        description.Prepare(*m_vm);
    std::unique_ptr<ToolWindowHost> built = m_factory ? m_factory(description, *m_vm, record) : nullptr;
    if (!built) {
        qCWarning(lcToolWindows) << "the window could not be built:" << kind;
        // What the preparation made is undone as after a close.
        if (description.Closed) {
            QCoro::Task<void> undoing = description.Closed(*m_vm);
            co_await std::move(undoing);
        }
        co_return;
    }
    ToolWindowHost* window = built.get();
    m_open[kind] = std::move(built);
    connect(window, &ToolWindowHost::closing, this, [this, kind] { onClosing(kind); });
    if (record)
        window->place(*record);
    else
        window->centreOnOwner();
    window->show();
    Q_EMIT windowShown(kind);
}

void WindowInitializer::onClosing(const QString& kind)
{
    auto node = m_open.extract(kind);
    if (node.empty())
        return;
    // The window object goes at the next turn of the event loop, after its closing signal has returned.
    ToolWindowHost* window = node.mapped().release();
    window->disconnect(this);
    core::runContained(finishClosing(kind, window), {}, QString());
}

QCoro::Task<void> WindowInitializer::finishClosing(QString kind, ToolWindowHost* window)
{
    const QPointer<WindowInitializer> self(this);
    window->deleteLater();
    const auto it = m_kinds.constFind(kind);
    if (m_vm && it != m_kinds.constEnd() && it->Closed) {
        QCoro::Task<void> closing = it->Closed(*m_vm);
        co_await std::move(closing);
        // The Closed step has done its work (a save finishes); a launcher gone meanwhile has nobody
        // left to tell.
        if (!self)
            co_return;
    }
    Q_EMIT windowClosed(kind);
}

} // namespace mervane::ui
