// The clipboard's text as the platform layer reads it off the GUI thread, with a bound on its size.
#pragma once

#include <QString>

namespace mervane::core {

struct ClipboardTextRead
{
    enum class Status {
        // The platform has no way of its own: read the clipboard through Qt.
        Unavailable,
        // The clipboard offers no text.
        NoText,
        // The text is larger than asked for; it was not read whole.
        TooLarge,
        // Text holds the clipboard's text.
        Read,
    };
    Status Result = Status::Unavailable;
    QString Text;
};

} // namespace mervane::core
