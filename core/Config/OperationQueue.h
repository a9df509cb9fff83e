// Runs asynchronous operations on one resource one at a time, in the order they asked.
//
// An operation awaits waitForTurn() and holds the returned Turn until it has finished; the next
// operation's wait completes when that Turn is destroyed. Waiting never blocks a thread: it
// suspends the coroutine, so awaiting from the GUI thread cannot deadlock. The queue itself is
// used from one thread (its owner's), like the records it protects.
#pragma once

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorotask.h>

#include <memory>

namespace mervane::core {

class OperationQueue
{
public:
    class Turn
    {
    public:
        Turn() = default;
        explicit Turn(std::shared_ptr<QPromise<void>> done);
        Turn(Turn&&) noexcept = default;
        Turn& operator=(Turn&& other) noexcept;
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn();

    private:
        void release();
        std::shared_ptr<QPromise<void>> m_done;
    };

    // Completes when every operation that asked before has released its turn.
    QCoro::Task<Turn> waitForTurn();

private:
    QFuture<void> m_last;
};

} // namespace mervane::core
