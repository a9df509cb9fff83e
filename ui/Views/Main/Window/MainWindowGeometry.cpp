#include "ui/Views/Main/Window/MainWindowGeometry.h"

#include "ui/ImageViewing/WindowResizing.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/Views/Main/MainWindowRules.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

Q_LOGGING_CATEGORY(lcGeometry, "mervane.window.geometry", QtWarningMsg)

namespace mervane::ui {

namespace {

// A window system that moves or sizes a window otherwise than asked answers within this time.
constexpr int AnswerTimeoutMs = 800;
// The largest side Qt gives a window, its maximum size when nothing caps it.
constexpr int UncappedSide = (1 << 24) - 1;

} // namespace

MainWindowGeometry::MainWindowGeometry(MainViewModel* vm, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
{
    m_answerTimeout.setSingleShot(true);
    m_answerTimeout.setInterval(AnswerTimeoutMs);
    connect(&m_answerTimeout, &QTimer::timeout, this, &MainWindowGeometry::onAnswered);
}

void MainWindowGeometry::attach(QWindow* window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    // QWindow::geometry() gives what was last asked for at once; these signals tell what the window
    // system has really done.
    m_reported = window->geometry();
    connect(window, &QWindow::xChanged, this, [this](int x) {
        m_reported.moveLeft(x);
        onWindowGeometryChanged();
    });
    connect(window, &QWindow::yChanged, this, [this](int y) {
        m_reported.moveTop(y);
        onWindowGeometryChanged();
    });
    connect(window, &QWindow::widthChanged, this, [this](int width) {
        m_reported.setWidth(width);
        onWindowGeometryChanged();
    });
    connect(window, &QWindow::heightChanged, this, [this](int height) {
        m_reported.setHeight(height);
        onWindowGeometryChanged();
    });
    // The window system places a window when it maps it: the first place is checked as well.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            requestFit();
    });
}

void MainWindowGeometry::requestFit()
{
    schedule();
}

void MainWindowGeometry::requestCentre()
{
    m_centre = true;
    schedule();
}

void MainWindowGeometry::requestRectangle(const QRect& rectangle)
{
    m_rectangle = rectangle;
    m_centre = false;
    schedule();
}

void MainWindowGeometry::setHeld(bool held)
{
    m_held = held;
    if (!held)
        schedule();
}

void MainWindowGeometry::releaseSizeCap()
{
    if (m_window)
        m_window->setMaximumSize(QSize(UncappedSide, UncappedSide));
}

void MainWindowGeometry::schedule()
{
    // Requests of one turn of the event loop (a new image writes several sizes, a centring follows)
    // become one geometry.
    if (m_scheduled)
        return;
    // A window not shown yet has no window system to ask: it takes its geometry now, and appears
    // there.
    if (m_window && !m_window->isVisible() && !m_held) {
        apply();
        return;
    }
    m_scheduled = true;
    QTimer::singleShot(0, this, &MainWindowGeometry::apply);
}

