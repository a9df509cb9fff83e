/*
 * Turns values into edits, which are functions that change an ExifDocument in memory and return a
 * problem or None, and hands them to ExifFunctions::TryUpdateImageProfileAsync. Typed fields share
 * one path: the ExifTextField is an index into kFields, whose entry tells applyText the key and
 * the conversion. The public coroutines refuse a missing or unfit value before the update is
 * started. An edit holds copies of its values, so it can run later and on another thread than the
 * one that made it.
 */
#include "core/Exif/ExifWriter.h"

#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifFunctions.h"
#include "core/Exif/ExifTags.h"

#include <QSet>

#include <array>

namespace mervane::core {

namespace {

// How a typed text becomes the stored value; each kind needs its case in applyText.
enum class Conversion { Text, URational, SRational, UInt16, UInt16Array, XpBytes, Comment, Version };

struct FieldSpec
{
    // Only the pointer is copied along with a spec, so the characters must outlive each edit made
    // from it; the constants in kFields do.
    const char* key;
    Conversion conversion;
};

// The order must match ExifTextField entry for entry, because the enumerator's number is the
// index: Comment is number 5 and finds UserComment. An entry inserted in only one of the two makes
// the later fields write to the wrong tags. An entry too few still compiles and leaves a null key
// at the end.
constexpr std::array<FieldSpec, 31> kFields { {
    { ExifTags::Artist, Conversion::Text },
    { ExifTags::Copyright, Conversion::Text },
    { ExifTags::Software, Conversion::Text },
    { ExifTags::XPSubject, Conversion::XpBytes },
    { ExifTags::XPTitle, Conversion::XpBytes },
    { ExifTags::UserComment, Conversion::Comment },
    { ExifTags::CompressedBitsPerPixel, Conversion::URational },
    { ExifTags::Make, Conversion::Text },
    { ExifTags::Model, Conversion::Text },
    { ExifTags::FNumber, Conversion::URational },
    { ExifTags::MaxApertureValue, Conversion::URational },
    { ExifTags::ExposureBiasValue, Conversion::SRational },
    { ExifTags::ExposureTime, Conversion::URational },
    { ExifTags::ExposureProgram, Conversion::UInt16 },
    { ExifTags::DigitalZoomRatio, Conversion::URational },
    { ExifTags::FocalLength, Conversion::URational },
    { ExifTags::FocalLengthIn35mmFilm, Conversion::UInt16 },
    { ExifTags::ISOSpeedRatings, Conversion::UInt16Array },
    { ExifTags::MeteringMode, Conversion::UInt16 },
    { ExifTags::Contrast, Conversion::UInt16 },
    { ExifTags::Saturation, Conversion::UInt16 },
    { ExifTags::Sharpness, Conversion::UInt16 },
    { ExifTags::WhiteBalance, Conversion::UInt16 },
    { ExifTags::FlashEnergy, Conversion::URational },
    { ExifTags::Flash, Conversion::UInt16 },
    { ExifTags::LightSource, Conversion::UInt16 },
    { ExifTags::BrightnessValue, Conversion::SRational },
    { ExifTags::PhotometricInterpretation, Conversion::UInt16 },
    { ExifTags::LensMake, Conversion::Text },
    { ExifTags::LensModel, Conversion::Text },
    { ExifTags::ExifVersion, Conversion::Version },
} };

// For a status that is not ok: out of range keeps its own problem, and whatever else went wrong
// counts as an invalid value.
ExifWriteProblem problemOf(ExifParseStatus status)
{
    return status == ExifParseStatus::OutOfRange ? ExifWriteProblem::ValueOutOfRange : ExifWriteProblem::InvalidValue;
}

// Looks at UTF-16 code units, so control characters pass and an empty text counts as ASCII.
bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

// The tags of a TIFF's main directory that lay out its own picture; they stay when the profile goes.
bool isTiffLayoutKey(const QString& key)
{
    // Built once, on the first call; C++ makes that initialization thread-safe, which matters as
    // edits can run on different threads.
    static const QSet<QString> names { QStringLiteral("NewSubfileType"), QStringLiteral("SubfileType"),
        QStringLiteral("ImageWidth"), QStringLiteral("ImageLength"), QStringLiteral("BitsPerSample"),
        QStringLiteral("Compression"), QStringLiteral("PhotometricInterpretation"), QStringLiteral("Threshholding"),
        QStringLiteral("CellWidth"), QStringLiteral("CellLength"), QStringLiteral("FillOrder"),
        QStringLiteral("StripOffsets"), QStringLiteral("SamplesPerPixel"), QStringLiteral("RowsPerStrip"),
        QStringLiteral("StripByteCounts"), QStringLiteral("XResolution"), QStringLiteral("YResolution"),
        QStringLiteral("PlanarConfiguration"), QStringLiteral("ResolutionUnit"), QStringLiteral("TransferFunction"),
        QStringLiteral("Predictor"), QStringLiteral("WhitePoint"), QStringLiteral("PrimaryChromaticities"),
        QStringLiteral("ColorMap"), QStringLiteral("HalftoneHints"), QStringLiteral("TileWidth"),
        QStringLiteral("TileLength"), QStringLiteral("TileOffsets"), QStringLiteral("TileByteCounts"),
        QStringLiteral("InkSet"), QStringLiteral("ExtraSamples"), QStringLiteral("SampleFormat"),
        QStringLiteral("SMinSampleValue"), QStringLiteral("SMaxSampleValue"), QStringLiteral("TransferRange"),
        QStringLiteral("JPEGTables"), QStringLiteral("JPEGProc"), QStringLiteral("YCbCrCoefficients"),
        QStringLiteral("YCbCrSubSampling"), QStringLiteral("YCbCrPositioning"), QStringLiteral("ReferenceBlackWhite"),
        QStringLiteral("InterColorProfile") };
    static const QString prefix = QStringLiteral("Exif.Image.");
    // The name must follow the main directory's prefix directly: "Exif.Image.StripOffsets"
    // matches, while the same name under another group does not.
    return key.startsWith(prefix) && names.contains(key.mid(prefix.size()));
}

// Checks and converts one typed text, then stores it. Each refusal returns before the setter is
// called, so a refused text leaves the profile as it was.
ExifWriteProblem applyText(ExifProfile& profile, const FieldSpec& spec, const QString& text)
{
    switch (spec.conversion) {
    case Conversion::Text:
        // A zero character would end the text early when it is read.
        if (text.contains(QChar(0)))
            return ExifWriteProblem::InvalidValue;
        profile.setText(spec.key, text);
        return ExifWriteProblem::None;
    case Conversion::URational: {
        const auto parsed = ExifFunctions::parseRational(text);
        if (!parsed.ok())
            return problemOf(parsed.Status);
        profile.setURational(spec.key, parsed.Value);
        return ExifWriteProblem::None;
    }
    case Conversion::SRational: {
        const auto parsed = ExifFunctions::parseSignedRational(text);
        if (!parsed.ok())
            return problemOf(parsed.Status);
        profile.setSRational(spec.key, parsed.Value);
        return ExifWriteProblem::None;
    }
    case Conversion::UInt16:
    case Conversion::UInt16Array: {
        const auto parsed = ExifFunctions::parseUInt16(text);
        if (!parsed.ok())
            return problemOf(parsed.Status);
        // Both kinds store a list of one number, so a tag that held several ISO values holds just
        // the typed one afterwards.
        profile.setUInt16Array(spec.key, { parsed.Value });
        return ExifWriteProblem::None;
    }
    case Conversion::XpBytes:
        // Low byte first whatever the profile's byte order, unlike the comment below.
        profile.setBytes(spec.key, ExifWriter::utf16LeBytes(text), false);
        return ExifWriteProblem::None;
    case Conversion::Comment:
        // The byte order comes from the profile being edited, so the bytes can only be made when
        // the edit runs, not when it is created.
        profile.setComment(
            spec.key, ExifWriter::commentBytes(text, profile.byteOrder() == ExifProfile::ByteOrder::BigEndian));
        return ExifWriteProblem::None;
    case Conversion::Version:
        // Four ASCII characters ("0232"): anything else makes the tag unreadable to other programs.
        if (text.size() != 4 || !isAscii(text))
            return ExifWriteProblem::InvalidValue;
        // The check above leaves only ASCII, so toLatin1 loses nothing.
        profile.setBytes(spec.key, text.toLatin1(), true);
        return ExifWriteProblem::None;
    }
    return ExifWriteProblem::InvalidValue;
}

} // namespace

const char* ExifWriter::keyOf(ExifTextField field)
{
    // The index is not checked: field must be one of the named enumerators.
    return kFields[static_cast<std::size_t>(field)].key;
}

// "é" (U+00E9) becomes E9 00. A character beyond U+FFFF is two code units in a QString and so
// takes four bytes.
QByteArray ExifWriter::utf16LeBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Puts an eight-byte character code before the text. For "é" the bytes after it are 00 E9 when
// bigEndian is set, else E9 00.
QByteArray ExifWriter::commentBytes(const QString& text, bool bigEndian)
{
    // The length 8 must be given: without it QByteArray would stop at the first zero byte and the
    // code would be too short. The same goes for "UNICODE" below.
    if (isAscii(text))
        return QByteArray("ASCII\0\0\0", 8) + text.toLatin1();
    QByteArray bytes("UNICODE\0", 8);
    for (const QChar c : text) {
        const auto high = static_cast<char>(c.unicode() >> 8);
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

std::uint16_t ExifWriter::ratingPercent(std::uint16_t rating)
{
    static constexpr std::array<std::uint16_t, 6> percents { 0, 1, 25, 50, 75, 99 };
    // A rating of 3 gives 50. Numbers above 5 give 99 rather than reading past the table, since
    // ratingEdit can be called without the range check of SetExifRatingAsync.
    return rating < percents.size() ? percents[rating] : 99;
}

// Rating is written in any case, the other two places only where the document already has them.
// With a rating of 4, an existing RatingPercent becomes 75. The range is not checked here.
ExifEdit ExifWriter::ratingEdit(std::uint16_t rating)
{
    return [rating](ExifDocument& document) {
        document.Exif.setUInt16(ExifTags::Rating, rating);
        if (document.Exif.has(ExifTags::RatingPercent))
            document.Exif.setUInt16(ExifTags::RatingPercent, ratingPercent(rating));
        if (document.XmpRating)
            document.XmpRating = rating;
        return ExifWriteProblem::None;
    };
}

ExifEdit ExifWriter::dateTakenEdit(const QDateTime& dateTaken)
{
    return [dateTaken](ExifDocument& document) {
        // Checked inside the edit as well as in SetDateTaken, because callers may run the edit
        // directly.
        if (!dateTaken.isValid())
            return ExifWriteProblem::InvalidValue;
        // Formatted once, so that both tags get the very same text.
        const QString text = ExifDateTime::format(dateTaken);
        document.Exif.setText(ExifTags::DateTime, text);
        document.Exif.setText(ExifTags::DateTimeOriginal, text);
        return ExifWriteProblem::None;
    };
}

// The text is converted when the edit runs, not here; a bad text therefore shows as the problem
// the edit returns.
ExifEdit ExifWriter::textEdit(ExifTextField field, const QString& text)
{
    const FieldSpec spec = kFields[static_cast<std::size_t>(field)];
    return [spec, text](ExifDocument& document) { return applyText(document.Exif, spec, text); };
}

ExifEdit ExifWriter::numberEdit(const char* key, std::uint16_t value)
{
    // The lambda keeps the pointer, not the characters, so key must stay valid until the edit has
    // run, as a string literal does.
    return [key, value](ExifDocument& document) {
        document.Exif.setUInt16(key, value);
        return ExifWriteProblem::None;
    };
}

// Works by sorting out what may stay and removing the rest. An empty profile is not a problem: the
// edit returns None and changes nothing.
ExifEdit ExifWriter::removeProfileEdit()
{
    return [](ExifDocument& document) {
        if (document.Exif.isEmpty())
            return ExifWriteProblem::None;
        const std::optional<std::uint16_t> orientation = document.Exif.uint16(ExifTags::Orientation);
        // The values 2 to 8 turn or mirror the picture and are kept, for example 6. With 1, 0 or a
        // number above 8 the tag goes like the others.
        const bool keepOrientation = orientation && *orientation >= 2 && *orientation <= 8;
        const bool tiff = document.IsTiff;
        // The predicate returns true for a key to remove. Orientation is decided first because it
        // is not among the layout names and would otherwise be dropped from a TIFF too.
        // StripOffsets in the main directory stays in a TIFF and goes in other files.
        document.Exif.removeIf([tiff, keepOrientation](const QString& key) {
            if (key == QLatin1String(ExifTags::Orientation))
                return !keepOrientation;
            return !(tiff && isTiffLayoutKey(key));
        });
        return ExifWriteProblem::None;
    };
}

// 0 to 5 pass; no number is InvalidValue and 6 is ValueOutOfRange. As in the other coroutines
// here, the parameters are taken by value, so they live in the coroutine and stay valid after the
// caller has moved on.
ExifWriter::Result ExifWriter::SetExifRatingAsync(File file, Number rating)
{
    if (!rating)
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    if (*rating > 5)
        co_return ExifWriteResult::refused(ExifWriteProblem::ValueOutOfRange);
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), ratingEdit(*rating));
    co_return co_await std::move(task);
}

ExifWriter::Result ExifWriter::SetDateTaken(File file, QDateTime dateTaken)
{
    if (!dateTaken.isValid())
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), dateTakenEdit(dateTaken));
    co_return co_await std::move(task);
}

