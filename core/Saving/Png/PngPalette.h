// The colours of an 8-bit picture that has at most 256 of them, for a PNG with a palette of 1, 2, 4 or
// 8 bits an entry (the fewest that name them all): counted on several threads, each stopping as soon
// as more than 256 are seen (a photograph's within its first rows), and each pixel's entry found
// through a small hash table. The entries are the pixels' colours exactly, alpha not premultiplied;
// those not fully opaque come first, so that the transparency chunk is short, and within each kind
// the colours of more pixels first; the order does not depend on the threads.
#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mervane::core {

class PngPalette
{
public:
    static constexpr int MaxColours = 256;

    // For a picture in RGB32, ARGB32 or ARGB32_Premultiplied; nothing for more colours or another
    // format. `opaque` when every pixel is known to be: then alpha is not read.
    static std::optional<PngPalette> of(const QImage& image, bool opaque, int threads = 0);

    int size() const { return int(m_colours.size()); }
    // The fewest bits an entry takes: 1, 2, 4 or 8.
    int bitDepth() const;
    // Not premultiplied.
    const std::vector<QRgb>& colours() const { return m_colours; }

    // The PLTE chunk's data, and the tRNS chunk's (empty when every entry is opaque).
    QByteArray paletteData() const;
    QByteArray transparencyData() const;

    // The entries of a row of `width` pixels of the picture the palette was made of.
    void indexRow(const QRgb* pixels, int width, std::uint8_t* out) const;

private:
    static constexpr std::size_t Slots = 1024;

    void insertEntry(QRgb colour, std::uint8_t index);
    std::uint8_t indexOf(QRgb colour) const;

    std::vector<QRgb> m_colours;
    int m_translucent = 0;
    bool m_premultiplied = false;
    bool m_ignoreAlpha = false;
    // Open addressing: the colour and its entry + 1 (0 for a free slot).
    std::array<QRgb, Slots> m_keys {};
    std::array<std::uint16_t, Slots> m_entries {};
};

} // namespace mervane::core
