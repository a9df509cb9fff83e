// Starts the asynchronous work of an input event without waiting for it. A failure ends that event's
// handling without a message (it is logged in "mervane.keys"); the next event is handled normally.
#pragma once

#include <qcoro/qcorotask.h>

namespace mervane::ui {

void runInputTask(QCoro::Task<void>&& task);

} // namespace mervane::ui
