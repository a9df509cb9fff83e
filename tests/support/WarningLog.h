// Collects the warnings logged while it lives (one at a time, GUI thread).
#pragma once

#include <QString>
#include <QtGlobal>

namespace mervane::test {

class WarningLog
{
public:
    // The pointer is set before the handler is installed, so the first message already finds its
    // log.
    WarningLog() { s_current = this, m_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // Searches all messages joined by newlines, with case mattering.
    bool mentions(const QString& text) const { return m_messages.contains(text); }
    QString messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Other message types are dropped, not passed to the previous handler, so debug output is
        // silent while a log lives.
        if (type == QtWarningMsg && s_current)
            s_current->m_messages += message + u'\n';
    }
    static inline WarningLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QString m_messages;
};

} // namespace mervane::test
