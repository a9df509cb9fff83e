// One row of the batch log: a file's label (or a thumbnail or failure text) and its sizes.
#pragma once

#include <QString>

namespace mervane::core {

struct BatchLogEntry
{
    QString FileName;
    QString OldSize;
    // "--" for a file that failed.
    QString NewSize;

    QString text() const { return FileName + u' ' + OldSize + QStringLiteral(" -> ") + NewSize; }
    bool operator==(const BatchLogEntry&) const = default;
};

} // namespace mervane::core
