/*
 * Filters each incoming source row across into a ring buffer and, once the last row of an output
 * row's window has arrived, filters that window down into the target. The constructor prepares the
 * weights and buffers, addRow must then be called for the rows from top to bottom, and take
 * repairs the pixels and hands the image over. The counts of added and emitted rows drive it all,
 * and a null target marks a resampler that cannot be used.
 */
#include "core/Imaging/LanczosRowResampler.h"

#include "core/Imaging/LanczosResampler.h"

#include <algorithm>
#include <new>

namespace mervane::core {
namespace {

LanczosKernels::FixedAxis rowResamplerAxis(int sourceLength, int targetLength, int multiple)
{
    const LanczosResampler::Axis axis = LanczosResampler::axis(sourceLength, targetLength);
    return LanczosKernels::fixedAxis(sourceLength, axis.Taps, axis.First, axis.Count, axis.Weights, multiple);
}

} // namespace

LanczosRowResampler::LanczosRowResampler(QSize sourceSize, QImage::Format format, QSize targetSize)
    : m_sourceSize(sourceSize)
{
    if (sourceSize.isEmpty() || targetSize.isEmpty())
        return;
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_Grayscale8)
        return;
    m_channels = format == QImage::Format_Grayscale8 ? 1 : 4;
    try {
        m_across = rowResamplerAxis(sourceSize.width(), targetSize.width(), LanczosKernels::rowMultiple(m_channels));
        m_down = rowResamplerAxis(sourceSize.height(), targetSize.height(), 1);
        m_rowValues = std::size_t(targetSize.width()) * std::size_t(m_channels);
        // Output rows start at non-decreasing source rows and span at most m_down.Taps of them, so a
        // ring of that many filtered rows holds every row an output row needs.
        m_ringRows = std::max(m_down.Taps, 1);
        // With 13 taps and an output row that needs source rows 15 to 26, rows 15 to 25 lie in
        // slots 2 to 12 and row 26 in slot 0.
        m_ring.resize(m_rowValues * std::size_t(m_ringRows));
        m_rows.resize(std::size_t(m_ringRows));
    } catch (const std::bad_alloc&) {
        return;
    }
    // Allocated last, so that a target that is not null means the weights and the ring are ready
    // too.
    m_target = QImage(targetSize, format);
}

void LanczosRowResampler::addRow(const uchar* row)
{
    if (isNull() || m_added >= m_sourceSize.height())
        return;
    std::int16_t* slot = m_ring.data() + m_rowValues * std::size_t(m_added % m_ringRows);
    LanczosKernels::filterRow(row, m_channels, m_across, slot);
    ++m_added;
    // This has to follow every row: waiting longer would let later rows overwrite ring slots that
    // an output row still needs.
    emitReadyRows();
}

void LanczosRowResampler::emitReadyRows()
{
    const int height = m_target.height();
    // One source row can complete several output rows when enlarging, or none when shrinking.
    for (; m_emitted < height; ++m_emitted) {
        const int first = m_down.Start[std::size_t(m_emitted)];
        const int count = m_down.Count[std::size_t(m_emitted)];
        if (first + count > m_added)
            return;
        for (int k = 0; k < count; ++k)
            m_rows[std::size_t(k)] = m_ring.data() + m_rowValues * std::size_t((first + k) % m_ringRows);
        LanczosKernels::filterColumn(m_rows.data(),
            m_down.Weights.data() + std::size_t(m_emitted) * std::size_t(m_down.Taps), count, int(m_rowValues),
            m_target.scanLine(m_emitted));
    }
}

QImage LanczosRowResampler::take()
{
    // Asking too early changes nothing, so rows can still be added afterwards.
    if (isNull() || m_emitted < m_target.height())
        return {};
    QImage target = std::move(m_target);
    m_target = QImage();
    const int width = target.width();
    const int height = target.height();
    if (target.format() == QImage::Format_RGB32) {
        // The padding byte went through the filter too; RGB32 wants it opaque.
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    } else if (target.format() == QImage::Format_ARGB32_Premultiplied) {
        // The filter's overshoot may leave a colour above its alpha, which premultiplied pixels cannot hold.
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int alpha = qAlpha(line[x]);
                // A red of 104 over an alpha of 100 becomes 100.
                line[x] = qRgba(std::min(qRed(line[x]), alpha), std::min(qGreen(line[x]), alpha),
                    std::min(qBlue(line[x]), alpha), alpha);
            }
        }
    }
    return target;
}

} // namespace mervane::core
