#include "core/Exif/ExifFileUpdate.h"

#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifLibrary.h"
#include "core/Exif/ExifLog.h"
#include "core/Exif/ExifProfileNative.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ImageDataSignature.h"
#include "core/Exif/JpegMetadataSegments.h"
#include "core/Exif/PngMetadataChunks.h"
#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/StagedFile.h"
#include "core/FileHandling/StagedFileRecords.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/FileSnapshot.h"

#include <exiv2/webpimage.hpp>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <mutex>
#include <new>

namespace mervane::core {

namespace {

// One lock per file, so that two edits of a file never interleave.
std::shared_ptr<std::mutex> lockFor(const QString& path)
{
    static std::mutex guard;
    static QHash<QString, std::weak_ptr<std::mutex>> locks;
    const std::lock_guard<std::mutex> hold(guard);
    if (auto existing = locks.value(path).lock())
        return existing;
    for (auto it = locks.begin(); it != locks.end();)
        it = it.value().expired() ? locks.erase(it) : std::next(it);
    auto created = std::make_shared<std::mutex>();
    locks.insert(path, created);
    return created;
}

std::optional<ImageDataSignature::Kind> kindOf(int imageType)
{
    switch (imageType) {
    case Exiv2::ImageType::jpeg:
        return ImageDataSignature::Kind::Jpeg;
    case Exiv2::ImageType::png:
        return ImageDataSignature::Kind::Png;
    case Exiv2::ImageType::webp:
        return ImageDataSignature::Kind::Webp;
    case Exiv2::ImageType::tiff:
        return ImageDataSignature::Kind::Tiff;
    default:
        return std::nullopt;
    }
}

bool isTiffName(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}

// A TIFF-based file that is a plain TIFF of one page: camera raw files share the structure but
// keep their pictures in sub-directories, which are not rewritten.
ExifWriteProblem checkTiff(const QFileInfo& file, const QByteArray& bytes, const ExifProfile& profile)
{
    if (!isTiffName(file) || profile.has("Exif.Image.SubIFDs"))
        return ExifWriteProblem::UnsupportedFormat;
    const std::optional<int> pages = ImageDataSignature::tiffPageCount(bytes);
    if (!pages)
        return ExifWriteProblem::DamagedMetadata;
    return *pages == 1 ? ExifWriteProblem::None : ExifWriteProblem::MultiPageFile;
}

ExifWriteProblem problemOf(const Exiv2::AnyError& error)
{
    switch (error.code()) {
    case Exiv2::kerTooLargeJpegSegment:
    case Exiv2::kerValueTooLarge:
    case Exiv2::kerDataAreaValueTooLarge:
    case Exiv2::kerTiffDirectoryTooLarge:
        return ExifWriteProblem::MetadataTooLarge;
    case Exiv2::kerUnsupportedImageType:
    case Exiv2::kerWritingImageFormatUnsupported:
    case Exiv2::kerFunctionNotSupported:
        return ExifWriteProblem::UnsupportedFormat;
    default:
        return ExifWriteProblem::DamagedMetadata;
    }
}

QByteArray contentOf(Exiv2::BasicIo& io)
{
    if (io.open() != 0)
        return {};
    const long size = io.size();
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    const long read = size > 0 ? io.read(reinterpret_cast<Exiv2::byte*>(bytes.data()), size) : 0;
    io.close();
    if (read != size)
        return {};
    return bytes;
}

std::function<void(const QString&)>& beforeCommitHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// Writable for this process, and not marked read-only by its permissions.
bool isWritable(const QFileInfo& info)
{
    return info.isWritable() && (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// The XMP data with its rating set.
Exiv2::XmpData withRating(Exiv2::XmpData xmp, int rating)
{
    xmp[ExifTags::XmpRating] = std::to_string(rating);
    return xmp;
}

// IFD0 tags that the EXIF encoder leaves out of the EXIF block of a JPEG or PNG (they describe
// uncompressed pictures).
bool isDroppedFromExifBlock(const QString& key)
{
    return key == QLatin1String("Exif.Image.PhotometricInterpretation")
        || key == QLatin1String("Exif.Image.RowsPerStrip");
}

// The XMP packet of the data, compact; nothing when it cannot be encoded.
std::optional<QByteArray> xmpPacketOf(const Exiv2::XmpData& xmp)
{
    std::string text;
    if (Exiv2::XmpParser::encode(text, xmp, Exiv2::XmpParser::useCompactFormat | Exiv2::XmpParser::omitAllFormatting)
        != 0)
        return std::nullopt;
    return QByteArray::fromStdString(text);
}

// A JPEG with its EXIF segment (and XMP packet, when given) replaced: every other byte stays where it
// was. Nothing when a segment would be too large.
std::optional<QByteArray> rewriteJpeg(
    const QByteArray& original, const ExifProfile& exif, const std::optional<Exiv2::XmpData>& xmp)
{
    const std::optional<JpegMetadataSegments::Layout> layout = JpegMetadataSegments::scan(original);
    if (!layout)
        return QByteArray();
    QByteArray payload;
    if (!exif.isEmpty()) {
        const Exiv2::ByteOrder order = exif.native().Order;
        std::vector<Exiv2::byte> raw(layout->exifPayload.begin(), layout->exifPayload.end());
        Exiv2::Blob blob;
        Exiv2::WriteMethod method = Exiv2::wmIntrusive;
        if (raw.empty())
            Exiv2::ExifParser::encode(blob, order, exif.native().Data);
        else
            method = Exiv2::ExifParser::encode(
                blob, raw.data(), static_cast<uint32_t>(raw.size()), order, exif.native().Data);
        const std::vector<Exiv2::byte>& encoded = method == Exiv2::wmNonIntrusive ? raw : blob;
        payload = QByteArray(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    }
    std::optional<QByteArray> packet;
    if (xmp) {
        packet = xmpPacketOf(*xmp);
        if (!packet)
            return QByteArray();
    }
    return JpegMetadataSegments::rewrite(original, *layout, payload, packet);
}

// A PNG with its EXIF in the eXIf chunk (and XMP packet, when given) replaced: every other chunk
// stays as it was. Empty when the bytes do not parse.
QByteArray rewritePng(const QByteArray& original, const ExifProfile& exif, const std::optional<Exiv2::XmpData>& xmp)
{
    QByteArray block;
    if (!exif.isEmpty()) {
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, exif.native().Order, exif.native().Data);
        block = QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.size()));
    }
    std::optional<QByteArray> packet;
    if (xmp) {
        packet = xmpPacketOf(*xmp);
        if (!packet)
            return QByteArray();
    }
    return PngMetadataChunks::rewrite(original, block, packet).value_or(QByteArray());
}

// The other formats: the library writes the file anew in memory. Nothing when the metadata is too large.
std::optional<QByteArray> rewriteWithLibrary(
    Exiv2::Image& image, const ExifProfile& exif, const std::optional<Exiv2::XmpData>& xmp)
{
    image.setExifData(exif.native().Data);
    image.setByteOrder(exif.native().Order);
    if (xmp) {
        image.setXmpData(*xmp);
        image.writeXmpFromPacket(false);
    } else {
        // The packet goes back exactly as it was read.
        image.writeXmpFromPacket(true);
    }
    image.writeMetadata();
    return contentOf(image.io());
}

// Writes bytes beside the target and puts them in its place while the target is as it was: without
// a name until then where the file system allows, so that an edit that dies leaves nothing, else
// under a temporary name the next start or save removes after a kill (StagedFile).
ExifWriteResult commit(const QString& target, const std::optional<FileSnapshot>& snapshot, const QByteArray& bytes)
{
    // What killed writes left beside the file goes first.
    StagedFileRecords::removeLeftoversBefore(target);
    // A full disk is told apart from other failures to write.
    const WriteFailure::Watch write;
    const auto writeFailed = [&write] {
        return ExifWriteResult::failed(
            write.problem() == WriteProblem::DiskFull ? ExifWriteProblem::DiskFull : ExifWriteProblem::WriteFailed);
    };
    StagedFile staged(target);
    if (!staged.write(bytes))
        return writeFailed();
    if (beforeCommitHook())
        beforeCommitHook()(target);
    if (!FileSnapshot::StillMatches(target, snapshot))
        return ExifWriteResult::refused(ExifWriteProblem::ChangedOnDisk);
    if (!staged.replaceExisting())
        return writeFailed();
    ReplaceFile::syncFolderOf(target);
    return ExifWriteResult::written();
}

ExifWriteResult update(const QFileInfo& file, const ExifEdit& edit)
{
    const QString target = file.absoluteFilePath();
    const std::optional<FileSnapshot> snapshot = FileSnapshot::TryCreate(target);
    if (!snapshot)
        return ExifWriteResult::refused(ExifWriteProblem::MissingFile);
    if (!snapshot->IsRegularFile)
        return ExifWriteResult::refused(ExifWriteProblem::NotARegularFile);
    if (snapshot->Length > ExifFileUpdate::MaxFileBytes)
        return ExifWriteResult::refused(ExifWriteProblem::FileTooLarge);

    QFile source(target);
    if (!source.open(QIODevice::ReadOnly))
        return ExifWriteResult::failed(ExifWriteProblem::ReadFailed);
    const QByteArray original = source.readAll();
    source.close();
    if (original.size() != snapshot->Length)
        return ExifWriteResult::refused(ExifWriteProblem::ChangedOnDisk);

    Exiv2::Image::AutoPtr image;
    try {
        image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(original.constData()), static_cast<long>(original.size()));
    } catch (const Exiv2::AnyError&) {
        return ExifWriteResult::refused(ExifWriteProblem::UnsupportedFormat);
    }
    const auto kind = image.get() != nullptr ? kindOf(image->imageType()) : std::nullopt;
    if (!kind)
        return ExifWriteResult::refused(ExifWriteProblem::UnsupportedFormat);
    if (image->checkMode(Exiv2::mdExif) != Exiv2::amReadWrite)
        return ExifWriteResult::refused(ExifWriteProblem::UnsupportedFormat);
    image->readMetadata();

