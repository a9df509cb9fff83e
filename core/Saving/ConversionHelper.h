// Resizing an image file in place by one side, and whether the optimise command applies to a file.
#pragma once

#include <QFileInfo>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace mervane::core {

class ConversionHelper
{
public:
    // A value not above 0 gives false without touching the file; otherwise the file is saved in
    // place at that width (height), the other side following the aspect ratio, at quality 100.
    // The work runs on the thread pool; the result comes back on the thread that awaits it.
    static QCoro::Task<bool> ResizeByWidth(QFileInfo file, double width);
    static QCoro::Task<bool> ResizeByHeight(QFileInfo file, double height);

    // The same work on the calling thread (workers, tests).
    static bool resizeByWidth(const QFileInfo& file, double width);
    static bool resizeByHeight(const QFileInfo& file, double height);

    // True for ".jpg", ".jpeg", ".png" and ".gif" in any letter case; false for no file.
    static bool DetermineIfOptimizeImageShouldBeEnabled(const std::optional<QFileInfo>& file);

    // The fraction dropped; not-a-number and values below 0 give 0, huge values the largest value.
    static std::uint32_t toUInt32(double value);
};

} // namespace mervane::core
