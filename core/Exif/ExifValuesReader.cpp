/*
 * Gathers the metadata values of one picture by combining three sources: the file's EXIF profile,
 * the imaging library's look at the file header, and the decoded picture in the model. read()
 * collects the sources and, when the file yields no EXIF profile, builds a substitute from named
 * attributes and PNG texts. fromProfile() then merges them, falling back from one source to the
 * next for density, bit depth and orientation, and reads the remaining fields from the profile
 * alone. Absent values stay empty or 0, so a picture without metadata still gets its size figures.
 */
#include "core/Exif/ExifValuesReader.h"

#include "core/Exif/ExifAttributeProfile.h"
#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifFunctions.h"
#include "core/Exif/ExifLog.h"
#include "core/Exif/ExifOrientationHelper.h"
#include "core/Exif/ExifReader.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/GpsHelper.h"
#include "core/Exif/PngTextChunks.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Localization/TranslationManager.h"
#include "core/Sizing/AspectRatioFormatter.h"
#include "core/Sizing/PrintSizing.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <Magick++.h>

#include <cmath>

namespace mervane::core {

namespace {

QString exifValuesText(const char* key)
{
    return TranslationManager::GetTranslation(QString::fromLatin1(key));
}

// The shortest text that reads back to the same number, in the current locale.
QString shortest(double value)
{
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

// A usable resolution: positive and finite, else 0.
double resolution(double value)
{
    // Zero, negative, infinite and NaN inputs all become 0, the value that fromProfile later
    // treats as "no density".
    return std::isfinite(value) && value > 0 ? value : 0;
}

// Unsigned fractions only; signedText is its counterpart for SRATIONAL tags, which the profile
// hands out through a different accessor and type. An absent tag gives an empty text in both.
QString rationalText(const ExifProfile& profile, const char* key)
{
    const auto value = profile.urational(key);
    return value ? ExifFunctions::RationalText(*value) : QString();
}

QString signedText(const ExifProfile& profile, const char* key)
{
    const auto value = profile.srational(key);
    return value ? ExifFunctions::RationalText(*value) : QString();
}

QString shortText(const ExifProfile& profile, const char* key)
{
    const auto value = profile.uint16(key);
    return value ? QString::number(*value) : QString();
}

// A resolution of the EXIF profile in dots per inch: as stored for inches (EXIF's unit when none is
// given), converted for centimetres; nothing when the tag is absent or the resolution has no unit.
std::optional<double> exifDpi(const ExifProfile* profile, const char* key)
{
    const auto value = profile ? profile->urational(key) : std::nullopt;
    if (!value)
        return std::nullopt;
    // The division is done in double, so a zero denominator gives infinity or NaN instead of
    // trapping, and resolution() turns that into 0. Such a 0 is still a present value, so the
    // caller's value_or does not move on to another source.
    const double number = double(value->Numerator) / double(value->Denominator);
    switch (profile->uint16(ExifTags::ResolutionUnit).value_or(2)) {
    case 2:
        return resolution(number);
    case 3:
        // Dots per centimetre times 2.54 gives dots per inch: 100/1 with unit 3 becomes 254.
        return resolution(number * 2.54);
    default:
        return std::nullopt;
    }
}

// Narrows the orientation to the codes 1 to 8. The 0 returned for anything else also tells
// fromProfile to try its next source.
int orientationCode(std::optional<ExifOrientation> orientation)
{
    const int code = orientation ? static_cast<int>(*orientation) : 0;
    return code >= 1 && code <= 8 ? code : 0;
}

// Result of pingFile. An empty image and a depth of 0 mean that the library gave nothing, and
// read() then falls back to the model for the depth.
struct Ping
{
    std::optional<Magick::Image> image;
    int depth = 0;
};

// The density and orientation the pinged file records.
ExifValuesReader::FileLook lookOf(Magick::Image& image)
{
    ExifValuesReader::FileLook look;
    // Stays 0 when the file names no unit, which makes both densities 0 below: numbers without a
    // unit give an aspect ratio, not a density.
    double perInch = 0;
    if (image.resolutionUnits() == Magick::PixelsPerInchResolution)
        perInch = 1;
    else if (image.resolutionUnits() == Magick::PixelsPerCentimeterResolution)
        perInch = 2.54;
    look.DpiX = resolution(image.xResolution() * perInch);
    look.DpiY = resolution(image.yResolution() * perInch);
    look.Orientation = ExifOrientationHelper::GetImageOrientation(image);
    return look;
}

// The imaging library's look at the file's header and properties; nothing for formats that it does
// not read here (camera raw, SVG, JPEG XL) or that it cannot read.
Ping pingFile(const QFileInfo& file)
{
    Ping ping;
    try {
        // The format is found before the imaging library is involved, so unwanted formats leave
        // here with an empty result and the library is not started for them.
        const QString format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
        if (MagickFormats::isCameraRaw(format) || MagickFormats::isSvg(format) || format == MagickFormats::Jxl
            || !MagickSafety::mayRead(format, ImageTrust::Trusted))
            return ping;
        ensureMagickInitialized();
        Magick::Image image;
        // Keeps the library's warnings from being thrown as exceptions; otherwise a minor
        // complaint about the file would discard the whole look.
        image.quiet(true);
        // ping reads the header without decoding the pixels. The "format:" prefix makes the
        // library use the detected format's reader instead of choosing one itself.
        image.ping(
            (format + QLatin1Char(':')).toStdString() + QFile::encodeName(file.absoluteFilePath()).toStdString());
        // The depth is read before the image is moved out. The image is stored last, so an
        // exception on the way leaves it empty.
        ping.depth = static_cast<int>(image.depth());
        ping.image = std::move(image);
    } catch (const std::exception& error) {
        qCDebug(lcExif) << "no attributes for" << file.absoluteFilePath() << ":" << error.what();
    }
    return ping;
}

// Bits per channel of the decoded picture, when the imaging library has none.
int depthOfPicture(const ImageModel& model)
{
    if (model.Image.isNull())
        return 0;
    // The listed formats store 16 bits per channel. A null picture has already returned 0, which
    // leaves the bit depth text empty.
    switch (model.Image.format()) {
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
        return 16;
    default:
        return 8;
    }
}

} // namespace

// The profile may be null; everything up to the early return must therefore cope without one. The
// pointer is not kept: the result holds its own values.
ExifValues ExifValuesReader::fromProfile(
    const ImageModel& model, const ExifProfile* profile, int depth, const std::optional<FileLook>& look)
{
    ExifValues v;
    const auto asDouble = [](const ExifURational& r) { return double(r.Numerator) / double(r.Denominator); };
    // A density counts only with its unit: a resolution without one is an aspect ratio, and the
    // decoded picture's own density is the decoder's default when the file was looked at.
    v.DpiY = exifDpi(profile, ExifTags::YResolution).value_or(look ? look->DpiY : resolution(model.DpiY));
    // The order is EXIF density, then the file look, then the model. When a look exists its
    // density is final even if it is 0, so the model's density counts only if the file could not
    // be pinged.
    v.DpiX = exifDpi(profile, ExifTags::XResolution).value_or(look ? look->DpiX : resolution(model.DpiX));

    if (const auto bits = profile ? profile->uint16Array(ExifTags::BitsPerSample) : std::nullopt) {
        // EXIF lists the bits of each channel, and the sum is shown: 8, 8, 8 gives 24.
        int sum = 0;
        for (const std::uint16_t b : *bits)
            sum += b;
        if (!bits->empty())
            v.BitDepth = QString::number(sum);
    }
    // Without the tag three channels are assumed, so a depth of 8 gives 24 and 16 gives 48.
    if (v.BitDepth.isEmpty() && depth > 0)
        v.BitDepth = QString::number(3 * depth);

    // The decoders turn the pixels upright and may keep no orientation with them: the file's own.
    v.Orientation = orientationCode(model.ExifOrientation);
    // A code of 0 means that no usable orientation was found so far. The model goes first, then
    // the profile, then the file look; the first code from 1 to 8 wins.
    if (v.Orientation == 0 && profile)
        v.Orientation
            = orientationCode(ExifOrientationHelper::fromTagValue(profile->uint16(ExifTags::Orientation).value_or(0)));
    if (v.Orientation == 0 && look)
        v.Orientation = orientationCode(look->Orientation);

    // The megapixels need no density: a file that records none still shows them.
    const PrintSizes sizes = PrintSizing::GetPrintSizes(model.PixelWidth, model.PixelHeight, v.DpiX, v.DpiY);
    v.SizeMp = sizes.SizeMp;
    // Print sizes and the resolution text need both densities; with one missing they stay empty.
    if (v.DpiX != 0 && v.DpiY != 0) {
        v.PrintSizeCm = sizes.PrintSizeCm;
        v.PrintSizeInch = sizes.PrintSizeInch;
        v.Resolution
            = shortest(v.DpiX) + QStringLiteral(" x ") + shortest(v.DpiY) + QLatin1Char(' ') + exifValuesText("Dpi");
    }
    const std::int64_t divisor = AspectRatioFormatter::greatestCommonDivisor(model.PixelWidth, model.PixelHeight);
    // A divisor of 0 cannot reduce the dimensions, so the ratio text is then left empty.
    if (divisor != 0)
        v.AspectRatio = AspectRatioFormatter::GetFormattedAspectRatio(divisor, model.PixelWidth, model.PixelHeight);

    // These optionals are set to 0 before the early return, so a picture without a profile reports
    // a value of 0 rather than an unset field.
    v.ResolutionUnit = 0;
    v.ColorRepresentation = 0;
    v.Compression = 0;
    if (profile == nullptr)
        return v;
    const ExifProfile& p = *profile;
    v.ExifRating = p.uint16(ExifTags::Rating).value_or(0);
    // The four entries are used by position: latitude, longitude, Google link, Bing link. They are
    // filled together or not at all.
    if (const auto gps = GpsHelper::GetGpsValues(profile)) {
        v.Latitude = gps->at(0);
        v.Longitude = gps->at(1);
        v.GoogleLink = gps->at(2);
        v.BingLink = gps->at(3);
    }
    if (const auto altitude = p.urational(ExifTags::GPSAltitude))
        v.Altitude = shortest(asDouble(*altitude)) + QLatin1Char(' ') + exifValuesText("Meter");

    v.Authors = p.text(ExifTags::Artist).value_or(QString());
    v.DateTaken = ExifReader::GetDateTaken(profile);
    v.Copyright = p.text(ExifTags::Copyright).value_or(QString());
    v.Title = ExifReader::GetTitle(profile);
    v.Subject = ExifReader::GetSubject(profile);
    v.Software = p.text(ExifTags::Software).value_or(QString());
    v.ResolutionUnit = ExifReader::GetResolutionUnit(profile);
    v.ColorRepresentation = p.uint16(ExifTags::ColorSpace).value_or(0);
    v.Compression = p.uint16(ExifTags::Compression).value_or(0);
    v.CompressedBitsPixel = rationalText(p, ExifTags::CompressedBitsPerPixel);
    v.CameraMaker = p.text(ExifTags::Make).value_or(QString());
    v.CameraModel = p.text(ExifTags::Model).value_or(QString());
    v.ExposureProgram = ExifReader::GetExposureProgram(profile);
    v.ExposureTime = rationalText(p, ExifTags::ExposureTime);
    v.FNumber = rationalText(p, ExifTags::FNumber);
    v.MaxAperture = rationalText(p, ExifTags::MaxApertureValue);
    v.ExposureBias = signedText(p, ExifTags::ExposureBiasValue);
    v.DigitalZoom = rationalText(p, ExifTags::DigitalZoomRatio);
    v.FocalLength35Mm = shortText(p, ExifTags::FocalLengthIn35mmFilm);
    v.FocalLength = rationalText(p, ExifTags::FocalLength);
    v.ISOSpeed = ExifReader::GetISOSpeed(profile);
    v.MeteringMode = shortText(p, ExifTags::MeteringMode);
    v.Contrast = ExifReader::GetContrast(profile);
    v.Saturation = ExifReader::GetSaturation(profile);
    v.Sharpness = ExifReader::GetSharpness(profile);
    v.WhiteBalance = ExifReader::GetWhiteBalance(profile);
    v.FlashMode = ExifReader::GetFlashMode(profile);
    v.FlashEnergy = rationalText(p, ExifTags::FlashEnergy);
    v.LightSource = ExifReader::GetLightSource(profile);
    // The ASCII minus is replaced by the locale's own negative sign; an empty text passes through
    // unchanged.
    v.Brightness = signedText(p, ExifTags::BrightnessValue).replace(QLatin1Char('-'), QLocale().negativeSign());
    v.PhotometricInterpretation = ExifReader::GetPhotometricInterpretation(profile);
    v.ExifVersion = ExifReader::GetExifVersion(profile);
    v.LensModel = p.text(ExifTags::LensModel).value_or(QString());
    v.LensMaker = p.text(ExifTags::LensMake).value_or(QString());
    v.Comment = ExifReader::GetUserComment(profile);
    return v;
}

// Gives nothing when the model names no file or the file is gone. Damaged metadata is not such a
// case: values are still returned, with MetadataDamaged set.
std::optional<ExifValues> ExifValuesReader::read(const ImageModel& model)
{
    if (!model.FileInfo)
        return std::nullopt;
    // A new QFileInfo is made from the path so that exists() asks the file system instead of
    // relying on details cached in the model's object.
    const QFileInfo file(model.FileInfo->absoluteFilePath());
    if (!file.exists())
        return std::nullopt;

    const ExifFileContent content = ExifFileReader::readFile(file.absoluteFilePath());
    Ping ping = pingFile(file);
    // A copy, because it may be replaced below by a profile built from attributes while content
    // stays as read.
    std::optional<ExifProfile> profile = content.Profile;
    if (!profile) {
        // Stays empty if the ping failed; the PNG texts are read from the file itself and can
        // still supply values then.
        QList<ExifAttributeProfile::NamedValue> named;
        if (ping.image)
            named = ExifAttributeProfile::namedValuesOf(*ping.image);
        // The imaging library's quick look leaves out a PNG's texts.
        named.append(PngTextChunks::read(file.absoluteFilePath()));
        profile = ExifAttributeProfile::build(named);
    }
    const int depth = ping.depth > 0 ? ping.depth : depthOfPicture(model);
    const std::optional<FileLook> look = ping.image ? std::optional<FileLook>(lookOf(*ping.image)) : std::nullopt;
    // The profile pointer refers to the local optional, which outlives the call.
    ExifValues values = fromProfile(model, profile ? &*profile : nullptr, depth, look);
    // Set after fromProfile, which knows nothing of how the file was read.
    values.MetadataDamaged = content.Status == ExifReadStatus::Damaged;
    return values;
}

} // namespace mervane::core