    ExifDocument before;
    before.Exif.native().Data = image->exifData();
    before.Exif.native().Order = image->byteOrder() == Exiv2::bigEndian ? Exiv2::bigEndian : Exiv2::littleEndian;
    before.IsTiff = *kind == ImageDataSignature::Kind::Tiff;
    const Exiv2::XmpData& xmpRead = image->xmpData();
    if (const auto rating = xmpRead.findKey(Exiv2::XmpKey(ExifTags::XmpRating));
        rating != xmpRead.end() && rating->count() > 0)
        before.XmpRating = static_cast<int>(rating->toLong(0));
    if (before.IsTiff) {
        const ExifWriteProblem problem = checkTiff(file, original, before.Exif);
        if (problem != ExifWriteProblem::None)
            return ExifWriteResult::refused(problem);
    }
    if (!ImageDataSignature::samePicture(*kind, original, original))
        return ExifWriteResult::refused(ExifWriteProblem::DamagedMetadata);

    ExifDocument after = before;
    if (const ExifWriteProblem problem = edit(after); problem != ExifWriteProblem::None)
        return ExifWriteResult::refused(problem);
    const bool xmpChanged = after.XmpRating != before.XmpRating;
    if (!xmpChanged && after.Exif.sameContent(before.Exif))
        return ExifWriteResult::unchanged();

