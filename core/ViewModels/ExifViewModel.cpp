/*
 * Carries metadata from an image file into bindable properties and sends the user's edits back to
 * the file. UpdateExifValues reads on a worker and passes the outcome to applyValues. An edit
 * starts in a command, which turns its parameter into a file with fileOf, awaits SetRating or
 * SetDateTaken and hands the result to report. Coroutines that touch members after a wait hold a
 * QPointer and test it first, because the object can be destroyed while they are suspended.
 */
#include "core/ViewModels/ExifViewModel.h"

#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifValuesReader.h"
#include "core/Exif/ExifWriter.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/Command.h"
#include "core/Localization/TranslationManager.h"
#include "core/Platform/ProcessHelper.h"

#include <QPointer>

namespace mervane::core {

namespace {

// A text of the record in force; the empty text when the language has none.
QString recordText(const std::optional<QString>& (LanguageModel::*key)() const)
{
    // The record stays in a local because key returns a reference into it; value_or copies the
    // text out before the local goes.
    const auto record = TranslationManager::Translation();
    return record ? ((*record).*key)().value_or(QString()) : QString();
}

// The position is the EXIF orientation value, so the order is fixed: 1 is normal, 3 is rotated by
// 180 degrees, 6 by 90 and 8 by 270. Entry 0 is blank for a file without an orientation.
QStringList orientationTexts()
{
    const QString normal = recordText(&LanguageModel::Normal);
    const QString flipped = recordText(&LanguageModel::Flipped);
    const QString rotated = recordText(&LanguageModel::Rotated);
    const QString degree = QStringLiteral("\u00B0");
    return { QString(), normal, flipped, rotated + QStringLiteral(" 180") + degree,
        rotated + QStringLiteral(" 180") + degree + QStringLiteral(", ") + flipped,
        rotated + QStringLiteral(" 270") + degree + QStringLiteral(", ") + flipped,
        rotated + QStringLiteral(" 90") + degree,
        rotated + QStringLiteral(" 90") + degree + QStringLiteral(", ") + flipped,
        rotated + QStringLiteral(" 270") + degree };
}

// Texts are found by position, for example LZW at 5 and JPEG at 7. Repeated labels such as the
// second JPEG at 11 must stay, since removing or inserting an entry shifts all that follow.
QStringList compressionTexts()
{
    const QString mdi = QStringLiteral("Microsoft Document Imaging (MDI)");
    return { QString(), TranslationManager::GetTranslation(QStringLiteral("Uncompressed")), QStringLiteral("CCITT 1D"),
        QStringLiteral("T4/Group 3 Fax"), QStringLiteral("T6/Group 4 Fax"), QStringLiteral("LZW"),
        QStringLiteral("JPEG (old-style)"), QStringLiteral("JPEG"), QStringLiteral("Adobe Deflate"),
        QStringLiteral("JBIG B&W"), QStringLiteral("JBIG Color"), QStringLiteral("JPEG"), QStringLiteral("Kodak 262"),
        QStringLiteral("Next"), QStringLiteral("Sony ARW Compressed"), QStringLiteral("Packed RAW"),
        QStringLiteral("Samsung SRW Compressed"), QStringLiteral("CCIRLEW"), QStringLiteral("Samsung SRW Compressed 2"),
        QStringLiteral("PackBits"), QStringLiteral("Thunderscan"), QStringLiteral("Kodak KDC Compressed"),
        QStringLiteral("IT8CTPAD"), QStringLiteral("IT8LW"), QStringLiteral("IT8MP"), QStringLiteral("IT8BL"),
        QStringLiteral("PixarFilm"), QStringLiteral("PixarLog"), QStringLiteral("Deflate"), QStringLiteral("DCS"),
        QStringLiteral("Aperio JPEG 2000 YCbCr"), QStringLiteral("Aperio JPEG 2000 RGB"), QStringLiteral("JBIG"),
        QStringLiteral("SGILog"), QStringLiteral("SGILog24"), QStringLiteral("JPEG 2000"),
        QStringLiteral("Nikon NEF Compressed"), QStringLiteral("JBIG2 TIFF FX"),
        mdi + QStringLiteral("\n Binary Level Codec"), mdi + QStringLiteral("\n Progressive Transform Codec"),
        mdi + QStringLiteral(" Vector"), QStringLiteral("ESRI Lerc"), QStringLiteral("Lossy JPEG"),
        QStringLiteral("LZMA2"), QStringLiteral("Zstd (old)"), QStringLiteral("WebP (old)"), QStringLiteral("PNG"),
        QStringLiteral("JPEG XR"), QStringLiteral("Zstd"), QStringLiteral("WebP"), QStringLiteral("JPEG XL (old)"),
        QStringLiteral("JPEG XL"), QStringLiteral("Kodak DCR Compressed"), QStringLiteral("Pentax PEF Compressed") };
}

// Keeps a stored 0 apart from a missing value: 0 stays 0, while none becomes -1, which no unsigned
// 16-bit value can produce.
int optionalNumber(const std::optional<std::uint16_t>& value)
{
    return value ? int(*value) : -1;
}

} // namespace

// The lists are filled once and exposed as CONSTANT, so a later change of language does not reach
// an existing object.
ExifViewModel::ExifViewModel(QObject* parent)
    : QObject(parent)
    , m_orientations(orientationTexts())
    , m_resolutionUnits({ QString(), recordText(&LanguageModel::None), recordText(&LanguageModel::Inches),
          recordText(&LanguageModel::Centimeters) })
    , m_compressions(compressionTexts())
{
    // Unlike the other record texts, this one falls back to English, so the last entry is not
    // blank when the language lacks it.
    const QString uncalibrated = recordText(&LanguageModel::Uncalibrated);
    m_colorRepresentations = { QString(), QStringLiteral("sRGB"), QStringLiteral("Adobe RGB"),
        uncalibrated.isEmpty() ? QStringLiteral("Uncalibrated") : uncalibrated };

    // The link is read when the command runs, so it is the one from the latest update and not the
    // empty one present at construction.
    m_openGoogleLink = new Command(QStringLiteral("OpenGoogleLink"),
        Command::sync([this](const QVariant&) { ProcessHelper::OpenLink(GoogleLink()); }), this);
    m_openBingLink = new Command(QStringLiteral("OpenBingLink"),
        Command::sync([this](const QVariant&) { ProcessHelper::OpenLink(BingLink()); }), this);
    // The bound must match the six slots of m_setRating. Each lambda copies its rating, as the
    // loop variable changes and is gone by the time a command runs.
    for (std::uint16_t rating = 0; rating <= 5; ++rating) {
        m_setRating[rating] = new Command(
            QStringLiteral("SetExifRating%1").arg(rating),
            [this, rating](QVariant parameter) { return setRatingCommand(std::move(parameter), rating); }, this);
    }
    m_setDateTaken = new Command(
        QStringLiteral("SetDateTaken"),
        [this](QVariant parameter) { return setDateTakenCommand(std::move(parameter)); }, this);
}

std::optional<QFileInfo> ExifViewModel::fileOf(const QVariant& parameter)
{
    // The exact type is tested too, because canConvert alone also accepts other types that merely
    // convert; those are read as text below.
    if (parameter.canConvert<QFileInfo>() && parameter.metaType() == QMetaType::fromType<QFileInfo>()) {
        const QFileInfo file = parameter.value<QFileInfo>();
        return file.filePath().isEmpty() ? std::nullopt : std::optional<QFileInfo>(file);
    }
    const QString path = parameter.toString();
    return path.isEmpty() ? std::nullopt : std::optional<QFileInfo>(QFileInfo(path));
}

QCoro::Task<void> ExifViewModel::UpdateExifValues(ImageModelPtr model)
{
    if (!model)
        co_return;
    QPointer<ExifViewModel> self(this);
    // Numbers this update so that a slower, older one can tell it was overtaken. If A takes 1 and
    // B takes 2, A finds 2 on its return and drops its values, even when B's own read gave
    // nothing.
    const quint64 generation = ++m_updateGeneration;
    // The worker's lambda captures the model pointer and not this, so it stays independent of the
    // view model's lifetime.
    QCoro::Task<std::optional<ExifValues>> reading
        = runOnPool(std::stop_token {}, [model] { return ExifValuesReader::read(*model); });
    const std::optional<ExifValues> values = co_await std::move(reading);
    // The window may have closed meanwhile.
    if (!self || !values || generation != m_updateGeneration)
        co_return;
    applyValues(*values);
}

// Overwrites the properties unconditionally, so an empty value clears what the previous file left
// or the user typed.
void ExifViewModel::applyValues(const ExifValues& v)
{
    setDpiY(v.DpiY);
    setDpiX(v.DpiX);
    setBitDepth(v.BitDepth);
    setOrientation(v.Orientation);
    setPrintSizeCm(v.PrintSizeCm);
    setPrintSizeInch(v.PrintSizeInch);
    setSizeMp(v.SizeMp);
    setResolution(v.Resolution);
    setAspectRatio(v.AspectRatio);
    setExifRating(v.ExifRating);
    setLatitude(v.Latitude);
    setLongitude(v.Longitude);
    setGoogleLink(v.GoogleLink);
    setBingLink(v.BingLink);
    setAltitude(v.Altitude);
    setAuthors(v.Authors);
    // Stored in the same ISO form that SetDateTaken parses back.
    setDateTaken(ExifDateTime::toIso(v.DateTaken));
    setCopyright(v.Copyright);
    setTitle(v.Title);
    setSubject(v.Subject);
    setSoftware(v.Software);
    setResolutionUnit(optionalNumber(v.ResolutionUnit));
    setColorRepresentation(optionalNumber(v.ColorRepresentation));
    setCompression(optionalNumber(v.Compression));
    setCompressedBitsPixel(v.CompressedBitsPixel);
    setCameraMaker(v.CameraMaker);
    setCameraModel(v.CameraModel);
    setExposureProgram(v.ExposureProgram);
    setExposureTime(v.ExposureTime);
    setFNumber(v.FNumber);
    setMaxAperture(v.MaxAperture);
    setExposureBias(v.ExposureBias);
    setDigitalZoom(v.DigitalZoom);
    setFocalLength35Mm(v.FocalLength35Mm);
    setFocalLength(v.FocalLength);
    setISOSpeed(v.ISOSpeed);
    setMeteringMode(v.MeteringMode);
    setContrast(v.Contrast);
    setSaturation(v.Saturation);
    setSharpness(v.Sharpness);
    setWhiteBalance(v.WhiteBalance);
    setFlashMode(v.FlashMode);
    setFlashEnergy(v.FlashEnergy);
    setLightSource(v.LightSource);
    setBrightness(v.Brightness);
    setPhotometricInterpretation(v.PhotometricInterpretation);
    setExifVersion(v.ExifVersion);
    setLensModel(v.LensModel);
    setLensMaker(v.LensMaker);
    setComment(v.Comment);
}

void ExifViewModel::report(const ExifWriteResult& result)
{
    const QString message = result.message();
    if (!message.isEmpty())
        Q_EMIT messageRaised(message);
}

QCoro::Task<ExifWriteResult> ExifViewModel::SetRating(QString path, std::uint16_t rating)
{
    QCoro::Task<ExifWriteResult> writing = ExifWriter::SetExifRatingAsync(
        path.isEmpty() ? std::nullopt : std::optional<QFileInfo>(QFileInfo(path)), rating);
    QPointer<ExifViewModel> self(this);
    const ExifWriteResult result = co_await std::move(writing);
    // Only the property update depends on the object still existing; the caller gets the result
    // either way.
    if (self && result.succeeded())
        setExifRating(rating);
    co_return result;
}

QCoro::Task<ExifWriteResult> ExifViewModel::SetDateTaken(QFileInfo file)
{
    // The text is parsed before the wait, so edits made during the write do not affect it. No
    // member is used afterwards, hence no QPointer. Empty or unparsable text is refused as
    // InvalidValue.
    const std::optional<QDateTime> date = ExifDateTime::fromIso(DateTaken());
    if (!date)
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    QCoro::Task<ExifWriteResult> writing = ExifWriter::SetDateTaken(file, *date);
    co_return co_await std::move(writing);
}

QCoro::Task<void> ExifViewModel::setRatingCommand(QVariant parameter, std::uint16_t rating)
{
    const std::optional<QFileInfo> file = fileOf(parameter);
    QPointer<ExifViewModel> self(this);
    // A parameter without a file is passed on as an empty path, so the outcome still comes back as
    // a result that report can show.
    QCoro::Task<ExifWriteResult> writing = SetRating(file ? file->absoluteFilePath() : QString(), rating);
    const ExifWriteResult result = co_await std::move(writing);
    if (self)
        report(result);
}

QCoro::Task<void> ExifViewModel::setDateTakenCommand(QVariant parameter)
{
    const std::optional<QFileInfo> file = fileOf(parameter);
    // A missing file or an empty date ends quietly. Text that is present but not a date goes on,
    // and its refusal reaches report.
    if (!file || DateTaken().isEmpty())
        co_return;
    QPointer<ExifViewModel> self(this);
    QCoro::Task<ExifWriteResult> writing = SetDateTaken(*file);
    const ExifWriteResult result = co_await std::move(writing);
    if (self)
        report(result);
}

} // namespace mervane::core
