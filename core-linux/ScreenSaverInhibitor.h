// Holds off the screen saver and the system's idle sleep through the desktop's
// org.freedesktop.ScreenSaver service on the session bus. Without a session bus or the service the
// requests do nothing. The calls never block: the inhibition cookie arrives later, and a release
// requested before it arrived is carried out when it does. GUI thread.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

namespace mervane::platform {

class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* Service = "org.freedesktop.ScreenSaver";
    static constexpr const char* Path = "/org/freedesktop/ScreenSaver";
    static constexpr const char* Interface = "org.freedesktop.ScreenSaver";

    explicit ScreenSaverInhibitor(QDBusConnection bus, QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // One inhibition at a time: asking again while it is held does nothing.
    void inhibit(const QString& reason);
    void release();

    // Whether an inhibition is wanted (asked for and not released).
    bool isInhibiting() const { return m_wanted; }
    // The desktop's cookie of the inhibition it holds, once it has answered.
    std::optional<quint32> cookie() const { return m_cookie; }

Q_SIGNALS:
    // The desktop answered a request (for tests and diagnostics).
    void answered();

private:
    void uninhibit(quint32 cookie);

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_waiting = false;
    std::optional<quint32> m_cookie;
};

} // namespace mervane::platform