// Runs the edit twice: first on an empty document, only to see whether the text is accepted, then
// on the file through a newly made edit. A version "232" is refused in the first run for having
// three characters.
ExifWriter::Result ExifWriter::SetText(File file, ExifTextField field, Text text)
{
    if (!text)
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    // A refused value is told before the file is read.
    ExifDocument probe;
    // The result of this run is thrown away with probe; only the returned problem counts.
    if (const ExifWriteProblem problem = textEdit(field, *text)(probe); problem != ExifWriteProblem::None)
        co_return ExifWriteResult::refused(problem);
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), textEdit(field, *text));
    co_return co_await std::move(task);
}

// Takes any 16-bit number; it is not compared with the values the tag defines.
ExifWriter::Result ExifWriter::AddColorSpace(File file, Number value)
{
    if (!value)
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), numberEdit(ExifTags::ColorSpace, *value));
    co_return co_await std::move(task);
}

// Sets the number in the tag, again without checking its meaning; nothing is compressed here.
ExifWriter::Result ExifWriter::AddCompression(File file, Number value)
{
    if (!value)
        co_return ExifWriteResult::refused(ExifWriteProblem::InvalidValue);
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), numberEdit(ExifTags::Compression, *value));
    co_return co_await std::move(task);
}

// There is no value to check, so the file goes straight to the update, even when it is not set.
ExifWriter::Result ExifWriter::RemoveExifProfile(File file)
{
    Result task = ExifFunctions::TryUpdateImageProfileAsync(std::move(file), removeProfileEdit());
    co_return co_await std::move(task);
}

} // namespace mervane::core