    const std::optional<Exiv2::XmpData> xmp = xmpChanged && after.XmpRating
        ? std::optional<Exiv2::XmpData>(withRating(image->xmpData(), *after.XmpRating))
        : std::nullopt;
    std::optional<QByteArray> rewritten;
    if (*kind == ImageDataSignature::Kind::Jpeg)
        rewritten = rewriteJpeg(original, after.Exif, xmp);
    else if (*kind == ImageDataSignature::Kind::Png)
        rewritten = rewritePng(original, after.Exif, xmp);
    else
        rewritten = rewriteWithLibrary(*image, after.Exif, xmp);
    if (!rewritten)
        return ExifWriteResult::refused(ExifWriteProblem::MetadataTooLarge);
    const QByteArray& written = *rewritten;
    if (written.isEmpty())
        return ExifWriteResult::failed(ExifWriteProblem::WriteFailed);

    if (!ImageDataSignature::samePicture(*kind, original, written)) {
        qCWarning(lcExif) << "an EXIF edit would change the picture data of" << target << "- not written";
        return ExifWriteResult::refused(ExifWriteProblem::ImageDataWouldChange);
    }
    const ExifFileContent check = ExifFileReader::readBytes(written);
    // The main directory of a JPEG's or PNG's EXIF block does not keep the tags of an uncompressed
    // picture; those that the edit did not touch may go.
    const QStringList edited = after.Exif.changedKeys(before.Exif);
    const bool exifBlock = *kind == ImageDataSignature::Kind::Jpeg || *kind == ImageDataSignature::Kind::Png;
    const auto dropped
        = [&](const QString& key) { return exifBlock && isDroppedFromExifBlock(key) && !edited.contains(key); };
    const bool exifKept = check.ok()
        && (check.Profile ? check.Profile->sameContent(after.Exif, dropped)
                          : after.Exif.isEmpty() || ExifProfile().sameContent(after.Exif, dropped))
        && (!xmpChanged || check.XmpRating == after.XmpRating);
    if (!exifKept) {
        qCWarning(lcExif) << "the metadata of" << target << "would not read back as written - not written";
        return ExifWriteResult::refused(ExifWriteProblem::MetadataNotKept);
    }
    return commit(target, snapshot, written);
}

} // namespace

