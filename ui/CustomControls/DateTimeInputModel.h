// The logic of the date and time input (DateTimeInput.qml): one optional date and time typed part by
// part (year, month, day, hour, minute) in the order of the locale's short date, with the locale's
// separators and, for locales that write a 12-hour clock, a morning/afternoon switch.
//
//  - Typing changes a part's text. When the five parts form a real date and time, that becomes the
//    value; numbers that form none set `error` and clear the value; a part that is no number clears
//    the value without error. The typed text always stays as typed (normalize() rewrites it in its
//    padded form, done when the input loses the focus or on Enter), so a day can be typed as 3 and
//    then 31, and a slip never wipes what was typed.
//  - A value set from outside rewrites the five texts at once.
//  - Up and Down step the part by one with calendar carries (31 January plus a month is the last
//    day of February; 23:59 plus a minute is 00:00 of the next day), starting from now when empty;
//    years stay within 1 to 9999.
//
// Values are wall-clock readings without a time zone, exchanged as "yyyy-MM-ddTHH:mm:ss" (empty for
// none). GUI thread only.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

class DateTimeInputModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        QString selectedDateTime READ selectedDateTime WRITE setSelectedDateTime NOTIFY selectedDateTimeChanged FINAL)
    Q_PROPERTY(QString yearText READ yearText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString monthText READ monthText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString dayText READ dayText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString hourText READ hourText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString minuteText READ minuteText NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool error READ error NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool morning READ morning NOTIFY morningChanged FINAL)
    Q_PROPERTY(QString amPmText READ amPmText NOTIFY morningChanged FINAL)
    // "year", "month" and "day" in the order of the locale's short date.
    Q_PROPERTY(QStringList dateOrder READ dateOrder NOTIFY localeChanged FINAL)
    Q_PROPERTY(QString dateSeparator READ dateSeparator NOTIFY localeChanged FINAL)
    Q_PROPERTY(QString timeSeparator READ timeSeparator NOTIFY localeChanged FINAL)
    Q_PROPERTY(bool twelveHour READ twelveHour NOTIFY localeChanged FINAL)
    // The present date and time, part by part, as the empty boxes' hints.
    Q_PROPERTY(QStringList hints READ hints NOTIFY localeChanged FINAL)
    // The words "year", "month", "day", "hour" and "minute" in the interface language (in that
    // order), and what joins an input's name to one of them ("Date taken, day"): the boxes' names
    // for assistive tools. They follow a language switch.
    Q_PROPERTY(QStringList partNames READ partNames NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString nameSeparator READ nameSeparator NOTIFY languageChanged FINAL)

public:
    explicit DateTimeInputModel(QObject* parent = nullptr);

    QString selectedDateTime() const;
    void setSelectedDateTime(const QString& iso);
    std::optional<QDateTime> value() const { return m_value; }

    QString yearText() const { return m_texts[0]; }
    QString monthText() const { return m_texts[1]; }
    QString dayText() const { return m_texts[2]; }
    QString hourText() const { return m_texts[3]; }
    QString minuteText() const { return m_texts[4]; }
    bool error() const { return m_error; }
    bool morning() const { return m_morning; }
    QString amPmText() const;
    QStringList dateOrder() const { return m_dateOrder; }
    QString dateSeparator() const { return m_dateSeparator; }
    QString timeSeparator() const { return m_timeSeparator; }
    bool twelveHour() const { return m_twelveHour; }
    QStringList hints() const;
    QStringList partNames() const;
    QString nameSeparator() const;

    // The layout and the parsing follow this locale (the system's by default).
    void setLocale(const QLocale& locale);

    // A part ("year", "month", "day", "hour", "minute") took this text.
    Q_INVOKABLE void setPart(const QString& part, const QString& text);
    // Up (+1) or Down (-1) on a part.
    Q_INVOKABLE void step(const QString& part, int delta);
    Q_INVOKABLE void toggleAmPm();
    // Rewrites the texts from the value (padded); nothing when there is no value.
    Q_INVOKABLE void normalize();

Q_SIGNALS:
    void selectedDateTimeChanged();
    void textsChanged();
    void errorChanged();
    void morningChanged();
    void localeChanged();
    void languageChanged();

private:
    static int indexOf(const QString& part);
    void parseTexts();
    void writeTexts(const std::optional<QDateTime>& value);
    void setValue(const std::optional<QDateTime>& value);
    void setError(bool error);
    void setMorning(bool morning);

    QLocale m_locale;
    std::optional<QDateTime> m_value;
    QString m_texts[5];
    bool m_error = false;
    bool m_morning = true;
    QStringList m_dateOrder;
    QString m_dateSeparator;
    QString m_timeSeparator;
    bool m_twelveHour = false;
};

} // namespace mervane::ui
