/*
 * Works out a batch's decisions without touching a pixel: output names, which source owns a
 * clashing output path, target sizes, qualities, labels and the worker count. The functions keep
 * no state between calls; they take the options or plain values and return a result. An empty
 * optional means there is nothing to apply, so the picture keeps its size, the file its name or
 * the encoder its own setting. The engine settles backup and output owners before its workers
 * start, then asks for sizes and qualities file by file.
 */
#include "core/Batch/BatchResizeRules.h"

#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Webp/WebpEncoder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {
namespace {

// Sides are kept between 1 and the largest int, so a tiny percentage still gives a picture.
int batchSide(double value)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // as 1.
    if (!(value >= 1))
        return 1;
    // The limit is tested before rounding, because a larger value would not fit the int. Halves
    // round up here: 2.5 gives 3.
    return value >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                            : static_cast<int>(std::lround(value));
}

// Scales both sides by one factor and rounds them separately: 1000 x 3 at 0.1 gives 100 x 1, as
// the 0.3 is lifted to 1. A zero, negative or NaN factor gives no size.
std::optional<QSize> batchScaled(QSize source, double factor)
{
    if (!(factor > 0) || source.isEmpty())
        return std::nullopt;
    return QSize(batchSide(source.width() * factor), batchSide(source.height() * factor));
}

} // namespace

std::optional<QString> BatchResizeRules::conversionExtension(int conversionTarget)
{
    switch (static_cast<ConversionTarget>(conversionTarget)) {
    case ConversionTarget::Png:
        return QStringLiteral(".png");
    case ConversionTarget::Jpg:
        return QStringLiteral(".jpg");
    case ConversionTarget::Webp:
        return QStringLiteral(".webp");
    case ConversionTarget::Avif:
        return QStringLiteral(".avif");
    case ConversionTarget::Heic:
        return QStringLiteral(".heic");
    case ConversionTarget::Jxl:
        return QStringLiteral(".jxl");
    case ConversionTarget::NoConversion:
        break;
    }
    // Reached for NoConversion and also for a number outside the enumeration, so an unknown index
    // keeps the source's name.
    return std::nullopt;
}

QString BatchResizeRules::outputFileName(const QString& sourcePath, int conversionTarget)
{
    const QString name = QFileInfo(sourcePath).fileName();
    const std::optional<QString> extension = conversionExtension(conversionTarget);
    if (!extension)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place starts a hidden file's name, not an extension: ".scan" becomes
    // ".scan.png", while "a.b.tif" becomes "a.b.png".
    return (dot > 0 ? name.left(dot) : name) + *extension;
}

// Returns, for each output, the index of the source allowed to write it; the engine fails a file
// whose owner is another index. With /in/a.png and /out/a.jpg both converted to /out/a.jpg, the
// first pass gives the path to index 1, so the result is {1, 1} and the first file is refused.
QList<int> BatchResizeRules::outputOwners(const QStringList& sources, const QStringList& outputs)
{
    const auto key = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    QHash<QString, int> owner;
    // A file replaced by its own output first: any other source written there would destroy it
    // before it was read.
    for (qsizetype i = 0; i < outputs.size() && i < sources.size(); ++i) {
        const QString output = key(outputs[i]);
        // When the same file is listed twice, the earlier entry keeps the path.
        if (output == key(sources[i]) && !owner.contains(output))
            owner.insert(output, int(i));
    }
    QList<int> owners;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const QString output = key(outputs[i]);
        auto found = owner.constFind(output);
        // Paths not claimed in the first pass go to the first source in list order.
        if (found == owner.constEnd())
            found = owner.insert(output, int(i));
        owners.append(found.value());
    }
    return owners;
}

// The first mode flag set decides, in the order tested here; a mode with an unusable value gives
// no size and does not fall through to the next.
std::optional<QSize> BatchResizeRules::mainSize(QSize source, const BatchResizeOptions& options)
{
    if (source.isEmpty())
        return std::nullopt;
    if (options.IsPercentageResizing)
        return batchScaled(source, options.PercentageValue / 100.0);
    if (options.IsWidthAndHeightResizing) {
        if (options.WidthValue <= 0 || options.HeightValue <= 0)
            return std::nullopt;
        if (!options.IsKeepingAspectRatio)
            return QSize(options.WidthValue, options.HeightValue);
        // The smaller ratio makes the picture fit inside the box: 4000 x 3000 into 800 x 800 takes
        // min(0.2, 0.267) and gives 800 x 600. The factor may exceed 1, so small pictures are
        // enlarged.
        const double factor
            = std::min(double(options.WidthValue) / source.width(), double(options.HeightValue) / source.height());
        return batchScaled(source, factor);
    }
    if (options.IsWidthResizing) {
        if (options.SingleWidthValue <= 0)
            return std::nullopt;
        // Multiplied as double, since the product of two large sides can overflow an int. 4000 x
        // 3000 at width 1000 gives height 750.
        return QSize(
            options.SingleWidthValue, batchSide(double(source.height()) * options.SingleWidthValue / source.width()));
    }
    if (options.IsHeightResizing) {
        if (options.SingleHeightValue <= 0)
            return std::nullopt;
        return QSize(
            batchSide(double(source.width()) * options.SingleHeightValue / source.height()), options.SingleHeightValue);
    }
    return std::nullopt;
}

