// Writes a record as a JSON configuration file.
//
// The whole text is produced in memory before the file is touched, so a record that cannot be
// written (a number that is not finite) leaves the file as it was. The text is written as every save
// is (StagedFile): without a name in the same folder until it is renamed into place, so a file is
// never half-written and a run ended in the middle leaves nothing (where the file system has no
// unnamed files, the next start removes the listed temporary); temporaries of this file that earlier
// versions left are removed once an hour old.
// Only a regular file is ever replaced: a device, FIFO, socket or folder at the path, or at the end
// of a link, makes the write fail with a logged warning and stays as it is. UTF-8 without a
// byte-order mark. Missing folders are not created.
#pragma once

#include "core/Json/JsonRecord.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace mervane::core {

enum class JsonWriteResult {
    Written,
    // The system refused access to the file or its folder (a read-only file included).
    AccessDenied,
    // Any other failure: empty path, missing folder, disk full, a record that cannot be written.
    Failed,
};

class JsonFileHelper
{
public:
    // Writes text (std::nullopt: a record that could not be written) to path; synchronous.
    static JsonWriteResult writeJsonText(const QString& path, const std::optional<QByteArray>& text);

    // Produces the text of value on the caller's thread, then writes it on the thread pool.
    template <DescribedRecord T> static QCoro::Task<JsonWriteResult> WriteJsonAsync(const QString& path, const T& value)
    {
        return writeJsonTextAsync(path, writeJsonRecord(value));
    }

    static QCoro::Task<JsonWriteResult> writeJsonTextAsync(const QString& path, std::optional<QByteArray> text);
};

} // namespace mervane::core
