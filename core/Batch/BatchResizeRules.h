// The pure rules of a batch: output names and formats, the sizes of outputs and thumbnails, log
// labels, the backup folder's name and the number of workers.
#pragma once

#include "core/Batch/BatchResizeOptions.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::core {

class BatchResizeRules
{
public:
    // The output's extension with its dot (".jpg"), or none for no conversion (the source's format).
    static std::optional<QString> conversionExtension(int conversionTarget);
    // The output's file name: the source's name, its extension replaced when converting.
    static QString outputFileName(const QString& sourcePath, int conversionTarget);

    // For each source, the index of the source whose output takes the output path it shares: no two
    // outputs of one batch replace each other. A source that is written over itself keeps its own
    // path; otherwise the first in list order does. A source's own index means it writes its output.
    static QList<int> outputOwners(const QStringList& sources, const QStringList& outputs);

    // The size of the main output, or none when the image keeps its size. Zero, negative and
    // missing values mean no resize.
    static std::optional<QSize> mainSize(QSize source, const BatchResizeOptions& options);
    // The size of a thumbnail made from an image of size current, or none when it keeps that size.
    static std::optional<QSize> thumbSize(QSize current, const BatchThumb& thumb);

    // "Photos/a.jpg" for /home/me/Photos/a.jpg: the folder's own name and the file name.
    static QString logLabel(const QString& sourcePath);
    // The backup folder's name: the prefix and the local time "yyyy-MM-dd_HH-mm-ss".
    static QString backupFolderName(const QString& prefix, const QDateTime& localTime);
    // The folder a path lies in, resolved for comparison (links, "..", trailing separators).
    static QString comparableFolder(const QString& folder);

    // The quality an output with this extension is written at when none is chosen: its encoder's
    // default (JPEG 92, WebP 75, AVIF and HEIC 50, JPEG XL 90); none for lossless formats.
    static std::optional<int> defaultQuality(const QString& extension);
    // The quality an output with this extension is written at: the chosen one while the quality is
    // on, the default otherwise; none for lossless formats, which have none.
    static std::optional<int> qualityFor(const QString& extension, const BatchResizeOptions& options);
    // What the outputs of the whole list are written at (an empty list is taken as JPEG outputs): the
    // one quality of its lossy outputs (none when every output is lossless), and whether their
    // qualities differ by format (their encoders' defaults, while no quality is chosen); Quality is
    // then that of the first lossy output.
    struct ListQuality
    {
        std::optional<int> Quality;
        bool DiffersByFormat = false;
    };
    static ListQuality listQuality(const BatchResizeOptions& options);

    // The workers of a batch: the request when above 0, otherwise processors − 2; never below 1.
    static int workerCount(int requested, int processors);
};

} // namespace mervane::core
