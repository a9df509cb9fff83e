/*
 * Wires the viewer's navigation objects together without a window, drives their coroutines and
 * events from the calling thread, and logs the images put on show. The constructor sets
 * process-wide defaults before it creates the view model and its services; the signal handler then
 * appends to m_shown, timed by m_clock. The destructor resets the static navigation state before
 * it detaches those services.
 */
#include "HeadlessNavigation.h"

#include "core/Config/SettingsManager.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace mervane::bench {
namespace {

// An exception from the task is swallowed here, so that quit() is reached either way and run() can
// return.
QCoro::Task<void> runAndQuit(QCoro::Task<void> task, QEventLoop* loop)
{
    try {
        co_await std::move(task);
    } catch (...) { }
    loop->quit();
}

} // namespace

HeadlessNavigation::HeadlessNavigation()
{
    core::SettingsManager::SetDefaults();
    core::TranslationManager::InstallEmptyTranslation();
    core::configureImageMagickLimits();
    ui::DisplayCopies::setShownSize(QSizeF(1920, 1080));
    m_vm = std::make_unique<ui::MainViewModel>(&m_platform, nullptr);
    m_display = std::make_unique<ui::ImageDisplayService>(m_vm.get());
    m_displayNavigation = std::make_unique<ui::DisplayNavigation>(m_vm.get());
    m_display->setNavigation(m_displayNavigation.get());
    m_vm->setImageDisplayService(m_display.get());
    m_service = std::make_unique<ui::NavigationService>(m_vm.get());
    m_vm->setNavigationService(m_service.get());
    m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
    QObject::connect(m_vm->Orvixer(), &ui::OrvixerModel::ImageSourceChanged, m_vm.get(), [this] {
        if (!m_vm->Orvixer()->ImageSource().isValid())
            return;
        const QString name = m_vm->Orvixer()->FileInfo().fileName();
        const std::optional<QString> current = ui::NavigationManager::GetCurrentFileName();
        // Before the list exists (the first image), the image is the opened file by definition.
        const bool isCurrent = !current || QFileInfo(*current).fileName() == name;
        // The time stays 0 until startClock() has been called.
        m_shown.push_back({ name, m_clock.isValid() ? m_clock.nsecsElapsed() : 0, isCurrent });
    });
}

HeadlessNavigation::~HeadlessNavigation()
{
    ui::NavigationManager::reset();
    ui::ImageLoader::reset();
    // The view model was given raw pointers to the services, which are destroyed before it as
    // members declared later, so both are cleared first.
    m_vm->setNavigationService(nullptr);
    m_vm->setImageDisplayService(nullptr);
    ui::DisplayCopies::clear();
}

void HeadlessNavigation::run(QCoro::Task<void>&& task)
{
    QEventLoop loop;
    auto wrapped = runAndQuit(std::move(task), &loop);
    // A task that ends without suspending has already called quit() on a loop that was not
    // running, which has no effect; exec() would then wait for a quit that never comes.
    if (!wrapped.isReady())
        loop.exec();
}

bool HeadlessNavigation::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A short tick so that the wait wakes up to look, without spinning.
    QTimer tick;
    tick.start(1);
    // Checked before the deadline, so a condition that already holds succeeds even with a timeout
    // of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace mervane::bench
