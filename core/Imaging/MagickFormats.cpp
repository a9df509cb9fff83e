/*
 * Sorts image formats by upper-case identifiers, which come from a name, a file extension or the
 * first bytes of a file. Names and extensions end in a lookup in ImageMagick's format list, after
 * the cases answered here; sniff runs its own signature checks before it turns to ImageMagick's
 * magic table. The group tests and qtFormatFor compare identifiers exactly, so they expect the
 * upper-case spelling that the lookups return.
 */
#include "core/Imaging/MagickFormats.h"

#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>
#include <magick/MagickCore.h>

#include <QHash>
#include <QSet>

#include <memory>

namespace mervane::core {

namespace {

// Holds JPEG but not JPG, which fromExtension turns into JPEG beforehand.
const QSet<QString>& commonRasters()
{
    static const QSet<QString> set { QStringLiteral("APNG"), QStringLiteral("BMP"), QStringLiteral("ICO"),
        QStringLiteral("ICON"), QStringLiteral("JPE"), QStringLiteral("JPEG"), QStringLiteral("PJPEG"),
        QStringLiteral("PNG"), QStringLiteral("PNG00"), QStringLiteral("PNG8"), QStringLiteral("PNG24"),
        QStringLiteral("PNG32"), QStringLiteral("PNG48"), QStringLiteral("PNG64"), QStringLiteral("TIF"),
        QStringLiteral("TIFF"), QStringLiteral("WBMP") };
    return set;
}

struct ExceptionInfoDeleter
{
    // Lets the record be freed on every return path of the functions that acquire one.
    void operator()(MagickCore::ExceptionInfo* info) const { MagickCore::DestroyExceptionInfo(info); }
};
using ExceptionInfoPtr = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionInfoDeleter>;

// Text that opens like an SVG document: optional BOM and white space, then an XML declaration,
// a comment, a DOCTYPE or the svg element itself, with an svg element somewhere in the head.
bool looksLikeSvg(const QByteArray& head)
{
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (!(text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!--")
            || text.startsWith("<!DOCTYPE svg")))
        return false;
    // An XML declaration or a comment can open any XML or HTML text, so the svg element decides.
    return text.contains("<svg");
}

} // namespace

bool MagickFormats::isJxlSignature(const QByteArray& head)
{
    // The length is given because the signature starts with zero bytes, at which a plain C string
    // would end.
    static const QByteArray container("\x00\x00\x00\x0CJXL \x0D\x0A\x87\x0A", 12);
    return head.startsWith(QByteArray("\xFF\x0A", 2)) || head.startsWith(container);
}

QString MagickFormats::identifierFor(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty())
        return Unknown;
    // Answered before the library is asked, so the result does not depend on whether ImageMagick
    // was built with JPEG XL.
    if (upper == Jxl)
        return Jxl;
    ensureMagickInitialized();
    ExceptionInfoPtr exception(MagickCore::AcquireExceptionInfo());
    const MagickCore::MagickInfo* info = MagickCore::GetMagickInfo(upper.toLatin1().constData(), exception.get());
    // An entry counts only when it bears the very name asked for, so a lookup that answers with
    // some other format still gives Unknown.
    if (info == nullptr || info->name == nullptr || upper.compare(QLatin1String(info->name), Qt::CaseInsensitive) != 0)
        return Unknown;
    return QString::fromLatin1(info->name).toUpper();
}

bool MagickFormats::isCommonRaster(const QString& id)
{
    return commonRasters().contains(id);
}

bool MagickFormats::isGif(const QString& id)
{
    return id == QLatin1String("GIF") || id == QLatin1String("GIF87");
}

bool MagickFormats::isWebp(const QString& id)
{
    return id == QLatin1String("WEBP") || id == QLatin1String("WEBM");
}

bool MagickFormats::isCameraRaw(const QString& id)
{
    static const QSet<QString> set { QStringLiteral("ARW"), QStringLiteral("CR2"), QStringLiteral("DNG"),
        QStringLiteral("NEF"), QStringLiteral("RW2") };
    return set.contains(id);
}

bool MagickFormats::isHeif(const QString& id)
{
    return id == QLatin1String("HEIC") || id == QLatin1String("HEIF") || id == QLatin1String("AVIF");
}

bool MagickFormats::isSvg(const QString& id)
{
    return id == QLatin1String("SVG") || id == QLatin1String("SVGZ");
}

QByteArray MagickFormats::qtFormatFor(const QString& id)
{
    // The prefix covers the variants with a bit depth, such as PNG8 and PNG24, which one Qt reader
    // handles.
    if (id.startsWith(QLatin1String("PNG")) || id == QLatin1String("APNG"))
        return "png";
    if (id == QLatin1String("JPEG") || id == QLatin1String("JPE") || id == QLatin1String("PJPEG"))
        return "jpeg";
    if (id == QLatin1String("TIFF") || id == QLatin1String("TIF"))
        return "tiff";
    if (id == QLatin1String("ICO") || id == QLatin1String("ICON"))
        return "ico";
    if (isGif(id))
        return "gif";
    if (isWebp(id))
        return "webp";
    return id.toLower().toLatin1(); // bmp, wbmp
}

// The order matters: the signatures checked here come before ImageMagick's table, whose answer
// would otherwise stand. The extension serves only to tell SVGZ from other gzip data; elsewhere
// the bytes alone decide.
QString MagickFormats::sniff(const QByteArray& head, const QString& extension)
{
    const QString ext = extension.toLower();
    if (isJxlSignature(head))
        return Jxl;
    // These two bytes open any gzip stream, and the SVG inside cannot be seen without unpacking
    // it.
    if (head.startsWith("\x1F\x8B") && ext == QLatin1String("svgz"))
        return QStringLiteral("SVGZ");
    if (looksLikeSvg(head))
        return QStringLiteral("SVG");
    // The HEIF test comes first and the AVIF test only refines it; whatever is not AVIF is
    // reported as HEIC.
    if (HeifImageDecoder::isHeifSignature(head))
        return HeifImageDecoder::isAvifSignature(head) ? QStringLiteral("AVIF") : QStringLiteral("HEIC");
    if (head.isEmpty())
        return {};
    ensureMagickInitialized();
    ExceptionInfoPtr exception(MagickCore::AcquireExceptionInfo());
    const MagickCore::MagicInfo* magic = MagickCore::GetMagicInfo(
        reinterpret_cast<const unsigned char*>(head.constData()), static_cast<size_t>(head.size()), exception.get());
    if (magic == nullptr || MagickCore::GetMagicName(magic) == nullptr)
        return {};
    return QString::fromLatin1(MagickCore::GetMagicName(magic)).toUpper();
}

QString MagickFormats::fromExtension(const QString& extension)
{
    // Extensions that differ from the identifier wanted, or that are to be answered without asking
    // ImageMagick. For example, "jpg" becomes JPG and gives JPEG from this table, while "png" is
    // not listed and goes on to identifierFor.
    static const QHash<QString, QString> aliases { { QStringLiteral("JPG"), QStringLiteral("JPEG") },
        { QStringLiteral("JFIF"), QStringLiteral("JPEG") }, { QStringLiteral("TIF"), QStringLiteral("TIFF") },
        { QStringLiteral("B64"), Data }, { QStringLiteral("SVGZ"), QStringLiteral("SVGZ") },
        { QStringLiteral("JXL"), Jxl } };
    const QString upper = extension.toUpper();
    if (upper.isEmpty())
        return Unknown;
    const auto alias = aliases.constFind(upper);
    if (alias != aliases.constEnd())
        return *alias;
    return identifierFor(upper);
}

} // namespace mervane::core
