// The viewer's navigation stack without a window, for the open and walk benchmarks: the main view
// model with the Linux platform service, the image display's sizing and titles (no window to size),
// the navigation service, and a record of every image put on show. Pictures get their display copies
// for a full-HD screen, as on a desktop of that size.
#pragma once

#include "core-linux/LinuxPlatformService.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/Navigation/DisplayNavigation.h"
#include "ui/Navigation/NavigationService.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QElapsedTimer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace mervane::bench {

class HeadlessNavigation
{
public:
    struct Shown
    {
        QString name;
        qint64 nanoseconds; // since the clock was started
        bool current; // the file of the navigation that is current at that moment
    };

    // Default settings (as on a first start), the empty translation, no folder watch.
    HeadlessNavigation();
    ~HeadlessNavigation();

    ui::MainViewModel* vm() const { return m_vm.get(); }
    void startClock() { m_clock.start(); }
    qint64 elapsedNanoseconds() const { return m_clock.nsecsElapsed(); }
    const std::vector<Shown>& shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

    // Runs the task to its end in a local event loop.
    static void run(QCoro::Task<void>&& task);
    // Processes events until the predicate holds or the time runs out; true when it holds.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs);

private:
    platform::LinuxPlatformService m_platform;
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<ui::ImageDisplayService> m_display;
    std::unique_ptr<ui::DisplayNavigation> m_displayNavigation;
    std::unique_ptr<ui::NavigationService> m_service;
    QElapsedTimer m_clock;
    std::vector<Shown> m_shown;
};

} // namespace mervane::bench
