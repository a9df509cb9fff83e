// Which image formats count as carrying EXIF, and the texts of EXIF numbers: typed rationals and
// 16-bit numbers parsed from what the user typed, and the one display form of a rational.
//
// Parsing tells why a text was refused: Invalid when it is no number of the required form,
// OutOfRange when it is a number the tag's type cannot hold exactly (a negative value for an
// unsigned type, a fraction for a whole-number part, a value wider than 32 bits). A value is never
// cut or rounded to fit.
#pragma once

#include "core/Exif/ExifFileUpdate.h"
#include "core/Exif/ExifRational.h"
#include "core/Exif/ExifWriteResult.h"

#include <QFileInfo>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace mervane::core {

enum class ExifParseStatus { Ok, Invalid, OutOfRange };

template <class T> struct ExifParsed
{
    ExifParseStatus Status = ExifParseStatus::Invalid;
    T Value {};

    bool ok() const { return Status == ExifParseStatus::Ok; }
};

class ExifFunctions
{
public:
    // True for the formats whose files carry EXIF data as the imaging library names them: JPEG, TIFF,
    // HEIC, HEIF and the camera raw formats ARW, CR2, CR3, DNG, NEF, ORF, PEF, RAF, RW2 and SRW (upper
    // case, as the library spells them). No format gives false.
    static bool IsExifImage(const std::optional<QString>& format);

    // "a/b" with two numbers, or a decimal number ("0.5" gives 1/2), in invariant notation: white
    // space around, a leading sign, a decimal point, group commas and an exponent are accepted.
    // "a/b" is reduced to lowest terms; a zero denominator is refused. Nothing for a refused text.
    static std::optional<ExifURational> TryParseRational(const QString& text);
    static ExifParsed<ExifURational> parseRational(const QString& text);

    // The signed twin: "a/b" takes two whole 32-bit numbers and keeps them as typed ("-10/20"); a
    // decimal keeps its sign ("-0.5" gives -1/2).
    static std::optional<ExifSRational> TryParseSignedRational(const QString& text);
    static ExifParsed<ExifSRational> parseSignedRational(const QString& text);

    // A whole number 0 to 65535: white space around and a leading sign allowed (a minus only before
    // zero); no decimals, no group separators.
    static ExifParsed<std::uint16_t> parseUInt16(const QString& text);

    // The display form of a rational: "Indeterminate" for 0/0, "PositiveInfinity" for 1/0,
    // "NegativeInfinity" for -1/0, the numerator alone over 1, else "n/d" as stored (not reduced).
    static QString RationalText(std::int64_t numerator, std::int64_t denominator);
    static QString RationalText(const ExifURational& value) { return RationalText(value.Numerator, value.Denominator); }
    static QString RationalText(const ExifSRational& value) { return RationalText(value.Numerator, value.Denominator); }

    // The fraction with the smallest denominator within 0.000001 of x (reduced; not-a-number gives
    // 0/0, infinities 1/0 and -1/0, whole values n/1). Nothing when |x| is too large for the search
    // (2^53 or more with a fractional part).
    static std::optional<std::pair<std::int64_t, std::int64_t>> fractionOf(double x);

    // Lowest terms: 0/0, 1/0, -1/0 and n/1 stay; 0/n gives 0/1; n/n gives 1/1.
    static std::pair<std::int64_t, std::int64_t> reduce(std::int64_t numerator, std::int64_t denominator);

    // A number in invariant notation as described for TryParseRational; nothing when it does not read.
    // Values too large for a double read as infinity.
    static std::optional<double> parseInvariantDouble(const QString& text);

    // Runs the edit on the file (ExifFileUpdate) on a worker and resumes the caller with the result;
    // no file, or one of the program's temporary copies (TemporaryCopies), gives a refusal at once.
    static QCoro::Task<ExifWriteResult> TryUpdateImageProfileAsync(std::optional<QFileInfo> file, ExifEdit edit);
};

} // namespace mervane::core
