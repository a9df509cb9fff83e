/*
 * Converts between the text a user types and the numbers EXIF stores, and starts metadata edits in
 * the background. The rational parsers take either "n/d" or a decimal; a decimal goes through
 * parseInvariantDouble to fractionOf, which finds a nearby fraction, and the result is then
 * checked against the 32-bit range of the tag type. The parsers separate text that is no number
 * from a number that does not fit, and the TryParse forms drop that distinction. The asynchronous
 * update refuses temporary copies first and then runs ExifFileUpdate on the pool.
 */
#include "core/Exif/ExifFunctions.h"

#include "core/FileHandling/TemporaryCopies.h"
#include "core/Infrastructure/Async.h"

#include <QSet>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

namespace mervane::core {

namespace {

constexpr double kTolerance = 0.000001;
// Any interval of width 2 * kTolerance holds a fraction with a denominator below this.
constexpr std::int64_t kLargestDenominator = 1'000'000;
// The first value too large for an unsigned 32-bit part; a double holds it exactly.
constexpr double kTwoPow32 = 4294967296.0;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a whole number with an optional sign: white space around, ASCII digits only. Sets `overflow`
// when the digits form a number wider than 64 bits.
std::optional<std::int64_t> parseWholeNumber(const QString& text, bool& overflow)
{
    overflow = false;
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (!isAsciiDigit(t[i]))
            return std::nullopt;
        // The bound leaves room for a following 9, so the multiply and add below stay within 64
        // bits. After an overflow the value no longer changes.
        if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            overflow = true;
        else
            value = value * 10 + (t[i].unicode() - '0');
    }
    if (overflow)
        return std::nullopt;
    return negative ? -value : value;
}

bool isWholeNumber(double value)
{
    // The finite test is needed because the floor of infinity equals infinity and would pass as
    // whole.
    return std::isfinite(value) && std::floor(value) == value;
}

} // namespace

// Compares format names without regard to case, not file suffixes: "jpeg" matches, "JPG" does not.
// No format gives false.
bool ExifFunctions::IsExifImage(const std::optional<QString>& format)
{
    static const QSet<QString> formats { QStringLiteral("ARW"), QStringLiteral("CR2"), QStringLiteral("CR3"),
        QStringLiteral("DNG"), QStringLiteral("HEIC"), QStringLiteral("HEIF"), QStringLiteral("JPEG"),
        QStringLiteral("NEF"), QStringLiteral("ORF"), QStringLiteral("PEF"), QStringLiteral("RAF"),
        QStringLiteral("RW2"), QStringLiteral("SRW"), QStringLiteral("TIFF") };
    return format.has_value() && formats.contains(format->toUpper());
}

