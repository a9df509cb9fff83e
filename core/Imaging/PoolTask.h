// Runs a synchronous worker on Qt's global thread pool and hands its result back as a QCoro task.
//
// The public ...Async functions are plain functions that call this, rather than coroutines with
// class-type parameters: GCC 12 destroys a temporary passed by value to a coroutine twice, which
// would corrupt callers' QFileInfo arguments.
#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <type_traits>
#include <utility>

namespace mervane::core {

namespace detail {

// QCoro tasks start eagerly, so the future is moved into the frame before the caller's
// temporary ends.
template <typename T> QCoro::Task<T> awaitPoolFuture(QFuture<T>&& future)
{
    QFuture<T> owned = std::move(future);
    co_return co_await owned;
}

} // namespace detail

template <typename Fn> QCoro::Task<std::invoke_result_t<Fn>> runOnPool(Fn fn)
{
    return detail::awaitPoolFuture(QtConcurrent::run(std::move(fn)));
}

} // namespace mervane::core
