// Queues one work item on the GUI thread's dispatcher at the default priority and completes when it has
// run (and, for work that returns a task, when that task has ended). The item's failure travels to the
// awaiting caller. Dropped work (the application closing) completes without running.
#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace mervane::ui {

QCoro::Task<void> runOnUiThread(std::function<void()> work);
QCoro::Task<void> runOnUiThreadAsync(std::function<QCoro::Task<void>()> work);

} // namespace mervane::ui