// Reads a number the same way under every locale: the point is the decimal mark and commas after
// the first digit are skipped wherever they stand. "1,234.5" gives 1234.5, and "1,5" gives 15, not
// one and a half. The text is first copied into a plain form that std::from_chars accepts, and
// anything left over rejects it.
std::optional<double> ExifFunctions::parseInvariantDouble(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    const QString rest = t.mid(i);
    if (rest.compare(QLatin1String("Infinity"), Qt::CaseInsensitive) == 0 || rest == QStringLiteral("\u221E"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (rest.compare(QLatin1String("NaN"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<double>::quiet_NaN();

    // A leading plus is left out, since std::from_chars accepts only a minus in front of the
    // number.
    std::string plain;
    if (negative)
        plain.push_back('-');
    int digits = 0;
    // Integral part: digits, with group commas after the first digit.
    for (; i < t.size(); ++i) {
        if (isAsciiDigit(t[i])) {
            plain.push_back(static_cast<char>(t[i].unicode()));
            ++digits;
        } else if (t[i] == QLatin1Char(',') && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        plain.push_back('.');
        for (++i; i < t.size() && isAsciiDigit(t[i]); ++i) {
            plain.push_back(static_cast<char>(t[i].unicode()));
            ++digits;
        }
    }
    // At least one digit is needed on either side of the point: ".5" and "5." pass, "." and a lone
    // sign do not.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        // The mark is stored in lower case whatever was typed, because the out-of-range branch
        // below searches for "e" and "e-".
        plain.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            plain.push_back(static_cast<char>(t[i++].unicode()));
        int exponentDigits = 0;
        for (; i < t.size() && isAsciiDigit(t[i]); ++i) {
            plain.push_back(static_cast<char>(t[i].unicode()));
            ++exponentDigits;
        }
        // "1e" and "1e+" are rejected here, not read as 1.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Trailing characters reject the whole text, so "12mm" is not read as 12.
    if (i != t.size())
        return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        const bool huge = plain.find('e') == std::string::npos || plain.find("e-") == std::string::npos;
        // "1e400" becomes infinity, while "1e-400" becomes zero and keeps its sign.
        if (huge)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::pair<std::int64_t, std::int64_t> ExifFunctions::reduce(std::int64_t numerator, std::int64_t denominator)
{
    // These three forms stand for an indeterminate value and the two infinities. They must come
    // before the tests below, which would turn 0/0 into 0/1.
    if (denominator == 0 && (numerator == 0 || numerator == 1 || numerator == -1))
        return { numerator, denominator };
    if (denominator == 1)
        return { numerator, denominator };
    if (numerator == 0)
        return { 0, 1 };
    if (numerator == denominator)
        return { 1, 1 };
    // std::gcd is never negative, so signs stay on the part that had them: -6/4 has divisor 2 and
    // becomes -3/2.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    if (divisor > 1)
        return { numerator / divisor, denominator / divisor };
    return { numerator, denominator };
}

// Finds the fraction with the smallest denominator within kTolerance of x, working on the absolute
// value and putting the sign back on the numerator. NaN becomes 0/0 and the infinities 1/0 and
// -1/0. Nothing is returned when a non-whole value is too large for the search or no candidate
// fits.
std::optional<std::pair<std::int64_t, std::int64_t>> ExifFunctions::fractionOf(double x)
{
    if (std::isnan(x))
        return std::pair<std::int64_t, std::int64_t> { 0, 0 };
    if (std::isinf(x))
        return std::pair<std::int64_t, std::int64_t> { x > 0 ? 1 : -1, 0 };
    const double a = std::fabs(x);
    const std::int64_t sign = x < 0 ? -1 : 1;
    // From 2^63 on, a cast to a 64-bit integer would be undefined, so the value is clamped. The
    // clamped numerator still exceeds 32 bits, so the rational parsers report it as OutOfRange.
    if (a >= 9223372036854775808.0)
        return std::pair<std::int64_t, std::int64_t> { sign * std::numeric_limits<std::int64_t>::max(), 1 };
    // Whole numbers, zero included, are exact over 1 and skip the search.
    if (std::floor(a) == a)
        return std::pair<std::int64_t, std::int64_t> { sign * static_cast<std::int64_t>(a), 1 };
    // The search needs d * a to stay exact in a 64-bit integer.
    if (a * static_cast<double>(kLargestDenominator) >= 9.0e18)
        return std::nullopt;

    // The tolerance is absolute, not relative to the value, so very small inputs are met early:
    // 0.0000005 is already within reach of 0/2 and comes back as 0/1.
    const auto within = [a](std::int64_t n, std::int64_t d) {
        return std::fabs(static_cast<double>(n) / static_cast<double>(d) - a) <= kTolerance;
    };
    // Denominators in ascending order; at each, the fraction just below a, then the one just above.
    // With denominator 1 the search starts at 1/1, so 0/1 is never a candidate there.
    for (std::int64_t d = 1; d <= kLargestDenominator; ++d) {
        std::int64_t n = static_cast<std::int64_t>(std::floor(static_cast<double>(d) * a));
        if (d == 1 && n == 0)
            n = 1;
        if (within(n, d))
            return reduce(sign * n, d);
        // The upper neighbour catches values typed slightly short: for 0.333333 at denominator 3
        // the floor is 0, which misses, but 1/3 is about 0.00000033 away and is taken. The first
        // test skips it when the lower candidate is not below a.
        if (static_cast<double>(n) / static_cast<double>(d) < a && within(n + 1, d))
            return reduce(sign * (n + 1), d);
    }
    return std::nullopt;
}

// Accepts "n/d" or a decimal for an unsigned rational and stores it reduced: "10/20" gives 1/2 and
// "0.004" gives 1/250. Text that is not a number, or a zero denominator, returns the result as
// constructed; a number the tag cannot hold sets OutOfRange.
ExifParsed<ExifURational> ExifFunctions::parseRational(const QString& text)
{
    ExifParsed<ExifURational> result;
    if (text.trimmed().isEmpty())
        return result;
    if (text.contains(QLatin1Char('/'))) {
        const QStringList parts = text.split(QLatin1Char('/'));
        if (parts.size() != 2)
            return result;
        // The parts are read as doubles, so "1.0/250" and "1,000/3" are accepted, unlike in
        // parseSignedRational.
        const std::optional<double> numerator = parseInvariantDouble(parts[0]);
        const std::optional<double> denominator = parseInvariantDouble(parts[1]);
        if (!numerator || !denominator || *denominator == 0 || std::isnan(*numerator) || std::isnan(*denominator))
            return result;
        // The range is tested while the parts are still doubles, which makes the casts to integers
        // below well defined. "0.5/2" and "-1/2" end here as OutOfRange.
        const auto storable = [](double v) { return isWholeNumber(v) && v >= 0 && v < kTwoPow32; };
        if (!storable(*numerator) || !storable(*denominator)) {
            result.Status = ExifParseStatus::OutOfRange;
            return result;
        }
        const auto [n, d] = reduce(static_cast<std::int64_t>(*numerator), static_cast<std::int64_t>(*denominator));
        result.Value = { static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(d) };
        result.Status = ExifParseStatus::Ok;
        return result;
    }
    const std::optional<double> value = parseInvariantDouble(text);
    if (!value)
        return result;
    // Minus infinity is caught here too. NaN and plus infinity pass on and are stored as 0/0 and
    // 1/0.
    if (*value < 0) {
        result.Status = ExifParseStatus::OutOfRange;
        return result;
    }
    const auto fraction = fractionOf(*value);
    if (!fraction || fraction->first < 0 || fraction->first > std::numeric_limits<std::uint32_t>::max()
        || fraction->second > std::numeric_limits<std::uint32_t>::max()) {
        result.Status = ExifParseStatus::OutOfRange;
        return result;
    }
    result.Value = { static_cast<std::uint32_t>(fraction->first), static_cast<std::uint32_t>(fraction->second) };
    result.Status = ExifParseStatus::Ok;
    return result;
}

std::optional<ExifURational> ExifFunctions::TryParseRational(const QString& text)
{
    const ExifParsed<ExifURational> parsed = parseRational(text);
    return parsed.ok() ? std::optional<ExifURational>(parsed.Value) : std::nullopt;
}

// Signed counterpart of parseRational with a stricter "n/d" form: both parts must be plain whole
// numbers, and they are stored as typed without reducing, so "-2/4" stays -2/4. The decimal form
// does go through fractionOf, so "-0.5" gives -1/2 and "-Infinity" gives -1/0.
ExifParsed<ExifSRational> ExifFunctions::parseSignedRational(const QString& text)
{
    ExifParsed<ExifSRational> result;
    if (text.trimmed().isEmpty())
        return result;
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (text.contains(QLatin1Char('/'))) {
        const QStringList parts = text.split(QLatin1Char('/'));
        if (parts.size() != 2)
            return result;
        bool overflowN = false;
        bool overflowD = false;
        const std::optional<std::int64_t> numerator = parseWholeNumber(parts[0], overflowN);
        const std::optional<std::int64_t> denominator = parseWholeNumber(parts[1], overflowD);
        if ((overflowN || (numerator && (*numerator < low || *numerator > high)))
            || (overflowD || (denominator && (*denominator < low || *denominator > high)))) {
            // OutOfRange is meant for two numbers of which one does not fit: "99999999999/2" sets
            // it, while "99999999999/x" leaves the result as constructed.
            if ((numerator || overflowN) && (denominator || overflowD))
                result.Status = ExifParseStatus::OutOfRange;
            return result;
        }
        if (!numerator || !denominator || *denominator == 0)
            return result;
        result.Value = { static_cast<std::int32_t>(*numerator), static_cast<std::int32_t>(*denominator) };
        result.Status = ExifParseStatus::Ok;
        return result;
    }
    const std::optional<double> value = parseInvariantDouble(text);
    if (!value)
        return result;
    const auto fraction = fractionOf(*value);
    // fractionOf never returns a negative denominator, so only its upper limit needs a test.
    if (!fraction || fraction->first < low || fraction->first > high || fraction->second > high) {
        result.Status = ExifParseStatus::OutOfRange;
        return result;
    }
    result.Value = { static_cast<std::int32_t>(fraction->first), static_cast<std::int32_t>(fraction->second) };
    result.Status = ExifParseStatus::Ok;
    return result;
}

std::optional<ExifSRational> ExifFunctions::TryParseSignedRational(const QString& text)
{
    const ExifParsed<ExifSRational> parsed = parseSignedRational(text);
    return parsed.ok() ? std::optional<ExifSRational>(parsed.Value) : std::nullopt;
}

// A negative number is reported as OutOfRange, not as unreadable: "65535" is accepted, "65536" and
// "-1" are out of range, and "12.5" leaves the result as constructed.
ExifParsed<std::uint16_t> ExifFunctions::parseUInt16(const QString& text)
{
    ExifParsed<std::uint16_t> result;
    bool overflow = false;
    const std::optional<std::int64_t> value = parseWholeNumber(text, overflow);
    // Overflow has to be tested before the missing value, because parseWholeNumber returns nothing
    // in both cases.
    if (overflow) {
        result.Status = ExifParseStatus::OutOfRange;
        return result;
    }
    if (!value)
        return result;
    if (*value < 0 || *value > std::numeric_limits<std::uint16_t>::max()) {
        result.Status = ExifParseStatus::OutOfRange;
        return result;
    }
    result.Value = static_cast<std::uint16_t>(*value);
    result.Status = ExifParseStatus::Ok;
    return result;
}

// Writes the fraction as given, without reducing: 8/1 becomes "8" and 2/4 stays "2/4". Other
// numerators over zero, such as 5/0, fall through to the plain form. The three words are for
// display; parseInvariantDouble does not read them back.
QString ExifFunctions::RationalText(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0) {
        if (numerator == 0)
            return QStringLiteral("Indeterminate");
        if (numerator == 1)
            return QStringLiteral("PositiveInfinity");
        if (numerator == -1)
            return QStringLiteral("NegativeInfinity");
    }
    if (denominator == 1)
        return QString::number(numerator);
    return QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
}

// Refusals for a missing name or a temporary copy are returned before any pool work starts. The
// parameters are taken by value so that they live in the coroutine's frame and not with the
// caller.
QCoro::Task<ExifWriteResult> ExifFunctions::TryUpdateImageProfileAsync(std::optional<QFileInfo> file, ExifEdit edit)
{
    if (!file || file->filePath().isEmpty())
        co_return ExifWriteResult::refused(ExifWriteProblem::NoFile);
    const QString path = file->absoluteFilePath();
    // The metadata of a temporary copy is not the picture's: the archive or the web page keeps it.
    switch (TemporaryCopies::kindOf(path)) {
    case TemporaryCopies::Kind::None:
        break;
    case TemporaryCopies::Kind::ArchiveEntry:
        co_return ExifWriteResult::refused(ExifWriteProblem::InsideArchive);
    case TemporaryCopies::Kind::Download:
        co_return ExifWriteResult::refused(ExifWriteProblem::DownloadedCopy);
    }
    // The edit runs on a pool thread, so it must not rely on state owned by the calling thread.
    // The job holds its own path and edit, and a default stop token can never request a stop.
    QCoro::Task<ExifWriteResult> work
        = runOnPool(std::stop_token {}, [path, edit = std::move(edit)] { return ExifFileUpdate::apply(path, edit); });
    co_return co_await std::move(work);
}

} // namespace mervane::core
