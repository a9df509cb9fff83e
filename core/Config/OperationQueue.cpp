#include "core/Config/OperationQueue.h"

#include <qcoro/qcorofuture.h>

#include <utility>

namespace mervane::core {

OperationQueue::Turn::Turn(std::shared_ptr<QPromise<void>> done)
    : m_done(std::move(done))
{ }

OperationQueue::Turn& OperationQueue::Turn::operator=(Turn&& other) noexcept
{
    if (this != &other) {
        release();
        m_done = std::move(other.m_done);
    }
    return *this;
}

OperationQueue::Turn::~Turn()
{
    release();
}

void OperationQueue::Turn::release()
{
    if (m_done) {
        m_done->finish();
        m_done.reset();
    }
}

QCoro::Task<OperationQueue::Turn> OperationQueue::waitForTurn()
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> previous = std::exchange(m_last, done->future());
    if (previous.isValid() && !previous.isFinished())
        co_await previous;
    co_return Turn(std::move(done));
}

} // namespace mervane::core
