// Connects the keyboard dispatch and the wheel and side-button rules to the running program: the main
// window, the one main view model and the services it holds. attach() is the start-up's one call: it
// installs the window's input filter, makes this object the dispatch's host, hands the image view to
// the wheel rules and starts loading the key bindings (a file that cannot be used is told once in the
// message overlay).
#pragma once

#include "core/Keybindings/KeyboardDispatchHost.h"
#include "ui/Input/ImageScrollViewerAdapter.h"
#include "ui/Input/MouseInputHost.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

namespace mervane::ui {

class ImageViewer;
class MainViewModel;

class MainWindowInput : public QObject, public core::KeyboardDispatchHost, public MouseInputHost
{
    Q_OBJECT

public:
    // Owned by the window.
    static MainWindowInput* attach(QQuickWindow* window, MainViewModel* vm);
    ~MainWindowInput() override;

    // Keyboard.
    bool isCropMode() const override;
    QCoro::Task<void> cropKeyDown(core::Key key) override;
    bool isModalOpen() const override;
    bool hasOpenPopUp() const override;
    void closeOpenPopUp() override;
    void sendKeyToOpenPopUp(core::Key key) override;
    bool isTitleBeingEdited() const override;
    int openWindowCount() const override;
    void closeNewestWindow() override;
    bool isSlideshowRunning() const override;
    void stopSlideshow() override;
    void startClose() override;
    bool isCommandAllowed(const QString& name) const override;
    QCoro::Task<void> runCommand(core::CommandPtr command) override;

    // Mouse.
    bool isImageViewCurrent() const override;
    QCoro::Task<void> navigate(bool next) override;
    QCoro::Task<void> callCommand(QString name) override;

    // The application's open windows, oldest first (the main window among them).
    static QList<QWindow*> openWindows();

private:
    MainWindowInput(QQuickWindow* window, MainViewModel* vm);
    void loadKeybindings();
    // Hands the image view, its scroll viewer and its wheel zoom to the wheel rules whenever the view
    // model gets its image view.
    void registerImageView();
    // The viewer's scroll viewer is made again when its parts change.
    void refreshScrollViewer();

    QPointer<QQuickWindow> m_window;
    QPointer<ImageViewer> m_viewer;
    QPointer<MainViewModel> m_vm;
    ImageScrollViewerAdapter m_scrollViewer;
};

} // namespace mervane::ui
