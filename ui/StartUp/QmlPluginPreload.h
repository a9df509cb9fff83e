// Loads the Qt Quick plugins the main window imports on a worker thread, started before the
// application object: their libraries are mapped and relocated while the display connection, the
// settings and the fonts are set up, and the engine finds them loaded instead of loading them while
// the first frame waits.
#pragma once

#include <atomic>
#include <thread>

namespace mervane::ui {

class QmlPluginPreload
{
public:
    QmlPluginPreload();
    // Waits for the worker: it holds nothing the program needs, but ends before the program does.
    ~QmlPluginPreload();

    QmlPluginPreload(const QmlPluginPreload&) = delete;
    QmlPluginPreload& operator=(const QmlPluginPreload&) = delete;

    // Waits until every plugin has been loaded (or found missing).
    void wait();
    // How many plugins were loaded; final after wait().
    int loadedCount() const;
    // How many plugins are asked for.
    static int pluginCount();

private:
    std::atomic<int> m_loaded { 0 };
    std::thread m_worker;
};

} // namespace mervane::ui
