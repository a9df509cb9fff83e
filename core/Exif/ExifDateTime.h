// Dates and times as EXIF stores them: a wall-clock reading without a time zone.
//
// Values are QDateTime objects in Qt::UTC used as plain calendar readings, so that no time zone or
// daylight-saving rule ever moves them: 2024:03:31 02:30:00 stays 02:30 even where that hour does
// not exist on the local clock. The text form is "yyyy:MM:dd HH:mm:ss" with ASCII digits.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace mervane::core {

class ExifDateTime
{
public:
    // A wall-clock reading (seconds kept, milliseconds dropped).
    static QDateTime make(int year, int month, int day, int hour, int minute, int second = 0);

    // Exactly "yyyy:MM:dd HH:mm:ss" forming a real date and time; nothing otherwise.
    static std::optional<QDateTime> parseExact(const QString& text);
    // parseExact, else the current locale's short and long forms and the common ISO-like forms
    // ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss", with or without
    // seconds). A blank text or the all-zero placeholder gives nothing.
    static std::optional<QDateTime> parseLoose(const QString& text);

    // "yyyy:MM:dd HH:mm:ss" whatever the interface language.
    static QString format(const QDateTime& value);

    // The form the date and time controls exchange: "yyyy-MM-ddTHH:mm:ss", empty for none.
    static QString toIso(const std::optional<QDateTime>& value);
    static std::optional<QDateTime> fromIso(const QString& text);

    // A moment (a file's time) as a wall-clock reading of the local clock, and back. A reading that
    // the local clock skips (a daylight-saving gap) has no moment: nothing.
    static QDateTime fromMoment(const QDateTime& moment);
    static std::optional<QDateTime> toMoment(const QDateTime& reading);
};

} // namespace mervane::core