// Works from the size passed in, and the engine passes the picture as the previous thumbnail left
// it, so percentages compound: 50 and then 50 again turn a width of 2000 into 1000 and then 500.
std::optional<QSize> BatchResizeRules::thumbSize(QSize current, const BatchThumb& thumb)
{
    if (current.isEmpty())
        return std::nullopt;
    if (thumb.Percentage)
        return batchScaled(current, *thumb.Percentage / 100.0);
    if (thumb.Width) {
        if (!(*thumb.Width >= 1))
            return std::nullopt;
        const int width = batchSide(*thumb.Width);
        return QSize(width, batchSide(double(current.height()) * width / current.width()));
    }
    if (thumb.Height) {
        if (!(*thumb.Height >= 1))
            return std::nullopt;
        const int height = batchSide(*thumb.Height);
        return QSize(batchSide(double(current.width()) * height / current.height()), height);
    }
    return std::nullopt;
}

QString BatchResizeRules::logLabel(const QString& sourcePath)
{
    const QFileInfo file(sourcePath);
    // Empty for a file directly in the root, which is then labelled by its name alone.
    const QString folder = QFileInfo(file.absolutePath()).fileName();
    return folder.isEmpty() ? file.fileName() : folder + u'/' + file.fileName();
}

QString BatchResizeRules::backupFolderName(const QString& prefix, const QDateTime& localTime)
{
    // Hyphens stand in the time because Windows allows no colon in a file name.
    return prefix + localTime.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

QString BatchResizeRules::comparableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // The canonical path resolves symbolic links, so two routes to one folder compare equal when
    // the engine looks for sources at risk. It is empty for a folder that does not exist, hence
    // the fallback to the cleaned absolute path.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::optional<int> BatchResizeRules::defaultQuality(const QString& extension)
{
    if (ImageFileEncoder::isJpegXlExtension(extension))
        return 90; // the encoder's visual distance 1
    const std::string format = ImageFileEncoder::magickFormatForExtension(extension).value_or(std::string());
    if (format == "JPEG")
        return DirectImageEncoder::DefaultJpegQuality;
    if (format == "WEBP")
        return WebpEncoder::DefaultQuality;
    if (format == "AVIF" || format == "HEIC")
        return 50; // libheif's
    return std::nullopt;
}

std::optional<int> BatchResizeRules::qualityFor(const QString& extension, const BatchResizeOptions& options)
{
    const std::optional<int> fallback = defaultQuality(extension);
    // A format without a default has no quality setting here, so the user's value is ignored for
    // it too.
    if (!fallback)
        return std::nullopt;
    return options.IsQualityEnabled ? std::clamp(options.QualityValue, 1, 100) : *fallback;
}

BatchResizeRules::ListQuality BatchResizeRules::listQuality(const BatchResizeOptions& options)
{
    const auto extensionOf = [](const QString& name) {
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > 0 ? name.mid(dot).toLower() : QString();
    };
    // The outputs' extensions, each once: the conversion's, or the files' own.
    QStringList extensions;
    if (const std::optional<QString> converted = conversionExtension(options.SelectedConversionTarget)) {
        extensions.append(*converted);
    } else if (options.Files.isEmpty()) {
        extensions.append(QStringLiteral(".jpg"));
    } else {
        for (const QString& file : options.Files) {
            const QString extension = extensionOf(QFileInfo(file).fileName());
            if (!extensions.contains(extension))
                extensions.append(extension);
        }
    }
    ListQuality shown;
    // The first quality found is the one shown, and a later different one just sets the flag. With
    // a chosen quality the values are all equal, so the flag can be set only while defaults apply.
    for (const QString& extension : std::as_const(extensions)) {
        const std::optional<int> quality = qualityFor(extension, options);
        if (!quality)
            continue;
        if (!shown.Quality)
            shown.Quality = quality;
        else if (*quality != *shown.Quality)
            shown.DiffersByFormat = true;
    }
    return shown;
}

int BatchResizeRules::workerCount(int requested, int processors)
{
    if (requested > 0)
        return requested;
    // Few processors still give one worker: 8 give 6, 2 give 1. The engine further limits the
    // count to the number of files.
    return std::max(1, processors - 2);
}

} // namespace mervane::core
