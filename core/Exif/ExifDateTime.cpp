/*
 * Converts between EXIF date text, ISO text and QDateTime. The dates handed around are clock
 * readings: the fields as shown, labelled UTC only so that no time zone or summer time can shift
 * them. Only fromMoment and toMoment cross between such a reading and a real moment, using the
 * local zone. The parsers return nothing for text or fields that make no valid date.
 */
#include "core/Exif/ExifDateTime.h"

#include <QLocale>
#include <QTimeZone>

namespace mervane::core {

namespace {

std::optional<QDateTime> reading(const QDate& date, const QTime& time)
{
    // The time needs its own test: QDateTime would quietly take an invalid one, such as 25:00:00,
    // as midnight.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Rebuilding the time from its parts drops the milliseconds.
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()), QTimeZone::utc());
}

bool isPlaceholder(const QString& text)
{
    // Catches blank dates such as "0000:00:00 00:00:00" or bare separators; one other character
    // makes it a real value.
    for (const QChar c : text) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

QDateTime ExifDateTime::make(int year, int month, int day, int hour, int minute, int second)
{
    // The fields are not checked: month 13 gives an invalid QDateTime.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

std::optional<QDateTime> ExifDateTime::parseExact(const QString& text)
{
    // The length of "yyyy:MM:dd HH:mm:ss"; it also keeps the fixed positions below within the
    // text.
    if (text.size() != 19)
        return std::nullopt;
    int fields[6] = {};
    int field = 0;
    for (qsizetype i = 0; i < 19; ++i) {
        const QChar c = text[i];
        // A separator must stand exactly here and moves on to the next field; the digits between
        // build it up, 2, 20, 202, 2024.
        if (i == 4 || i == 7 || i == 13 || i == 16) {
            if (c != QLatin1Char(':'))
                return std::nullopt;
            ++field;
        } else if (i == 10) {
            if (c != QLatin1Char(' '))
                return std::nullopt;
            ++field;
        } else {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            fields[field] = fields[field] * 10 + (c.unicode() - '0');
        }
    }
    // Correct form is not enough: 30 February fails in reading.
    return reading(QDate(fields[0], fields[1], fields[2]), QTime(fields[3], fields[4], fields[5]));
}

std::optional<QDateTime> ExifDateTime::parseLoose(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || isPlaceholder(t))
        return std::nullopt;
    if (const auto exact = parseExact(t))
        return exact;
    // A pattern must fit the whole text. The last two have no time and give midnight.
    static const char* const formats[] = { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss",
        "yyyy:MM:dd HH:mm", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm", "yyyy/MM/dd HH:mm", "yyyy:MM:dd", "yyyy-MM-dd" };
    for (const char* format : formats) {
        const QDateTime parsed = QDateTime::fromString(t, QLatin1String(format));
        if (parsed.isValid())
            return reading(parsed.date(), parsed.time());
    }
    // An ISO moment with an offset ("2024-05-17T14:03:22+02:00") reads as the local clock showed it.
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid()) {
        // With an offset the text names a moment: 14:03:22+02:00 reads as 12:03:22 on a computer
        // set to UTC. Without one the fields are kept as written.
        if (iso.timeSpec() == Qt::OffsetFromUTC || iso.timeSpec() == Qt::UTC || iso.timeSpec() == Qt::TimeZone)
            return fromMoment(iso);
        return reading(iso.date(), iso.time());
    }
    // Last resort, and the only part that depends on the default locale.
    const QLocale locale;
    for (const QLocale::FormatType type : { QLocale::ShortFormat, QLocale::LongFormat }) {
        const QDateTime parsed = locale.toDateTime(t, type);
        if (parsed.isValid())
            return reading(parsed.date(), parsed.time());
    }
    return std::nullopt;
}

QString ExifDateTime::format(const QDateTime& value)
{
    // Does not check the value as toIso does, so it must be valid.
    const QDate date = value.date();
    const QTime time = value.time();
    return QString::asprintf("%04d:%02d:%02d %02d:%02d:%02d", date.year(), date.month(), date.day(), time.hour(),
        time.minute(), time.second());
}

QString ExifDateTime::toIso(const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid())
        return {};
    const QDate date = value->date();
    const QTime time = value->time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(), date.day(), time.hour(),
        time.minute(), time.second());
}

std::optional<QDateTime> ExifDateTime::fromIso(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // Takes the fields as written and ignores an offset, unlike parseLoose: 14:03:22+02:00 stays
    // 14:03:22 everywhere.
    return reading(parsed.date(), parsed.time());
}

QDateTime ExifDateTime::fromMoment(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // An invalid moment comes out as an invalid QDateTime.
    return reading(local.date(), local.time()).value_or(QDateTime());
}

std::optional<QDateTime> ExifDateTime::toMoment(const QDateTime& value)
{
    if (!value.isValid())
        return std::nullopt;
    const QDateTime moment(value.date(), value.time(), Qt::LocalTime);
    // A time skipped when summer time starts, say 02:30, is either invalid or moved to another
    // hour; comparing the fields catches the second case.
    if (!moment.isValid() || moment.date() != value.date() || moment.time() != value.time())
        return std::nullopt;
    return moment;
}

} // namespace mervane::core
