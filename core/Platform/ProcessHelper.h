// Hands a web address to the desktop's default browser.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace mervane::core {

class ProcessHelper
{
public:
    // Opens an http or https address with the desktop's handler for web links; nothing for a blank
    // text or any other scheme (a file, a program, a custom handler). True when it was handed over.
    static bool OpenLink(const QString& link);

    // Tests put a recorder in place of the desktop; an empty function restores it.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
};

} // namespace mervane::core
