// One cell of a calendar view: a day of the month view, or a month or year of the year and decade
// views. Its label (the day number, the month's short name, the year) and how it is drawn: of another
// month or outside the decade (inactive), today, selected, outside the dates that may be chosen
// (disabled), or the keyboard's place (focused). The date is the day, the month's first or the
// year's first day.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

namespace mervane::ui {

struct CalendarCell
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool isInactive MEMBER isInactive FINAL)
    Q_PROPERTY(bool isToday MEMBER isToday FINAL)
    Q_PROPERTY(bool isSelected MEMBER isSelected FINAL)
    Q_PROPERTY(bool isDisabled MEMBER isDisabled FINAL)
    Q_PROPERTY(bool isFocused MEMBER isFocused FINAL)

public:
    QDate date;
    QString label;
    bool isInactive = false;
    bool isToday = false;
    bool isSelected = false;
    bool isDisabled = false;
    bool isFocused = false;

    friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

} // namespace mervane::ui
