// A Lanczos resample fed a source row at a time from the top, so that a decoder can hand its rows
// over as it makes them and the whole source never has to be in memory.
//
// Each row is filtered across as it comes into a ring of filtered rows; each output row is filtered
// down from the ring as soon as its last row is there. Beside the result it holds a few dozen rows.
#pragma once

#include "core/Imaging/LanczosKernels.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace mervane::core {

class LanczosRowResampler
{
public:
    // format: Format_RGB32, Format_ARGB32_Premultiplied or Format_Grayscale8, for the source and the
    // result. Null (isNull) for another format, an empty size or when the memory cannot be had.
    LanczosRowResampler(QSize sourceSize, QImage::Format format, QSize targetSize);

    bool isNull() const { return m_target.isNull(); }
    QSize sourceSize() const { return m_sourceSize; }
    int rowsAdded() const { return m_added; }

    // The next source row: sourceSize().width() pixels of the format. Rows past the last are ignored.
    void addRow(const uchar* row);

    // The result once every source row was added; null before that. The resampler is spent.
    QImage take();

private:
    void emitReadyRows();

    QSize m_sourceSize;
    int m_channels = 4;
    QImage m_target;
    LanczosKernels::FixedAxis m_across;
    LanczosKernels::FixedAxis m_down;
    std::size_t m_rowValues = 0;
    int m_ringRows = 1;
    std::vector<std::int16_t> m_ring;
    std::vector<const std::int16_t*> m_rows;
    int m_added = 0; // source rows filtered so far
    int m_emitted = 0; // output rows done
};

} // namespace mervane::core
