// Turns the selection of the file-associations page into associate and unassociate calls of
// FileAssociationManager. On this system the process applies the selection itself: associations are
// per user, so no elevated helper and no request file are involved.
#pragma once

#include "core/FileAssociations/FileTypeGroup.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace mervane::core {

class FileAssociationProcessor
{
public:
    // One extension to associate (with its row's description) or to unassociate.
    struct Change
    {
        QString extension;
        QString description;
        bool associate = true;

        bool operator==(const Change&) const = default;
    };

    // The selection in walking order: rows left alone are skipped; each extension text is split at
    // "," and spaces, trimmed, and given a leading "." where it lacks one. GUI thread (reads the groups).
    static std::vector<Change> walkSelection(const QList<FileTypeGroup*>& groups);

    // Reads the selection now and applies it one extension after another. True when every call
    // succeeded; false when any association or removal failed (the others are still applied) or when
    // no service is set while there was something to apply. GUI thread; the service works off it.
    static QCoro::Task<bool> SetFileAssociations(QList<FileTypeGroup*> groups);
    static QCoro::Task<bool> HandleDirectAssociations(std::vector<Change> changes);
};

} // namespace mervane::core
