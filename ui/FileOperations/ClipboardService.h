// The program's clipboard and the copy feedback: a copy that placed its content plays the short copy
// animation; one that placed nothing plays nothing and says nothing. GUI thread.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QClipboard;
class QMimeData;

namespace mervane::ui {

class ClipboardService
{
public:
    // The desktop's clipboard; null without a GUI application.
    static QClipboard* GetClipboard();
    // Runs the operation; when it placed its content, plays the copy animation and waits for it.
    // Any error yields false.
    static QCoro::Task<bool> ExecuteClipboardOperation(std::function<bool()> operation, bool animate = true);
    // Replaces the clipboard's content; false without a clipboard.
    static bool setContent(std::unique_ptr<QMimeData> data);
};

} // namespace mervane::ui
