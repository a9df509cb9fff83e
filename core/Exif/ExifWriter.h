// The EXIF edits of an image file: the star rating, the date taken, thirty-one single tags typed in
// the image-information view, the colour space and compression, and the removal of the profile.
//
// Each operation converts its value (refusing a value its tag's type cannot hold, never cutting it
// to fit) and hands an edit to ExifFunctions::TryUpdateImageProfileAsync, which writes the file in
// place on a worker without touching its picture (ExifFileUpdate). The result tells what happened;
// nothing here shows a message or refreshes a view. Call from the GUI thread (or any thread with an
// event loop); the result comes back on the caller's thread.
//
// This is the one way the program writes EXIF: the rating commands, the star control and the
// information view all come here.
#pragma once

#include "core/Exif/ExifFileUpdate.h"
#include "core/Exif/ExifWriteResult.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace mervane::core {

// The typed-in fields, in the order of the information view.
enum class ExifTextField {
    Authors,
    Copyright,
    Software,
    Subject,
    Title,
    Comment,
    CompressedBitsPerPixel,
    CameraMaker,
    CameraModel,
    FNumber,
    MaxAperture,
    ExposureBias,
    ExposureTime,
    ExposureProgram,
    DigitalZoom,
    FocalLength,
    FocalLength35mm,
    IsoSpeed,
    MeteringMode,
    Contrast,
    Saturation,
    Sharpness,
    WhiteBalance,
    FlashEnergy,
    FlashMode,
    LightSource,
    Brightness,
    PhotometricInterpretation,
    LensMaker,
    LensModel,
    ExifVersion,
};

class ExifWriter
{
public:
    using File = std::optional<QFileInfo>;
    using Text = std::optional<QString>;
    using Number = std::optional<std::uint16_t>;
    using Result = QCoro::Task<ExifWriteResult>;

    // Rating 0 to 5 (0 writes the value 0). A file whose XMP or RatingPercent tag already holds a
    // rating gets the same rating there, so that the file never holds two different ratings.
    static Result SetExifRatingAsync(File file, Number rating);
    // DateTime and DateTimeOriginal in the EXIF form, as the wall-clock reading is; the file's time
    // zone offsets, if any, are left as they are.
    static Result SetDateTaken(File file, QDateTime dateTaken);
    static Result SetText(File file, ExifTextField field, Text text);
    static Result AddColorSpace(File file, Number value);
    static Result AddCompression(File file, Number value);
    // Removes the EXIF profile; an Orientation other than 1 stays so that the picture keeps its turn,
    // and so do the tags that lay out a TIFF's own picture. No profile: Unchanged.
    static Result RemoveExifProfile(File file);

    static Result AddAuthors(File file, Text text) { return SetText(file, ExifTextField::Authors, text); }
    static Result AddCopyright(File file, Text text) { return SetText(file, ExifTextField::Copyright, text); }
    static Result AddSoftware(File file, Text text) { return SetText(file, ExifTextField::Software, text); }
    static Result AddSubject(File file, Text text) { return SetText(file, ExifTextField::Subject, text); }
    static Result AddTitle(File file, Text text) { return SetText(file, ExifTextField::Title, text); }
    static Result AddComment(File file, Text text) { return SetText(file, ExifTextField::Comment, text); }
    static Result AddCompressedBitsPerPixel(File file, Text text)
    {
        return SetText(file, ExifTextField::CompressedBitsPerPixel, text);
    }
    static Result AddCameraMaker(File file, Text text) { return SetText(file, ExifTextField::CameraMaker, text); }
    static Result AddCameraModel(File file, Text text) { return SetText(file, ExifTextField::CameraModel, text); }
    static Result AddFNumber(File file, Text text) { return SetText(file, ExifTextField::FNumber, text); }
    static Result AddMaxAperture(File file, Text text) { return SetText(file, ExifTextField::MaxAperture, text); }
    static Result AddExposureBias(File file, Text text) { return SetText(file, ExifTextField::ExposureBias, text); }
    static Result AddExposureTime(File file, Text text) { return SetText(file, ExifTextField::ExposureTime, text); }
    static Result AddExposureProgram(File file, Text text)
    {
        return SetText(file, ExifTextField::ExposureProgram, text);
    }
    static Result AddDigitalZoom(File file, Text text) { return SetText(file, ExifTextField::DigitalZoom, text); }
    static Result AddFocalLength(File file, Text text) { return SetText(file, ExifTextField::FocalLength, text); }
    static Result AddFocalLength35mm(File file, Text text)
    {
        return SetText(file, ExifTextField::FocalLength35mm, text);
    }
    static Result AddIsoSpeed(File file, Text text) { return SetText(file, ExifTextField::IsoSpeed, text); }
    static Result AddMeteringMode(File file, Text text) { return SetText(file, ExifTextField::MeteringMode, text); }
    static Result AddContrast(File file, Text text) { return SetText(file, ExifTextField::Contrast, text); }
    static Result AddSaturation(File file, Text text) { return SetText(file, ExifTextField::Saturation, text); }
    static Result AddSharpness(File file, Text text) { return SetText(file, ExifTextField::Sharpness, text); }
    static Result AddWhiteBalance(File file, Text text) { return SetText(file, ExifTextField::WhiteBalance, text); }
    static Result AddFlashEnergy(File file, Text text) { return SetText(file, ExifTextField::FlashEnergy, text); }
    static Result AddFlashMode(File file, Text text) { return SetText(file, ExifTextField::FlashMode, text); }
    static Result AddLightSource(File file, Text text) { return SetText(file, ExifTextField::LightSource, text); }
    static Result AddBrightness(File file, Text text) { return SetText(file, ExifTextField::Brightness, text); }
    static Result AddPhotometricInterpretation(File file, Text text)
    {
        return SetText(file, ExifTextField::PhotometricInterpretation, text);
    }
    static Result AddLensMaker(File file, Text text) { return SetText(file, ExifTextField::LensMaker, text); }
    static Result AddLensModel(File file, Text text) { return SetText(file, ExifTextField::LensModel, text); }
    static Result AddExifVersion(File file, Text text) { return SetText(file, ExifTextField::ExifVersion, text); }

    // The edits themselves, for callers that run them on their own thread.
    static ExifEdit ratingEdit(std::uint16_t rating);
    static ExifEdit dateTakenEdit(const QDateTime& dateTaken);
    static ExifEdit textEdit(ExifTextField field, const QString& text);
    static ExifEdit numberEdit(const char* key, std::uint16_t value);
    static ExifEdit removeProfileEdit();

    // The EXIF key a typed field writes.
    static const char* keyOf(ExifTextField field);
    // UserComment bytes: "ASCII" and three zero bytes before ASCII text; "UNICODE" and a zero byte
    // before UTF-16 in the profile's byte order when the text holds other characters.
    static QByteArray commentBytes(const QString& text, bool bigEndian);
    // Two bytes per UTF-16 code unit, low byte first, no signature and no terminating zero.
    static QByteArray utf16LeBytes(const QString& text);
    // The percentage that RatingPercent holds for a rating 0 to 5.
    static std::uint16_t ratingPercent(std::uint16_t rating);
};

} // namespace mervane::core
