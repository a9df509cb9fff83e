#include "ui/ToolWindows/QuickToolWindow.h"

#include "core/Config/IWindowProperties.h"
#include "core/Config/Rules/WindowPlacementRules.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

#include <limits>
#include <utility>

namespace mervane::ui {

Q_LOGGING_CATEGORY(lcQuickToolWindow, "mervane.toolwindows.quick", QtWarningMsg)

std::unique_ptr<QuickToolWindow> QuickToolWindow::create(QQmlEngine& engine, const QUrl& source, MainViewModel* vm,
    QWindow* owner, core::IWindowProperties* record, bool tracksSize, QString* error)
{
    QQmlComponent component(&engine, source);
    QObject* object = component.isReady()
        ? component.createWithInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(vm) } })
        : nullptr;
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        if (error)
            *error = component.errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    return std::unique_ptr<QuickToolWindow>(new QuickToolWindow(window, owner, record, tracksSize));
}

ToolWindowFactory QuickToolWindow::factory(QQmlEngine& engine, std::function<QWindow*()> owner)
{
    return [&engine, owner = std::move(owner)](const ToolWindowKind& kind, MainViewModel& vm,
               core::IWindowProperties* record) -> std::unique_ptr<ToolWindowHost> {
        QString error;
        std::unique_ptr<QuickToolWindow> window
            = create(engine, kind.Source, &vm, owner ? owner() : nullptr, record, kind.TracksSize, &error);
        if (!window)
            qCWarning(lcQuickToolWindow) << "cannot build the window" << kind.Name << error;
        return window;
    };
}

QuickToolWindow::QuickToolWindow(QQuickWindow* window, QWindow* owner, core::IWindowProperties* record, bool tracksSize)
    : m_window(window)
    , m_owner(owner)
    , m_record(record)
    , m_tracksSize(tracksSize)
    , m_lastSize(window->size())
{
    // An owned window is a dialog of its owner: the window system keeps it above the main window and
    // with it (on X11 only a dialog names its owner in WM_TRANSIENT_FOR, a plain window does not).
    if (m_owner)
        window->setFlags((window->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // The window's close request (its button, Escape, the window manager) is seen on its way in.
    window->installEventFilter(this);
    if (m_record) {
        connect(window, &QWindow::xChanged, this, &QuickToolWindow::recordPosition);
        connect(window, &QWindow::yChanged, this, &QuickToolWindow::recordPosition);
    }
    if (m_record && m_tracksSize) {
        connect(window, &QWindow::widthChanged, this, &QuickToolWindow::recordSize);
        connect(window, &QWindow::heightChanged, this, &QuickToolWindow::recordSize);
    }
}

QuickToolWindow::~QuickToolWindow()
{
    if (m_window) {
        m_window->disconnect(this);
        m_window->hide();
        delete m_window.data();
    }
}

bool QuickToolWindow::isMinimized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMinimized);
}

void QuickToolWindow::restoreFromMinimized()
{
    if (!m_window)
        return;
    m_window->showNormal();
    m_window->raise();
    m_window->requestActivate();
}

void QuickToolWindow::place(const core::IWindowProperties& record)
{
    if (!m_window)
        return;
    const core::ToolWindowPlacementRecord placementRecord { record.Top, record.Left, record.Width, record.Height,
        record.Maximized };
    const QSize min = m_window->minimumSize();
    const QSize max = m_window->maximumSize();
    // A side the window fixes itself (the key-bindings window's width follows its content) bounds
    // nothing: the record's strict limits would otherwise refuse every size, the free side's too.
    const auto limitsOf = [](int low, int high) {
        return low == high ? std::pair { -1.0, std::numeric_limits<double>::infinity() }
                           : std::pair { double(low), double(high) };
    };
    const auto [minWidth, maxWidth] = limitsOf(min.width(), max.width());
    const auto [minHeight, maxHeight] = limitsOf(min.height(), max.height());
    const core::WindowSizeLimits limits { minWidth, maxWidth, minHeight, maxHeight };
    core::WindowPlacement placement
        = core::WindowPlacementRules::InitializeWindowSizeAndPosition(placementRecord, limits);
    const QScreen* screen = m_owner && m_owner->screen() ? m_owner->screen() : QGuiApplication::primaryScreen();
    // A record (hand-edited, or from a larger screen) never puts the window outside the working area
    // or makes it larger: the main window's rule, in the window system's own coordinates.
    if (screen) {
        const QRect area = screen->availableGeometry();
        core::ScreenSize working;
        working.WorkingAreaX = area.x();
        working.WorkingAreaY = area.y();
        working.WorkingAreaWidth = area.width();
        working.WorkingAreaHeight = area.height();
        working.X = screen->geometry().x();
        working.Y = screen->geometry().y();
        working.Width = screen->geometry().width();
        working.Height = screen->geometry().height();
        working.Scaling = 1;
        placement
            = core::WindowPlacementRules::FitToWorkingArea(placement, QSizeF(m_window->size()), QSizeF(min), working);
    }
    // The size first, so that centring uses it.
    if (placement.Size)
        m_window->resize(placement.Size->toSize());
    m_showMaximized = placement.Mode == core::WindowPlacementMode::Maximized;
    switch (placement.Mode) {
    case core::WindowPlacementMode::Maximized:
        break;
    case core::WindowPlacementMode::Manual:
        m_window->setPosition(placement.Position);
        break;
    case core::WindowPlacementMode::CenterScreen: {
        if (screen) {
            const QRect area = screen->availableGeometry();
            m_window->setPosition(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
        }
        break;
    }
    }
}

void QuickToolWindow::centreOnOwner()
{
    if (!m_window)
        return;
    QRect area;
    if (m_owner && m_owner->isVisible())
        area = m_owner->geometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        m_window->setPosition(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
}

void QuickToolWindow::show()
{
    if (!m_window)
        return;
    if (m_owner)
        m_window->setTransientParent(m_owner);
    if (m_showMaximized)
        m_window->showMaximized();
    else if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void QuickToolWindow::close()
{
    if (m_window)
        m_window->close();
}

bool QuickToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event's kind first: a window also sends events while it is being destroyed, when it is no
    // longer a QQuickWindow, and comparing it with the guarded pointer would cast it to one.
    if (event->type() == QEvent::Close && watched == m_window)
        Q_EMIT closing();
    return ToolWindowHost::eventFilter(watched, event);
}

void QuickToolWindow::recordPosition()
{
    if (!m_window || !m_record || !m_window->isVisible() || m_window->windowStates() != Qt::WindowNoState)
        return;
    m_record->Left = m_window->x();
    m_record->Top = m_window->y();
}

void QuickToolWindow::recordSize()
{
    if (!m_window || !m_record)
        return;
    const QSize size = m_window->size();
    const QSize old = std::exchange(m_lastSize, size);
    if (m_window->windowStates() != Qt::WindowNoState)
        return;
    if (const auto recorded = core::WindowPlacementRules::SetWindowSize(
            QSizeF(old), QSizeF(size), QSizeF(m_window->minimumSize()), QSizeF(size))) {
        m_record->Width = recorded->width();
        m_record->Height = recorded->height();
    }
}

} // namespace mervane::ui
