#include "core/Saving/Tiff/TiffPageLayout.h"

#include <algorithm>

namespace mervane::core {
namespace tifflayout {

constexpr quint16 TagBitsPerSample = 258;
constexpr quint16 TagCompression = 259;
constexpr quint16 TagPhotometric = 262;
constexpr quint16 TagFillOrder = 266;
constexpr quint16 TagSamplesPerPixel = 277;
constexpr quint16 TagRowsPerStrip = 278;
constexpr quint16 TagT4Options = 292;
constexpr quint16 TagT6Options = 293;
constexpr quint16 TagPredictor = 317;
constexpr quint16 TagColourMap = 320;
constexpr quint16 TagExtraSamples = 338;
constexpr quint16 TagSampleFormat = 339;
constexpr quint16 TagSubsampling = 530;
constexpr quint16 CompressionJpeg = 7;

bool isFax(quint16 compression)
{
    return compression == 2 || compression == 3 || compression == 4 || compression == 32771;
}

// The page's kind where the page encoder writes it; false leaves the layout as RGB.
bool readKind(const TiffStructure& structure, const TiffStructure::Directory& page, TiffPageLayout& layout)
{
    using Layout = TiffPageLayout;
    const quint64 samples = structure.number(page, TagSamplesPerPixel).value_or(1);
    const quint64 photometric = structure.number(page, TagPhotometric).value_or(samples >= 3 ? Layout::Rgb : 1);
    const quint64 bits = structure.number(page, TagBitsPerSample).value_or(1);
    const quint64 format = structure.number(page, TagSampleFormat).value_or(1);
    if (format != 1 && format != 4) // integers only: no floats, no signed samples
        return false;
    const TiffStructure::Entry* extras = page.find(TagExtraSamples);
    const std::vector<quint64> extra = extras ? structure.numbers(*extras) : std::vector<quint64>();
    if (extra.size() > 1 || (extra.size() == 1 && extra[0] != 1 && extra[0] != 2))
        return false; // more than an alpha sample, or one of no known meaning
    const Layout::Alpha alpha = extra.empty() ? Layout::Alpha::None
        : extra[0] == 1                       ? Layout::Alpha::Associated
                                              : Layout::Alpha::Unassociated;
    const quint64 colours = photometric == Layout::Rgb || photometric == Layout::YCbCr ? 3 : 1;
    if (samples != colours + extra.size())
        return false;
    switch (photometric) {
    case Layout::WhiteIsZero:
    case Layout::BlackIsZero:
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)
            return false;
        break;
    case Layout::Palette: {
        if (bits < 1 || bits > 8 || !extra.empty())
            return false;
        const TiffStructure::Entry* map = page.find(TagColourMap);
        const std::vector<quint64> values = map ? structure.numbers(*map) : std::vector<quint64>();
        if (values.size() != 3u << bits)
            return false;
        layout.colourMap.assign(values.begin(), values.end());
        break;
    }
    case Layout::Rgb:
        if (bits != 8 && bits != 16)
            return false;
        break;
    case Layout::YCbCr:
        // libtiff makes YCbCr of RGB only while it compresses it as JPEG.
        if (bits != 8 || layout.compression != CompressionJpeg || !extra.empty())
            return false;
        break;
    default:
        return false; // CMYK, Lab and the rest
    }
    layout.photometric = quint16(photometric);
    layout.bitsPerSample = int(bits);
    layout.alpha = alpha;
    return true;
}

} // namespace tifflayout

