/*
 * Guards one cached model and its loading flag with a single mutex and announces the end of a load
 * in two ways. setIsLoading drives both: a condition variable for blocked threads, a promise for
 * futures. A finished model must be stored before the flag is cleared, because waiters may read it
 * as soon as they wake.
 */
#include "core/Preloading/PreLoadValue.h"

#include <utility>

namespace mervane::core {

PreLoadValue::PreLoadValue(ImageModelPtr model, bool isLoading)
    : m_model(std::move(model))
{
    // The flag starts false, so true opens the promise here and false returns early.
    setIsLoading(isLoading);
}

PreLoadValue::~PreLoadValue()
{
    // An entry dropped while still marked loading must not leave future-holders waiting.
    if (m_completion)
        m_completion->finish();
}

ImageModelPtr PreLoadValue::ImageModel() const
{
    std::lock_guard lock(m_mutex);
    return m_model;
}

void PreLoadValue::setImageModel(ImageModelPtr model)
{
    ImageModelPtr previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_model, std::move(model));
    }
    // The previous model (and its pixels, if this was the last holder) is released outside the lock.
}

bool PreLoadValue::replaceImageModel(const ImageModelPtr& expected, ImageModelPtr replacement)
{
    ImageModelPtr previous;
    {
        std::lock_guard lock(m_mutex);
        // A model stored since the caller read `expected` wins and is not overwritten.
        if (m_model != expected)
            return false;
        previous = std::exchange(m_model, std::move(replacement));
    }
    return true;
}

bool PreLoadValue::IsLoading() const
{
    std::lock_guard lock(m_mutex);
    return m_isLoading;
}

void PreLoadValue::setIsLoading(bool loading)
{
    std::optional<QPromise<void>> completed;
    {
        std::lock_guard lock(m_mutex);
        // A repeated true must not replace the promise that current waiters hold.
        if (m_isLoading == loading)
            return;
        m_isLoading = loading;
        if (loading) {
            m_completion.emplace();
            m_completion->start();
            m_completionFuture = m_completion->future();
        } else {
            // Moved out under the lock, so m_completion is set only while loading and one caller
            // finishes it.
            completed = std::exchange(m_completion, std::nullopt);
            m_completionFuture = QFuture<void>();
        }
    }
    // Waiters resume outside the entry lock.
    m_finished.notify_all();
    if (completed)
        completed->finish();
}

QFuture<void> PreLoadValue::WaitForLoadingCompleteAsync() const
{
    std::lock_guard lock(m_mutex);
    if (m_isLoading)
        return m_completionFuture;
    return QtFuture::makeReadyFuture();
}

bool PreLoadValue::waitForLoadingComplete(std::chrono::milliseconds timeout, std::stop_token token) const
{
    std::unique_lock lock(m_mutex);
    // Returns the predicate's final value, so a load ending right at the timeout still gives true.
    return m_finished.wait_for(lock, token, timeout, [this] { return !m_isLoading; });
}

} // namespace mervane::core
