// Everything one batch needs, copied from the batch window's view model when the batch starts, so
// that the workers never touch the view model.
#pragma once

#include "core/Batch/BatchThumb.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace mervane::core {

class LanguageModel;

// The values are the indices of the batch window's lists.
enum class ConversionTarget { NoConversion = 0, Png, Jpg, Webp, Avif, Heic, Jxl };
enum class CompressionMode { None = 0, Lossless, Lossy };
enum class ResizeMode { NoResize = 0, Percentage, WidthAndHeight, Width, Height };

struct BatchResizeOptions
{
    QString OutputFolder;
    // Full paths, in list order.
    QList<QString> Files;

    int SelectedConversionTarget = 0;
    int SelectedCompressionMode = 1;
    bool IsQualityEnabled = false;
    int QualityValue = 75;

    bool IsPercentageResizing = false;
    bool IsWidthAndHeightResizing = false;
    bool IsWidthResizing = false;
    bool IsHeightResizing = false;
    double PercentageValue = 100;
    int WidthValue = 0;
    int HeightValue = 0;
    int SingleWidthValue = 0;
    int SingleHeightValue = 0;
    bool IsKeepingAspectRatio = true;

    // How many of BatchThumbs are made (below 1: none).
    int ThumbnailCount = 0;
    std::array<BatchThumb, 7> BatchThumbs {};

    // Texts of the user's language: the backup folder's name without its time stamp ("Mervane Batch
    // resize backup ") and the word that starts a thumbnail's log row.
    QString BackupFolderPrefix = QStringLiteral("Mervane Batch resize backup ");
    QString ThumbnailText = QStringLiteral("Thumbnail");
    // The language record the log's own messages are written in (null: English).
    std::shared_ptr<const LanguageModel> Language;

    // At most this many files at once; 0: the processor count less two (at least one).
    int MaxWorkers = 0;
};

} // namespace mervane::core