bool MainWindowGeometry::isNormal() const
{
    return m_window && !(m_window->windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QRect MainWindowGeometry::workingArea() const
{
    const QScreen* screen = m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QRect();
    // The window's geometry leaves out a frame the window system may draw around it.
    return screen->availableGeometry() - (m_window ? m_window->frameMargins() : QMargins());
}

QSize MainWindowGeometry::minimumSize(const QRect& area) const
{
    if (!m_vm)
        return {};
    const MainWindowViewModel* mw = m_vm->MainWindow();
    MainWindowRules::Minimum minimum;
    minimum.Window = QSizeF(mw->WindowMinWidth(), mw->WindowMinHeight());
    minimum.EditorView = mw->EditorViewMinSize();
    minimum.TitlebarHeight = mw->TitlebarHeight();
    minimum.IsTitlebarShown = mw->IsTopToolbarShown();
    minimum.BottombarHeight = mw->BottombarHeight();
    minimum.IsBottombarShown = mw->IsBottomToolbarShown();
    minimum.WorkingArea = area.size();
    return MainWindowRules::minimumSize(minimum);
}

std::optional<QSize> MainWindowGeometry::contentSize() const
{
    if (!m_vm)
        return std::nullopt;
    const MainWindowViewModel* mw = m_vm->MainWindow();
    const bool startScreen = mw->CurrentView() == MainWindowViewModel::ViewKind::StartUpMenu;
    if (!settings::window().AutoFit || mw->SizeToContent() != MainWindowViewModel::SizeToContentMode::WidthAndHeight
        || (mw->CurrentView() != MainWindowViewModel::ViewKind::ImageViewer && !startScreen))
        return std::nullopt;
    MainWindowRules::Content content;
    if (startScreen) {
        content.ImageWidth = MainWindowRules::StartUpMenuSide;
        content.ImageHeight = MainWindowRules::StartUpMenuSide;
    } else {
        const OrvixerModel* orvixer = m_vm->Orvixer();
        content.ImageWidth = orvixer->ImageWidth();
        content.ImageHeight = orvixer->ImageHeight();
        content.RotationAngle = orvixer->RotationAngle();
        content.ScrollViewerWidth = orvixer->ScrollViewerWidth();
        content.ScrollViewerHeight = orvixer->ScrollViewerHeight();
        content.GalleryHeight = m_vm->Gallery()->GalleryMargin().bottom;
    }
    content.TitlebarHeight = mw->TitlebarHeight();
    content.IsTitlebarShown = mw->IsTopToolbarShown();
    content.BottombarHeight = mw->BottombarHeight();
    content.IsBottombarShown = mw->IsBottomToolbarShown();
    const QSize minimum = minimumSize(workingArea());
    content.MinWidth = minimum.width();
    content.MinHeight = minimum.height();
    return MainWindowRules::sizeToContent(content);
}

PlacementRequest MainWindowGeometry::request(const QRect& area) const
{
    PlacementRequest request;
    request.Size = contentSize();
    request.MinimumSize = minimumSize(area);
    return request;
}

bool MainWindowGeometry::hasFittedSize() const
{
    if (!m_window || !isNormal())
        return true;
    const QRect area = workingArea();
    const PlacementRequest fit = request(area);
    if (!fit.Size)
        return true;
    return MainWindowPlacement::place(m_window->geometry(), fit, area).size() == m_window->size();
}

QRect MainWindowGeometry::ownGeometry() const
{
    if (!m_window)
        return {};
    const QRect now = m_window->geometry();
    if (!m_beforeRoom || now.size() != m_roomSize)
        return now;
    PlacementRequest back;
    back.Size = m_beforeRoom->size();
    return MainWindowPlacement::place(now, back, QRect());
}

void MainWindowGeometry::followEditorRoom(const QRect& current, PlacementRequest& request)
{
    const bool claimed = m_vm && !m_vm->MainWindow()->EditorViewMinSize().isEmpty();
    if (claimed && !m_beforeRoom) {
        m_beforeRoom = current;
        m_roomSize = current.size();
    } else if (!claimed && m_beforeRoom) {
        const QRect before = *std::exchange(m_beforeRoom, std::nullopt);
        // An auto-fitted window follows its content anyway; a window the user resized meanwhile
        // keeps that size.
        if (!request.Size && current.size() == m_roomSize)
            request.Size = before.size();
    }
}

void MainWindowGeometry::apply()
{
    m_scheduled = false;
    // Requests wait for the end of a transition; a maximised, minimised or full-screen window
    // belongs to the window system, and a centring asked for meanwhile no longer applies.
    if (!m_window || m_held)
        return;
    // Built on what was last asked for: an answer still on its way does not undo a newer request.
    // Otherwise the window's geometry is the newest known (a move by the user included). Taken
    // before the minimum changes, which may resize the window at once.
    const QRect known = m_target.value_or(m_window->geometry());
    const QRect area = workingArea();
    PlacementRequest request = this->request(area);
    if (m_window->minimumSize() != request.MinimumSize)
        m_window->setMinimumSize(request.MinimumSize);
    if (!isNormal()) {
        m_centre = false;
        m_rectangle.reset();
        return;
    }
    request.CentreOnScreen = std::exchange(m_centre, false);
    const QRect current = m_rectangle.value_or(known);
    m_rectangle.reset();
    followEditorRoom(current, request);
    const QRect target = MainWindowPlacement::place(current, request, area);
    if (m_beforeRoom && target.size() != current.size())
        m_roomSize = target.size();
    // The cap first: a cap below the size applied would resize the window once more.
    if (!area.isEmpty() && m_window->maximumSize() != area.size())
        m_window->setMaximumSize(area.size());
    if (target == known)
        return;
    qCDebug(lcGeometry) << "from" << known << "to" << target << "in" << area;
    if (!m_target) {
        m_geometryBefore = known;
        m_corrected = false;
    }
    m_target = target;
    m_answerTimeout.start();
    m_window->setGeometry(target);
}

void MainWindowGeometry::onWindowGeometryChanged()
{
    // A window that is not shown yet takes a geometry at once, inside setGeometry.
    if (m_target && m_reported == *m_target)
        onAnswered();
}

void MainWindowGeometry::onAnswered()
{
    m_answerTimeout.stop();
    if (!m_target || !m_window)
        return;
    // The window system may have placed the window otherwise (a size it refused, a panel it keeps
    // clear): the final frame is brought inside the working area once more, once.
    if (isNormal() && !m_held && !m_corrected) {
        const QRect area = workingArea();
        const QRect inside = MainWindowPlacement::keepInside(m_reported, area);
        if (inside != m_reported) {
            qCDebug(lcGeometry) << "answered" << m_reported << "outside" << area << "moved to" << inside;
            m_corrected = true;
            m_target = inside;
            m_answerTimeout.start();
            m_window->setGeometry(inside);
            return;
        }
    }
    m_target.reset();
    qCDebug(lcGeometry) << "answered" << m_reported << "was" << m_geometryBefore;
    Q_EMIT answered(m_reported != m_geometryBefore);
}

} // namespace mervane::ui
