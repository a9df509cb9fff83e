/*
 * Keeps five text fields and one optional date and time in step, in both directions. Typing goes
 * through setPart to parseTexts, which derives the value and leaves the texts alone; a value set
 * from outside or by step goes to writeTexts, which fills the fields without parsing them. The
 * locale decides the field order, the separators and whether the hour uses a twelve-hour clock,
 * with m_morning holding the half of the day. Incomplete and impossible input both leave no value,
 * but only the latter raises the error flag.
 */
#include "ui/CustomControls/DateTimeInputModel.h"

#include "core/Config/UserSettings.h"
#include "core/Exif/ExifDateTime.h"
#include "core/Localization/FixedTexts.h"

#include <QTimeZone>

namespace mervane::ui {

namespace {

// The positions are shared: m_texts, the numbers in parseTexts, hints, partNames and the cases in
// step all use this order.
const QStringList kParts { QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day"),
    QStringLiteral("hour"), QStringLiteral("minute") };

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QDateTime now()
{
    return core::ExifDateTime::fromMoment(QDateTime::currentDateTime());
}

} // namespace

DateTimeInputModel::DateTimeInputModel(QObject* parent)
    : QObject(parent)
{
    setLocale(QLocale());
    connect(&core::UserSettings::instance(), &core::UserSettings::UserLanguageChanged, this,
        &DateTimeInputModel::languageChanged);
}

void DateTimeInputModel::setLocale(const QLocale& locale)
{
    m_locale = locale;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    QChar separator;
    // The first character that is not a letter separates the date: "dd.MM.yyyy" gives "." and the
    // order day, month, year.
    for (const QChar c : date) {
        if (!c.isLetter()) {
            separator = c;
            break;
        }
    }
    m_dateSeparator = separator.isNull() ? QStringLiteral("/") : QString(separator);
    m_dateOrder.clear();
    for (const QString& piece : date.split(separator.isNull() ? QChar(u'/') : separator)) {
        // Only "d" or "dd" counts as the day, since "ddd" and "dddd" stand for the weekday name.
        const QString p = piece.trimmed().toLower();
        if (p.contains(QLatin1Char('y')) && !m_dateOrder.contains(QStringLiteral("year")))
            m_dateOrder << QStringLiteral("year");
        else if (p.contains(QLatin1Char('m')) && !m_dateOrder.contains(QStringLiteral("month")))
            m_dateOrder << QStringLiteral("month");
        else if ((p == QLatin1String("d") || p == QLatin1String("dd")) && !m_dateOrder.contains(QStringLiteral("day")))
            m_dateOrder << QStringLiteral("day");
    }
    if (m_dateOrder.size() != 3)
        m_dateOrder = { QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day") };

    const QString time = locale.timeFormat(QLocale::ShortFormat);
    // Qt's time formats mark AM/PM with an "a" or "A", as in "h:mm AP".
    m_twelveHour = time.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    m_timeSeparator = QStringLiteral(":");
    const qsizetype hour = time.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    for (qsizetype i = hour < 0 ? 0 : hour; i < time.size(); ++i) {
        if (!time[i].isLetter() && !time[i].isSpace()) {
            m_timeSeparator = time[i];
            break;
        }
    }
    Q_EMIT localeChanged();
    // The hour text depends on the clock style, so hour 17 can change from "17" to "05" here.
    // Without a value the fields are cleared, half-typed text included.
    writeTexts(m_value);
}

QString DateTimeInputModel::selectedDateTime() const
{
    return core::ExifDateTime::toIso(m_value);
}

void DateTimeInputModel::setSelectedDateTime(const QString& iso)
{
    const std::optional<QDateTime> value = core::ExifDateTime::fromIso(iso);
    // Returning here leaves the texts as typed: when a month typed as "5" has set the value and an
    // equal value is assigned back, the field is not rewritten as "05".
    if (value == m_value)
        return;
    m_value = value;
    setError(false);
    writeTexts(m_value);
    Q_EMIT selectedDateTimeChanged();
}

QString DateTimeInputModel::amPmText() const
{
    return m_morning ? m_locale.amText() : m_locale.pmText();
}

QStringList DateTimeInputModel::hints() const
{
    const QDateTime present = now();
    return { padded(present.date().year(), 4), padded(present.date().month(), 2), padded(present.date().day(), 2),
        padded(present.time().hour(), 2), padded(present.time().minute(), 2) };
}

QStringList DateTimeInputModel::partNames() const
{
    using core::FixedTexts;
    return { FixedTexts::pick("year", "年"), FixedTexts::pick("month", "月"), FixedTexts::pick("day", "日"),
        FixedTexts::pick("hour", "时"), FixedTexts::pick("minute", "分") };
}

QString DateTimeInputModel::nameSeparator() const
{
    return core::FixedTexts::pick(", ", "，");
}

int DateTimeInputModel::indexOf(const QString& part)
{
    return int(kParts.indexOf(part));
}

void DateTimeInputModel::setValue(const std::optional<QDateTime>& value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT selectedDateTimeChanged();
}

void DateTimeInputModel::setError(bool error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void DateTimeInputModel::setMorning(bool morning)
{
    if (morning == m_morning)
        return;
    m_morning = morning;
    Q_EMIT morningChanged();
}

void DateTimeInputModel::setPart(const QString& part, const QString& text)
{
    const int index = indexOf(part);
    if (index < 0 || m_texts[index] == text)
        return;
    m_texts[index] = text;
    Q_EMIT textsChanged();
    parseTexts();
}

void DateTimeInputModel::parseTexts()
{
    setError(false);
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = m_locale.toInt(m_texts[i].trimmed(), &ok);
        if (!ok) {
            // An empty or unreadable field counts as an unfinished entry: there is no value, but
            // no error either.
            setValue(std::nullopt);
            return;
        }
    }
    int hour = numbers[3];
    if (m_twelveHour) {
        // 12 AM is hour 0 and 12 PM stays 12; 5 PM becomes 17. writeTexts does the reverse.
        if (m_morning && hour == 12)
            hour = 0;
        else if (!m_morning && hour < 12)
            hour += 12;
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    // QDate itself accepts years outside 1 to 9999, so the year is checked on its own; 30 February
    // fails in date.isValid().
    const bool valid = numbers[0] >= 1 && numbers[0] <= 9999 && date.isValid() && hour >= 0 && hour <= 23
        && numbers[4] >= 0 && numbers[4] <= 59;
    if (!valid) {
        setError(true);
        setValue(std::nullopt);
        return;
    }
    // There is no field for seconds, so typing sets them to 0: with 17:30:45 held, changing the
    // minute to 31 gives 17:31:00.
    setValue(core::ExifDateTime::make(date.year(), date.month(), date.day(), hour, numbers[4], 0));
}

void DateTimeInputModel::writeTexts(const std::optional<QDateTime>& value)
{
    if (value) {
        const QDate date = value->date();
        const int hour = value->time().hour();
        int shown = hour;
        if (m_twelveHour) {
            shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
            setMorning(hour < 12);
        }
        m_texts[0] = padded(date.year(), 4);
        m_texts[1] = padded(date.month(), 2);
        m_texts[2] = padded(date.day(), 2);
        m_texts[3] = padded(shown, 2);
        m_texts[4] = padded(value->time().minute(), 2);
    } else {
        for (QString& text : m_texts)
            text.clear();
        setMorning(true);
    }
    Q_EMIT textsChanged();
}

void DateTimeInputModel::step(const QString& part, int delta)
{
    const int index = indexOf(part);
    if (index < 0)
        return;
    // With no value, also while the fields are half typed, stepping starts from the present
    // moment.
    const QDateTime base = m_value.value_or(now());
    QDateTime stepped;
    switch (index) {
    case 0: {
        // addYears, like addMonths below, falls back to the last day of a shorter month: 29
        // February 2024 plus one year is 28 February 2025.
        const QDate date = base.date().addYears(delta);
        stepped = QDateTime(date, base.time(), base.timeZone());
        break;
    }
    case 1:
        stepped = QDateTime(base.date().addMonths(delta), base.time(), base.timeZone());
        break;
    case 2:
        stepped = base.addDays(delta);
        break;
    case 3:
        stepped = base.addSecs(qint64(delta) * 3600);
        break;
    default:
        stepped = base.addSecs(qint64(delta) * 60);
        break;
    }
    if (!stepped.isValid() || stepped.date().year() < 1 || stepped.date().year() > 9999)
        stepped = base;
    setError(false);
    setValue(stepped);
    writeTexts(m_value);
}

void DateTimeInputModel::toggleAmPm()
{
    setMorning(!m_morning);
    // The typed hour is read again under the new half of the day, so on a twelve-hour clock "05"
    // changes from 5 to 17.
    parseTexts();
}

void DateTimeInputModel::normalize()
{
    // Turns a typed "5" into "05"; without a value the texts stay, so unfinished or wrong input is
    // not erased.
    if (m_value)
        writeTexts(m_value);
}

} // namespace mervane::ui