ExifWriteResult ExifFileUpdate::apply(const QString& path, const ExifEdit& edit)
{
    if (path.isEmpty())
        return ExifWriteResult::refused(ExifWriteProblem::NoFile);
    QFileInfo file(path);
    if (!file.exists())
        return ExifWriteResult::refused(ExifWriteProblem::MissingFile);
    // A link is followed: the picture it names is edited and the link stays.
    if (file.isSymLink())
        file = QFileInfo(file.canonicalFilePath());
    if (!file.isFile())
        return ExifWriteResult::refused(ExifWriteProblem::NotARegularFile);
    if (!isWritable(file))
        return ExifWriteResult::refused(ExifWriteProblem::ReadOnlyFile);
    if (!isWritable(QFileInfo(file.absolutePath())))
        return ExifWriteResult::refused(ExifWriteProblem::ReadOnlyFolder);

    ExifLibrary::ensureInitialized();
    const std::shared_ptr<std::mutex> lock = lockFor(file.absoluteFilePath());
    const std::lock_guard<std::mutex> hold(*lock);
    try {
        return update(file, edit);
    } catch (const Exiv2::AnyError& error) {
        qCDebug(lcExif) << "EXIF edit of" << path << "failed:" << error.what();
        return ExifWriteResult::refused(problemOf(error));
    } catch (const std::bad_alloc&) {
        return ExifWriteResult::refused(ExifWriteProblem::DamagedMetadata);
    } catch (const std::exception& error) {
        qCDebug(lcExif) << "EXIF edit of" << path << "failed:" << error.what();
        return ExifWriteResult::failed(ExifWriteProblem::WriteFailed);
    }
}

void ExifFileUpdate::setBeforeCommitHook(std::function<void(const QString& target)> hook)
{
    beforeCommitHook() = std::move(hook);
}

} // namespace mervane::core
