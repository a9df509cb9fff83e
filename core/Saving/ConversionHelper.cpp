/*
 * Resizes an image file by one side and picks the files to optimise by extension. The two pool
 * functions run their lower-case twins on a worker; those refuse a side not above 0, cut it to
 * whole pixels and pass 0 for the other side to SaveImageFileHelper.
 */
#include "core/Saving/ConversionHelper.h"

#include "core/Infrastructure/Async.h"
#include "core/Saving/SaveImageFileHelper.h"

#include <cmath>
#include <limits>

namespace mervane::core {
namespace {

constexpr std::uint32_t FullQuality = 100;

} // namespace

std::uint32_t ConversionHelper::toUInt32(double value)
{
    // Not-a-number fails both range comparisons, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value) || value <= 0)
        return 0;
    constexpr double largest = std::numeric_limits<std::uint32_t>::max();
    if (value >= largest)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

bool ConversionHelper::resizeByWidth(const QFileInfo& file, double width)
{
    // The negated form also refuses not-a-number, for which width <= 0 would be false.
    if (!(width > 0))
        return false;
    return SaveImageFileHelper::ResizeImage(file, toUInt32(width), 0, FullQuality);
}

bool ConversionHelper::resizeByHeight(const QFileInfo& file, double height)
{
    if (!(height > 0))
        return false;
    return SaveImageFileHelper::ResizeImage(file, 0, toUInt32(height), FullQuality);
}

// Plain functions, not coroutines: GCC 12 mishandles temporaries passed by value to coroutines.
// A path, not the QFileInfo, crosses to the worker: copies of one QFileInfo must not be used on
// two threads.
QCoro::Task<bool> ConversionHelper::ResizeByWidth(QFileInfo file, double width)
{
    // An empty stop token can never signal a stop, so the resize cannot be cancelled through it.
    return runOnPool(
        std::stop_token {}, [path = file.absoluteFilePath(), width] { return resizeByWidth(QFileInfo(path), width); });
}

QCoro::Task<bool> ConversionHelper::ResizeByHeight(QFileInfo file, double height)
{
    return runOnPool(std::stop_token {},
        [path = file.absoluteFilePath(), height] { return resizeByHeight(QFileInfo(path), height); });
}

bool ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(const std::optional<QFileInfo>& file)
{
    if (!file || file->filePath().isEmpty())
        return false;
    const QString name = file->fileName();
    // The last dot counts: "a.png.txt" gives ".txt" and is refused.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot);
    for (const char* accepted : { ".jpg", ".jpeg", ".png", ".gif" }) {
        if (extension.compare(QLatin1String(accepted), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace mervane::core
