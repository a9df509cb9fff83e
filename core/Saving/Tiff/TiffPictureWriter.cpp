#include "core/Saving/Tiff/TiffPictureWriter.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffFileBuilder.h"
#include "core/Saving/Tiff/TiffPageEncoder.h"
#include "core/Saving/Tiff/TiffPageSamples.h"
#include "core/Saving/Tiff/TiffStructure.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <set>

namespace mervane::core {
namespace tiffpicture {

constexpr quint16 TagNewSubfileType = 254;
constexpr quint16 TagPhotometric = 262;
constexpr quint16 TagOrientation = 274;
constexpr quint16 TagXResolution = 282;
constexpr quint16 TagYResolution = 283;
constexpr quint16 TagResolutionUnit = 296;
constexpr quint16 TagSubDirectories = 330;
constexpr quint16 TagXmp = 700;
constexpr quint16 TagPhotoshop = 34377;
constexpr quint16 TagIcc = 34675;
constexpr quint16 TagPhotoshopLayers = 37724;
constexpr quint16 TagPixelXDimension = 0xA002;
constexpr quint16 TagPixelYDimension = 0xA003;

// TransferFunction, WhitePoint, PrimaryChromaticities: true of RGB pixels only.
bool describesRgbColours(quint16 tag)
{
    return tag == 301 || tag == 318 || tag == 319;
}

// Photoshop's image resources without its previews of the picture (resources 0x0409 and 0x040C);
// as they were when their layout is not understood. The resources are big-endian in every file.
QByteArray withoutPreviews(const QByteArray& resources)
{
    QByteArray kept;
    qsizetype at = 0;
    while (at < resources.size()) {
        if (at + 12 > resources.size())
            return resources;
        const quint16 id = qFromBigEndian<quint16>(resources.constData() + at + 4);
        const qsizetype nameBytes = (1 + quint8(resources.at(at + 6)) + 1) & ~qsizetype(1);
        const qsizetype sizeAt = at + 6 + nameBytes;
        if (sizeAt + 4 > resources.size())
            return resources;
        const qsizetype dataBytes = qsizetype(qFromBigEndian<quint32>(resources.constData() + sizeAt));
        const qsizetype end = sizeAt + 4 + ((dataBytes + 1) & ~qsizetype(1));
        if (dataBytes < 0 || end > resources.size() + 1)
            return resources;
        if (id != 0x0409 && id != 0x040C)
            kept += resources.mid(at, end - at);
        at = end;
    }
    return kept;
}

// The colour model of pixels of a photometric interpretation, as a colour profile names it; empty
// for one no profile describes here.
QByteArray colourModelOf(quint64 photometric)
{
    switch (photometric) {
    case 0: // white is zero
    case 1: // black is zero
        return "GRAY";
    case 2: // RGB
    case 6: // YCbCr made from RGB
        return "RGB ";
    case 5: // separated (CMYK)
        return "CMYK";
    default:
        return {};
    }
}

bool isResolution(quint16 tag)
{
    return tag == TagXResolution || tag == TagYResolution || tag == TagResolutionUnit;
}

// Right and left exchanged with up and down: the orientations 5 to 8.
bool turnsAQuarter(quint64 orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Where a written page takes its tags from: a TIFF source's page, or the first directory of an EXIF
// block.
struct TagSource
{
    const TiffStructure& structure;
    const TiffStructure::Directory& directory;
    bool tiffPage;
};

// What a written page keeps of its source's directory: every entry beside those that describe the
// stored pixels and those the page has of its own (`own`); sub-pictures and Photoshop's layers and
// previews (the picture as it was) go, and so do colour descriptions of another colour model than
// the page's (`photometric`). The EXIF directory names the page's size; a picture turned a quarter
// has its resolutions exchanged.
std::optional<std::vector<TiffStructure::Entry>> keptOfSource(
    TiffFileBuilder& builder, const TagSource& source, const std::set<quint16>& own, quint64 photometric, QSize size)
{
    using Entry = TiffStructure::Entry;
    using Kind = TiffFileBuilder::Kind;
    const QByteArray model = colourModelOf(photometric);
    // An EXIF block's colour descriptions are an RGB picture's.
    const QByteArray sourceModel
        = colourModelOf(source.tiffPage ? source.structure.number(source.directory, TagPhotometric).value_or(2) : 2);
    const auto edit = [&](Entry& entry, Kind kind) {
        if (kind == Kind::Picture) {
            if (TiffPageLayout::describesStoredPixels(entry.tag) || own.count(entry.tag)
                || entry.tag == TagSubDirectories || entry.tag == TagPhotoshopLayers)
                return false;
            if (describesRgbColours(entry.tag) && (model.isEmpty() || sourceModel != model))
                return false;
            if (entry.tag == TagIcc && (model.isEmpty() || entry.value.size() < 20 || entry.value.mid(16, 4) != model))
                return false;
            if (entry.tag == TagPhotoshop && entry.type == 7) {
                entry.value = withoutPreviews(entry.value);
                entry.count = quint64(entry.value.size());
            }
        } else if (kind == Kind::Exif && (entry.tag == TagPixelXDimension || entry.tag == TagPixelYDimension)) {
            const quint64 side = quint64(entry.tag == TagPixelXDimension ? size.width() : size.height());
            entry = builder.numbers(entry.tag, entry.type == 3 && side <= 0xFFFF ? 3 : 4, { side });
        }
        return true;
    };
    std::optional<std::vector<Entry>> kept = builder.copy(source.structure, source.directory, Kind::Picture, edit);
    if (!kept)
        return std::nullopt;
    if (source.tiffPage && turnsAQuarter(source.structure.number(source.directory, TagOrientation).value_or(1))) {
        auto x = std::find_if(kept->begin(), kept->end(), [](const Entry& e) { return e.tag == TagXResolution; });
        auto y = std::find_if(kept->begin(), kept->end(), [](const Entry& e) { return e.tag == TagYResolution; });
        if (x != kept->end() && y != kept->end())
            std::swap(x->value, y->value);
    }
    return kept;
}

// The XMP packet and the colour profile of a source that is no TIFF, where the entries lack them.
void addPacketAndProfile(
    std::vector<TiffStructure::Entry>& entries, const PictureMetadata& metadata, quint64 photometric)
{
    const auto has = [&](quint16 tag) {
        return std::any_of(
            entries.begin(), entries.end(), [tag](const TiffStructure::Entry& e) { return e.tag == tag; });
    };
    if (!metadata.Xmp.isEmpty() && !has(TagXmp))
        entries.push_back({ TagXmp, 1, quint64(metadata.Xmp.size()), metadata.Xmp });
    const QByteArray model = colourModelOf(photometric);
    if (!model.isEmpty() && metadata.Icc.size() >= 20 && metadata.Icc.mid(16, 4) == model && !has(TagIcc))
        entries.push_back({ TagIcc, 7, quint64(metadata.Icc.size()), metadata.Icc });
}

} // namespace tiffpicture

bool TiffPictureWriter::isTiffFormat(const QString& format)
{
    return format == u"TIFF" || format == u"TIFF64";
}

QByteArray TiffPictureWriter::sourceTiffOf(const QString& path)
{
    const QFileInfo file(QFileInfo(path).absoluteFilePath());
    if (!isTiffFormat(ImageProbe::detectFormat(file, ImageTrust::Trusted)))
        return {};
    return ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes);
}

std::optional<TiffPageLayout> TiffPictureWriter::firstPageLayout(const QByteArray& sourceTiff)
{
    const std::optional<TiffStructure> tiff = TiffStructure::parse(sourceTiff);
    const std::optional<TiffStructure::Directory> first = tiff ? tiff->directory(tiff->firstDirectory()) : std::nullopt;
    return first ? std::optional<TiffPageLayout>(TiffPageLayout::of(*tiff, *first)) : std::nullopt;
}

bool TiffPictureWriter::keepsOtherPages(const QString& path, const QString& format)
{
    return isTiffFormat(format)
        && ImageFileEncoder::magickFormatForExtension(u'.' + QFileInfo(path).suffix())
        == std::optional<std::string>("TIFF");
}

std::optional<QByteArray> TiffPictureWriter::encode(
    const QImage& pixels, const PictureMetadata& metadata, QSize dotsPerMetre, const QByteArray& sourceTiff)
{
    using namespace tiffpicture;
    using Entry = TiffStructure::Entry;
    using Kind = TiffFileBuilder::Kind;

    // The source's tags: a TIFF file's first page, or the first directory of an EXIF block.
    const std::optional<TiffStructure> tiff = sourceTiff.isEmpty() ? std::nullopt : TiffStructure::parse(sourceTiff);
    const std::optional<TiffStructure::Directory> tiffFirst
        = tiff ? tiff->directory(tiff->firstDirectory()) : std::nullopt;
    if (!sourceTiff.isEmpty() && !tiffFirst) {
        qCDebug(lcSave) << "the source's TIFF structure cannot be followed; nothing is written";
        return std::nullopt;
    }
    const std::optional<TiffStructure> exif = tiff ? std::nullopt : TiffStructure::parse(metadata.Exif);
    const std::optional<TiffStructure::Directory> exifFirst
        = exif ? exif->directory(exif->firstDirectory()) : std::nullopt;
    const TiffStructure* tags = tiff ? &*tiff : exifFirst ? &*exif : nullptr;
    const TiffStructure::Directory* tagsFirst = tiff ? &*tiffFirst : exifFirst ? &*exifFirst : nullptr;

    // From a TIFF its first page's layout, where the picture fits it (a crop always does; marks or
    // adjustments that leave a grey page grey, a bilevel one black and white), else RGB at its depth.
    TiffPageLayout layout;
    if (tiff) {
        layout = TiffPageLayout::of(*tiff, *tiffFirst);
        if (!TiffPageSamples(pixels, TiffPageEncoder::resolved(pixels, layout)).fits())
            layout = layout.asRgb();
    } else {
        layout.littleEndian = tags ? tags->littleEndian() : true;
        layout.resolution = dotsPerMetre;
    }
    const std::optional<QByteArray> page = TiffPageEncoder::encode(pixels, layout);
    const std::optional<TiffStructure> pageTiff = page ? TiffStructure::parse(*page) : std::nullopt;
    const std::optional<TiffStructure::Directory> pageFirst
        = pageTiff ? pageTiff->directory(pageTiff->firstDirectory()) : std::nullopt;
    if (!pageFirst)
        return std::nullopt;

    TiffFileBuilder builder(layout.littleEndian, layout.bigTiff);
    std::optional<std::vector<Entry>> entries = builder.copy(*pageTiff, *pageFirst, Kind::Picture, {});
    if (!entries)
        return std::nullopt;
    std::set<quint16> pageTags;
    for (const Entry& entry : *entries)
        pageTags.insert(entry.tag);
    const quint64 photometric = pageTiff->number(*pageFirst, TagPhotometric).value_or(2);
    if (tags) {
        const std::optional<std::vector<Entry>> kept
            = keptOfSource(builder, { *tags, *tagsFirst, tiff.has_value() }, pageTags, photometric, pixels.size());
        if (!kept)
            return std::nullopt;
        entries->insert(entries->end(), kept->begin(), kept->end());
    }
    if (!tiff)
        addPacketAndProfile(*entries, metadata, photometric);

    qsizetype link = 0;
    builder.link(-1, builder.write(std::move(*entries), &link));
    if (!tiff)
        return builder.finish();

    // The further pages as they were, after the reduced-size copies of the first page that follow it.
    std::set<quint64> seen { tiffFirst->offset };
    bool leading = true;
    for (quint64 next = tiffFirst->next; next != 0 && seen.insert(next).second;) {
        const std::optional<TiffStructure::Directory> directory = tiff->directory(next);
        if (!directory) {
            qCDebug(lcSave) << "a further page of the source cannot be followed; nothing is written";
            return std::nullopt;
        }
        next = directory->next;
        if (leading && (tiff->number(*directory, TagNewSubfileType).value_or(0) & 1))
            continue;
        leading = false;
        std::optional<std::vector<Entry>> copied = builder.copy(*tiff, *directory, Kind::Picture, {});
        if (!copied)
            return std::nullopt;
        qsizetype nextLink = 0;
        builder.link(link, builder.write(std::move(*copied), &nextLink));
        link = nextLink;
    }
    return builder.finish();
}

TiffPictureWriter::Flavour TiffPictureWriter::flavourFor(const PictureMetadata& metadata, const QByteArray& sourceTiff)
{
    if (const std::optional<TiffStructure> tiff = TiffStructure::parse(sourceTiff))
        return { tiff->littleEndian(), tiff->bigTiff() };
    if (const std::optional<TiffStructure> exif = TiffStructure::parse(metadata.Exif))
        return { exif->littleEndian(), false };
    return {};
}

std::optional<QByteArray> TiffPictureWriter::withSourceMetadata(
    const QByteArray& written, const PictureMetadata& metadata, const QByteArray& sourceTiff)
{
    using namespace tiffpicture;
    using Entry = TiffStructure::Entry;
    using Kind = TiffFileBuilder::Kind;

    // Nothing to give: the file stays as it was written.
    if (sourceTiff.isEmpty() && metadata.isEmpty())
        return written;
    const std::optional<TiffStructure> output = TiffStructure::parse(written);
    const std::optional<std::vector<TiffStructure::Directory>> pages = output ? output->chain() : std::nullopt;
    if (!pages || pages->empty()) {
        qCDebug(lcSave) << "the written TIFF cannot be followed";
        return std::nullopt;
    }
    // The tags' source: the pages of a TIFF, or the first directory of an EXIF block.
    const std::optional<TiffStructure> tiff = sourceTiff.isEmpty() ? std::nullopt : TiffStructure::parse(sourceTiff);
    std::optional<std::vector<TiffStructure::Directory>> sources = tiff ? tiff->chain() : std::nullopt;
    if (!sourceTiff.isEmpty() && (!sources || sources->empty())) {
        qCDebug(lcSave) << "the source's TIFF structure cannot be followed; nothing is written";
        return std::nullopt;
    }
    const std::optional<TiffStructure> exif = tiff ? std::nullopt : TiffStructure::parse(metadata.Exif);
    if (exif) {
        if (std::optional<TiffStructure::Directory> first = exif->directory(exif->firstDirectory()))
            sources = std::vector<TiffStructure::Directory> { std::move(*first) };
    }
    const TiffStructure* tags = tiff ? &*tiff : sources ? &*exif : nullptr;
    if (tags && (tags->littleEndian() != output->littleEndian() || tags->bigTiff() != output->bigTiff())) {
        qCDebug(lcSave) << "the written TIFF has another byte order or flavour than its source's tags";
        return std::nullopt;
    }
    // Page by page where the source has as many (reduced-size copies left out where the writer left
    // them out); otherwise the first page alone takes the source's first.
    if (tiff && sources->size() != pages->size()) {
        std::vector<TiffStructure::Directory> full;
        for (TiffStructure::Directory& directory : *sources) {
            if (!(tiff->number(directory, TagNewSubfileType).value_or(0) & 1))
                full.push_back(std::move(directory));
        }
        if (full.size() != pages->size())
            full.resize(std::min<std::size_t>(full.size(), 1));
        sources = std::move(full);
    }

    TiffFileBuilder builder(output->littleEndian(), output->bigTiff());
    qsizetype link = -1;
    for (std::size_t i = 0; i < pages->size(); ++i) {
        const TiffStructure::Directory& page = (*pages)[i];
        std::vector<Entry> entries;
        if (tags && sources && i < sources->size()) {
            // The written page's own: what describes its pixels and their resolution.
            std::set<quint16> own;
            for (const Entry& entry : page.entries) {
                if (TiffPageLayout::describesStoredPixels(entry.tag) || isResolution(entry.tag))
                    own.insert(entry.tag);
            }
            const QSize size(int(output->number(page, 256).value_or(0)), int(output->number(page, 257).value_or(0)));
            const quint64 photometric = output->number(page, TagPhotometric).value_or(2);
            std::optional<std::vector<Entry>> kept
                = keptOfSource(builder, { *tags, (*sources)[i], tiff.has_value() }, own, photometric, size);
            if (!kept)
                return std::nullopt;
            std::set<quint16> given;
            for (const Entry& entry : *kept)
                given.insert(entry.tag);
            // The writer's other tags stay where the source has none of its own.
            std::optional<std::vector<Entry>> written
                = builder.copy(*output, page, Kind::Picture, [&](Entry& entry, Kind kind) {
                      return kind != Kind::Picture || own.count(entry.tag) || !given.count(entry.tag);
                  });
            if (!written)
                return std::nullopt;
            entries = std::move(*written);
            entries.insert(entries.end(), kept->begin(), kept->end());
            if (!tiff && i == 0)
                addPacketAndProfile(entries, metadata, photometric);
        } else {
            std::optional<std::vector<Entry>> written = builder.copy(*output, page, Kind::Picture, {});
            if (!written)
                return std::nullopt;
            entries = std::move(*written);
            if (!tiff && i == 0)
                addPacketAndProfile(entries, metadata, output->number(page, TagPhotometric).value_or(2));
        }
        qsizetype nextLink = 0;
        builder.link(link, builder.write(std::move(entries), &nextLink));
        link = nextLink;
    }
    return builder.finish();
}

} // namespace mervane::core
