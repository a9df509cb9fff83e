// Reads the text of the X clipboard (the CLIPBOARD selection) over a connection of its own, so that
// the GUI thread, whose connection Qt reads, never waits for it: Qt reads a selection whole, and a
// clipboard holding hundreds of megabytes of text froze the window for seconds.
//
// The text is asked for as UTF8_STRING, then as STRING (Latin-1). A transfer larger than maxBytes
// stops as soon as that is known: at once when the owner states the size (a plain property, or the
// lower bound of an incremental transfer), else after maxBytes have arrived. Synchronous and
// blocking (up to timeoutMs between two answers of the owner): call it on a worker. Any thread.
#pragma once

#include "core/Platform/ClipboardTextRead.h"

#include <QByteArray>

namespace mervane::platform {

class X11ClipboardText
{
public:
    // displayName: the X display to ask ("" for $DISPLAY). Unavailable when it cannot be reached.
    static core::ClipboardTextRead read(const QByteArray& displayName, qint64 maxBytes, int timeoutMs = 10000);
};

} // namespace mervane::platform