TiffPageLayout TiffPageLayout::of(const TiffStructure& structure, const TiffStructure::Directory& page)
{
    using namespace tifflayout;
    TiffPageLayout layout;
    layout.littleEndian = structure.littleEndian();
    layout.bigTiff = structure.bigTiff();
    layout.compression = quint16(structure.number(page, TagCompression).value_or(1));
    const quint64 predictor = structure.number(page, TagPredictor).value_or(1);
    layout.horizontalPredictor = predictor == 2 || predictor == 3;
    layout.bitsPerSample = structure.number(page, TagBitsPerSample).value_or(8) >= 16 ? 16 : 8;
    // A page in strips keeps their height: a compression starts afresh in each.
    layout.rowsPerStrip = quint32(std::min<quint64>(structure.number(page, TagRowsPerStrip).value_or(0), 0xFFFFFFFF));
    if (!readKind(structure, page, layout))
        return layout.asRgb();
    const quint64 fillOrder = structure.number(page, TagFillOrder).value_or(1);
    layout.fillOrder = fillOrder == 2 ? 2 : 1;
    if (layout.compression == 3)
        layout.faxOptions = quint32(structure.number(page, TagT4Options).value_or(0));
    else if (layout.compression == 4)
        layout.faxOptions = quint32(structure.number(page, TagT6Options).value_or(0));
    if (const TiffStructure::Entry* entry = page.find(TagSubsampling)) {
        const std::vector<quint64> values = structure.numbers(*entry);
        const auto valid = [](quint64 v) { return v == 1 || v == 2 || v == 4; };
        if (values.size() == 2 && valid(values[0]) && valid(values[1])) {
            layout.subsampling[0] = quint16(values[0]);
            layout.subsampling[1] = quint16(values[1]);
        }
    }
    return layout;
}

bool TiffPageLayout::describesStoredPixels(quint16 tag)
{
    switch (tag) {
    case 255: // SubfileType
    case 256: // ImageWidth
    case 257: // ImageLength
    case 258: // BitsPerSample
    case 259: // Compression
    case 262: // PhotometricInterpretation
    case 263: // Threshholding
    case 264: // CellWidth
    case 265: // CellLength
    case 266: // FillOrder
    case 273: // StripOffsets
    case 274: // Orientation
    case 277: // SamplesPerPixel
    case 278: // RowsPerStrip
    case 279: // StripByteCounts
    case 280: // MinSampleValue
    case 281: // MaxSampleValue
    case 284: // PlanarConfiguration
    case 288: // FreeOffsets
    case 289: // FreeByteCounts
    case 290: // GrayResponseUnit
    case 291: // GrayResponseCurve
    case 292: // T4Options
    case 293: // T6Options
    case 317: // Predictor
    case 320: // ColorMap
    case 321: // HalftoneHints
    case 322: // TileWidth
    case 323: // TileLength
    case 324: // TileOffsets
    case 325: // TileByteCounts
    case 332: // InkSet
    case 333: // InkNames
    case 334: // NumberOfInks
    case 336: // DotRange
    case 338: // ExtraSamples
    case 339: // SampleFormat
    case 340: // SMinSampleValue
    case 341: // SMaxSampleValue
    case 342: // TransferRange
    case 347: // JPEGTables
    case 529: // YCbCrCoefficients
    case 530: // YCbCrSubSampling
    case 531: // YCbCrPositioning
    case 532: // ReferenceBlackWhite
        return true;
    default:
        return (tag >= 512 && tag <= 521) // old-style JPEG
            || (tag >= 32995 && tag <= 32998); // SGI matteing, data type, depths
    }
}

TiffPageLayout TiffPageLayout::asRgb() const
{
    TiffPageLayout rgb;
    rgb.littleEndian = littleEndian;
    rgb.bigTiff = bigTiff;
    rgb.jpegQuality = jpegQuality;
    rgb.resolution = resolution;
    rgb.rowsPerStrip = rowsPerStrip;
    rgb.bitsPerSample = bitsPerSample >= 16 ? 16 : 8;
    if (tifflayout::isFax(compression)) {
        rgb.compression = 5;
        rgb.horizontalPredictor = true;
    } else {
        rgb.compression = compression;
        rgb.horizontalPredictor = horizontalPredictor;
    }
    // JPEG's colour pages are YCbCr, made of RGB while they are compressed.
    rgb.photometric = rgb.compression == tifflayout::CompressionJpeg ? YCbCr : Rgb;
    return rgb;
}

} // namespace mervane::core
