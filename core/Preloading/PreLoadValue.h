// One entry of the preload cache: a decoded image model and whether its load is still running.
//
// A loading entry carries a completion signal that every waiter sees once the load ends, however it
// ends (success, failure or cancellation). Waiters block with a time limit and a stop token
// (waitForLoadingComplete) or hold a QFuture (WaitForLoadingCompleteAsync) that a coroutine can
// co_await; neither is ever resumed inside the entry's lock. While loading, and after a failed load,
// the model is the placeholder: its FileInfo only, no picture.
#pragma once

#include "core/Imaging/ImageModel.h"

#include <QFuture>
#include <QPromise>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace mervane::core {

class PreLoadValue
{
public:
    explicit PreLoadValue(ImageModelPtr model, bool isLoading = false);
    ~PreLoadValue();

    PreLoadValue(const PreLoadValue&) = delete;
    PreLoadValue& operator=(const PreLoadValue&) = delete;

    ImageModelPtr ImageModel() const;
    void setImageModel(ImageModelPtr model);
    // Replaces the model only while it is still `expected`; true when it did.
    bool replaceImageModel(const ImageModelPtr& expected, ImageModelPtr replacement);

    bool IsLoading() const;
    // false -> true opens a fresh completion signal; true -> false completes it and wakes every waiter.
    void setIsLoading(bool loading);

    // A future that finishes when the running load ends; already finished when nothing loads.
    QFuture<void> WaitForLoadingCompleteAsync() const;

    // Blocks until the load ends, the time limit passes or a stop is requested. True when the
    // entry is no longer loading.
    bool waitForLoadingComplete(std::chrono::milliseconds timeout, std::stop_token token = {}) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_finished;
    ImageModelPtr m_model;
    bool m_isLoading = false;
    std::optional<QPromise<void>> m_completion;
    QFuture<void> m_completionFuture;
};

using PreLoadValuePtr = std::shared_ptr<PreLoadValue>;

} // namespace mervane::core
