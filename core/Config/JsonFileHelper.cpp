#include "core/Config/JsonFileHelper.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace mervane::core {

Q_LOGGING_CATEGORY(lcConfigWrite, "mervane.config", QtWarningMsg)

namespace {

// Tells a refusal by the system apart from other failures, after an opening failed.
JsonWriteResult classifyOpenFailure(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return JsonWriteResult::Failed;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return JsonWriteResult::AccessDenied;
    return JsonWriteResult::Failed;
}

} // namespace

JsonWriteResult JsonFileHelper::writeJsonText(const QString& path, const std::optional<QByteArray>& text)
{
    if (!text || path.isEmpty())
        return JsonWriteResult::Failed;

    // The rename of a temporary file would replace a read-only file; the system would refuse an
    // in-place write, so refuse it here as well.
    const QFileInfo target(path);
    if (target.isDir())
        return JsonWriteResult::Failed;
    if (target.exists() && !target.isWritable())
        return JsonWriteResult::AccessDenied;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcConfigWrite) << "cannot open" << path << file.errorString();
        return classifyOpenFailure(path);
    }
    if (file.write(*text) != text->size()) {
        qCDebug(lcConfigWrite) << "cannot write" << path << file.errorString();
        file.cancelWriting();
        return JsonWriteResult::Failed;
    }
    if (!file.commit()) {
        qCDebug(lcConfigWrite) << "cannot commit" << path << file.errorString();
        return classifyOpenFailure(path) == JsonWriteResult::AccessDenied ? JsonWriteResult::AccessDenied
                                                                          : JsonWriteResult::Failed;
    }
    return JsonWriteResult::Written;
}

QCoro::Task<JsonWriteResult> JsonFileHelper::writeJsonTextAsync(const QString& path, std::optional<QByteArray> text)
{
    // The future is a named variable: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<JsonWriteResult> future
        = QtConcurrent::run([path, text = std::move(text)] { return JsonFileHelper::writeJsonText(path, text); });
    co_return co_await future;
}

} // namespace mervane::core
