// Waiting on the GUI thread for an image that the preloader is still decoding, with a time limit
// and a stop token, without blocking the thread.
#pragma once

#include "core/Preloading/PreLoadValue.h"

#include <chrono>
#include <stop_token>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

// True once the entry is no longer loading (at once when it is not); false when the time ran out or
// stop was requested first.
QCoro::Task<bool> waitUntilLoaded(core::PreLoadValuePtr entry, std::chrono::milliseconds timeout, std::stop_token stop);

} // namespace mervane::ui
