// The main window's behaviour beyond its markup: the moves between normal, maximised and full
// screen (keeping the window, the settings and the view model in step), minimising, centring, the
// answer to states entered from outside (the window manager's maximise, a double click), and the
// close request, which always goes through the closing sequence whatever route it came by.
//
// The window is frameless: it moves and resizes through the window system (startSystemMove and
// startSystemResize, called by the views), and its own title bar draws the caption buttons.
//
// It is the one owner of the window's geometry (MainWindowGeometry): the sizing rules write the
// image's size into the view models, and the controller turns them, the centring requests and the
// stored placement into one final position and size, applied once the window system has settled
// any state change; nothing else moves or resizes the window.
#pragma once

#include "ui/ViewModels/Services/IWindowPlacement.h"
#include "ui/Views/Main/Window/ClosingSequence.h"
#include "ui/Views/Main/Window/MainWindowGeometry.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include <QQuickWindow>

namespace mervane::ui {

class MainViewModel;

class MainWindowController : public QObject, public IWindowPlacement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the main window's controller.")

public:
    explicit MainWindowController(MainViewModel* vm, QObject* parent = nullptr);
    ~MainWindowController() override;

    // Takes the window over: its close requests, its state changes and its geometry.
    void attach(QQuickWindow* window);
    QQuickWindow* window() const override { return m_window; }

    // How the close ends; without it a close request only hides the window and stops.
    void setClosingSteps(ClosingSequence::Steps steps);

    QCoro::Task<void> Fullscreen(bool saveSettings);
    QCoro::Task<void> Maximize(bool saveSettings);
    QCoro::Task<void> Restore(bool saveSettings);
    // Restore when the settings record full screen, else full screen; then saves once more when asked.
    QCoro::Task<void> ToggleFullscreen(bool saveSettings);
    // Restore when the settings record maximised, else maximise; then saves once more when asked.
    QCoro::Task<void> ToggleMaximize(bool saveSettings);
    QCoro::Task<void> Minimize();
    QCoro::Task<void> ToggleTopMost();
    QCoro::Task<void> ToggleAutoFit();
    QCoro::Task<void> NormalWindow();
    // Centres the window in its screen's working area unless it is maximised or in full screen.
    void CenterWindowOnScreen() override;
    // Places the window where the settings say (no screen check: the window system corrects it).
    void InitializeWindowSizeAndPosition() override;
    // Stores the window's normal position and size in the settings (not when maximised or full screen).
    void SaveSize();
    // Asks the window to close, as the window manager's close request does.
    void CloseMainWindow();
    // A termination signal: the closing sequence starts at once, with no question asked (marks an
    // editor has not saved go, as its Discard drops them); nobody may be there to answer.
    void closeWithoutQuestions();
    // True once the window has been on screen. Before that its place and size are not yet the
    // window's own, and a close keeps those the settings hold.
    bool hasBeenOnScreen() const { return m_onScreen; }

    // For the views: the window buttons and the frameless window's moves and resizes.
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void maximizeRestore();
    Q_INVOKABLE void restore();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void close() { CloseMainWindow(); }
    // A double click on the image area: full screen when the setting DoubleClickBehavior asks for it.
    Q_INVOKABLE void imageAreaDoubleClicked();
    // Hands a drag of the title bar, the bars or the image area to the window system.
    Q_INVOKABLE void startMove();
    // Hands a drag of an edge or the grip to the window system; edges are Qt::Edges flags.
    Q_INVOKABLE void startResize(int edges);

    // The size the auto-fitted window takes for its content now (nothing when it follows no content).
    std::optional<QSize> fittedSize() const { return m_geometry.contentSize(); }

    // True from the start of a state transition until the window system has settled it.
    bool isChangingWindowState() const { return m_changingState; }
    bool isClosing() const { return m_closing != nullptr; }

Q_SIGNALS:
    // A close request arrived and the closing sequence started.
    void closingStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onWindowStateChanged(Qt::WindowState state);
    // The window is on another screen, or its screen changed size or scaling (a drag across screens,
    // a new resolution): the cached screen and the window's limits follow.
    void onScreenChanged();
    void watchScreen(QScreen* screen);
    void hideInterface();
    void restoreInterface();
    void beginTransition();
    void endTransitionLater();
    void onTransitionSettled();
    void adoptWindowState();
    void startClosing();
    // Size work runs once the window's width and height have both settled (they change one at a
    // time), and after the event that changed them.
    void scheduleSizeChange();
    void onSizeChanged();
    // An auto-fitted window takes the size of its content whenever the image or the bars change.
    void watchContentSize();
    void onGeometryAnswered(bool changed);
    // An auto-fitted window the window manager has given a size of its own (a drag of its frame, a
    // tiling key): it keeps that size, and the picture is laid out to fit it, until the next picture.
    void keepWindowManagerSize();
    void followContentAgain();

    MainViewModel* m_vm = nullptr;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_screenGeometry;
    QMetaObject::Connection m_screenScaling;
    ClosingSequence::Steps m_closingSteps;
    std::unique_ptr<ClosingSequence> m_closing;
    bool m_changingState = false;
    // Ends a state transition once the window's events about it have stopped coming.
    QTimer m_settle;
    // Takes a state the window system reports outside a transition once it has lasted.
    QTimer m_confirmState;
    QSize m_lastSize;
    bool m_sizeChangePending = false;
    bool m_onScreen = false;
    // The one writer of the window's position and size.
    MainWindowGeometry m_geometry;
};

} // namespace mervane::ui
