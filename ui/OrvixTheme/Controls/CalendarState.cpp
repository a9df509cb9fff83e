/*
 * Holds the state behind a calendar with month, year and decade views: the date on display, the
 * selected date, the keyboard's place and the optional first and last dates. Changes end in the
 * changed signal, on which both cell models are rebuilt from that state, so cells are computed
 * afresh and not edited in place. Cell indexes passed back in count from the same first day or
 * year that built the cells. Setters compare first and stay silent when nothing changes. Zooming
 * out goes from month to year to decade, and choosing a cell goes back in.
 */
#include "CalendarState.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/UserSettings.h"

#include <QLocale>

#include <algorithm>

namespace mervane::ui {

namespace {

// Six weeks of seven days. That is enough for any month: at most 7 days lead in and 31 follow, 38
// in all.
constexpr int daysShown = 42;
// Twelve months, or the ten years of a decade with one more on either side.
constexpr int cellsShown = 12;

// The first year of the ten that hold `year` (2020 for 2024, -10 for -3).
int decadeOf(int year)
{
    // The remainder in C++ takes the sign of the year, hence the second step: -3 % 10 is -3, plus
    // 10 is 7, and -3 - 7 gives -10.
    return year - ((year % 10) + 10) % 10;
}

QDate firstOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate lastOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// The names of months and days in the interface language: Chinese for a Chinese interface, else the
// system's own.
QLocale namesLocale()
{
    return core::isChineseLanguageTag(core::UserSettings::instance().UserLanguage())
        ? QLocale(QLocale::Chinese, QLocale::China)
        : QLocale();
}

} // namespace

CalendarState::CalendarState(QObject* parent)
    : QObject(parent)
    , m_displayDate(QDate::currentDate())
    , m_today(QDate::currentDate())
    , m_focused(QDate::currentDate())
{
    // Filled once by hand, as no signal has been sent yet. The connection below is made in the
    // constructor so that it runs before handlers connected later, which then find the models up
    // to date.
    refreshModels();
    connect(this, &CalendarState::changed, this, &CalendarState::refreshModels);
    // A language switch renames the months and days on show.
    connect(&core::UserSettings::instance(), &core::UserSettings::UserLanguageChanged, this, &CalendarState::changed);
}

void CalendarState::refreshModels()
{
    // Both models are filled in every mode, so a view has its rows ready when the mode changes.
    m_dayModel.setRows(days());
    m_cellModel.setRows(cells());
}

void CalendarState::setDisplayDate(QDate date)
{
    if (!date.isValid())
        return;
    // Clamped before the comparison, so a request beyond a limit that is already on display sends
    // no signal.
    date = clamp(date);
    if (date == m_displayDate)
        return;
    m_displayDate = date;
    m_focused = date;
    Q_EMIT changed();
}

// An invalid date clears the selection and leaves the view where it is. The date is not checked
// against the limits here; only the view is clamped. selectedDateChanged comes before changed, so
// its handlers run before the models are rebuilt.
void CalendarState::setSelectedDate(QDate date)
{
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    if (date.isValid())
        showDate(date);
    Q_EMIT selectedDateChanged();
    Q_EMIT changed();
}

// An invalid date removes the limit. The date on display is pulled into the new range; the
// selection is left as it is.
void CalendarState::setDisplayDateStart(QDate date)
{
    if (date == m_start)
        return;
    m_start = date;
    m_displayDate = clamp(m_displayDate);
    Q_EMIT changed();
}

void CalendarState::setDisplayDateEnd(QDate date)
{
    if (date == m_end)
        return;
    m_end = date;
    m_displayDate = clamp(m_displayDate);
    Q_EMIT changed();
}

void CalendarState::setToday(QDate date)
{
    if (date == m_today)
        return;
    m_today = date;
    Q_EMIT changed();
}

void CalendarState::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

QString CalendarState::headerText() const
{
    return headerTextFor(m_displayDate);
}

QString CalendarState::previousHeaderText() const
{
    return headerTextFor(stepped(-1));
}

QString CalendarState::nextHeaderText() const
{
    return headerTextFor(stepped(1));
}

// Takes the date as an argument so that the neighbouring pages' titles can be made without moving
// the view. In the decade view 2024 gives "2020-2029".
QString CalendarState::headerTextFor(QDate date) const
{
    const QLocale locale = namesLocale();
    const int year = date.year();
    const int decade = decadeOf(year);
    switch (m_mode) {
    case Month:
        return locale.standaloneMonthName(date.month()) + QLatin1Char(' ') + QString::number(year);
    case Year:
        return QString::number(year);
    case Decade:
        return QStringLiteral("%1-%2").arg(decade).arg(decade + 9);
    }
    return {};
}

QDate CalendarState::stepped(int direction) const
{
    switch (m_mode) {
    case Month:
        // Starts from the first of the month, so the length of the next month doesn't matter. A
        // limit is applied later by setDisplayDate: with a start of 10 April, going back from May
        // gives 1 April, which becomes 10 April.
        return firstOfMonth(m_displayDate).addMonths(direction);
    case Year:
        return m_displayDate.addYears(direction);
    case Decade:
        return m_displayDate.addYears(10 * direction);
    }
    return m_displayDate;
}

QStringList CalendarState::dayTitles() const
{
    const QLocale locale = namesLocale();
    QStringList titles;
    // The week starts as in the system's locale even when the names are Chinese; firstShownDay
    // uses the same start, which keeps titles and columns in line. Qt counts Monday as 1 and
    // Sunday as 7: for a Sunday start, i = 0 gives 6 % 7 + 1 = 7 and i = 1 gives 7 % 7 + 1 = 1.
    const int first = QLocale().firstDayOfWeek();
    for (int i = 0; i < 7; ++i)
        titles.append(locale.standaloneDayName((first - 1 + i) % 7 + 1, QLocale::ShortFormat));
    return titles;
}

QDate CalendarState::firstShownDay() const
{
    const QDate first = firstOfMonth(m_displayDate);
    // The days from the start of the week to the first of the month. For a first on Wednesday (3),
    // a Monday start gives (3 - 1 + 7) % 7 = 2 and a Sunday start (3 - 7 + 7) % 7 = 3.
    int offset = (first.dayOfWeek() - QLocale().firstDayOfWeek() + 7) % 7;
    // A month that begins a week shows the whole last week of the month before.
    if (offset == 0)
        offset = 7;
    return first.addDays(-offset);
}

QList<CalendarCell> CalendarState::days() const
{
    QList<CalendarCell> all;
    const QDate start = firstShownDay();
    for (int i = 0; i < daysShown; ++i) {
        const QDate date = start.addDays(i);
        // The values follow the order of the CalendarCell members. Comparing the month alone is
        // enough, as 42 days can't reach the same month of another year.
        all.append({ date, QString::number(date.day()), date.month() != m_displayDate.month(), date == m_today,
            date == m_selectedDate, !inRange(date), date == m_focused });
    }
    return all;
}

QList<CalendarCell> CalendarState::cells() const
{
    const QLocale locale = namesLocale();
    QList<CalendarCell> all;
    for (int i = 0; i < cellsShown; ++i) {
        CalendarCell cell;
        if (m_mode == Decade) {
            // For 2024 the cells run from 2019 to 2030; the first and last lie outside the decade
            // and are drawn inactive. chooseCell uses the same sum.
            const int year = decadeStart() - 1 + i;
            cell.date = QDate(year, 1, 1);
            cell.label = QString::number(year);
            cell.isInactive = i == 0 || i == cellsShown - 1;
            cell.isSelected = year == m_displayDate.year();
            cell.isFocused = year == m_focused.year();
            cell.isDisabled = !inRange(cell.date) && !inRange(QDate(year, 12, 31));
        } else {
            cell.date = QDate(m_displayDate.year(), i + 1, 1);
            cell.label = locale.standaloneMonthName(i + 1, QLocale::ShortFormat);
            cell.isSelected = i + 1 == m_displayDate.month();
            cell.isFocused = m_focused.year() == cell.date.year() && m_focused.month() == i + 1;
            cell.isDisabled = !inRange(cell.date) && !inRange(lastOfMonth(cell.date));
        }
        all.append(cell);
    }
    return all;
}

bool CalendarState::canGoPrevious() const
{
    if (!m_start.isValid())
        return true;
    switch (m_mode) {
    case Month:
        // Strictly later: when the start lies in the shown month, even on its first day, nothing
        // earlier can be chosen. The other modes compare whole years in the same way.
        return firstOfMonth(m_displayDate) > m_start;
    case Year:
        return m_displayDate.year() > m_start.year();
    case Decade:
        return decadeStart() > m_start.year();
    }
    return true;
}

bool CalendarState::canGoNext() const
{
    if (!m_end.isValid())
        return true;
    switch (m_mode) {
    case Month:
        return lastOfMonth(m_displayDate) < m_end;
    case Year:
        return m_displayDate.year() < m_end.year();
    case Decade:
        // Compares the last year of the decade: 2020 to 2029 has a next page only if the end is in
        // 2030 or later.
        return decadeStart() + 9 < m_end.year();
    }
    return true;
}

void CalendarState::previous()
{
    if (!canGoPrevious())
        return;
    setDisplayDate(stepped(-1));
}

void CalendarState::next()
{
    if (!canGoNext())
        return;
    setDisplayDate(stepped(1));
}

void CalendarState::zoomOut()
{
    if (m_mode == Month)
        setMode(Year);
    else if (m_mode == Year)
        setMode(Decade);
}

// Goes one level in: a month cell opens the month view, a year cell the year view. The month view
// is refused because its cells are days, which selectDay handles.
void CalendarState::chooseCell(int index)
{
    if (index < 0 || index >= cellsShown || m_mode == Month)
        return;
    if (m_mode == Year) {
        // The date is set before the mode, so the new view opens on the chosen month. A month
        // before the start or after the end is clamped to that limit.
        setDisplayDate(QDate(m_displayDate.year(), index + 1, 1));
        setMode(Month);
    } else {
        const int year = decadeStart() - 1 + index;
        // Keeps the day where the month has it: from 29 February 2024, choosing 2023 gives the
        // 28th, since the 29th would be an invalid date that setDisplayDate ignores.
        const int day = std::min(m_displayDate.day(), QDate(year, m_displayDate.month(), 1).daysInMonth());
        setDisplayDate(QDate(year, m_displayDate.month(), day));
        setMode(Year);
    }
}

void CalendarState::selectDay(int index)
{
    if (index < 0 || index >= daysShown)
        return;
    // Counted from the same day as in days(). A day of a neighbouring month may be chosen too;
    // setSelectedDate then moves the view to its month.
    const QDate date = firstShownDay().addDays(index);
    if (!inRange(date))
        return;
    m_focused = date;
    setSelectedDate(date);
}

// The cells in one row, so moving the focus by this many steps lands in the same column of the
// next row.
int CalendarState::rowLength() const
{
    return m_mode == Month ? 7 : 4;
}

// One step is a day, a month or a year, depending on the mode. A step out of the range is refused,
// not clamped, so the focus stays where it was.
void CalendarState::moveFocus(int steps)
{
    QDate moved;
    switch (m_mode) {
    case Month:
        moved = m_focused.addDays(steps);
        break;
    case Year:
        moved = m_focused.addMonths(steps);
        break;
    case Decade:
        moved = m_focused.addYears(steps);
        break;
    }
    if (!moved.isValid() || !inRange(moved))
        return;
    m_focused = moved;
    // Whether the focus has left the page. Comparing the first days of the months tells December
    // 2024 from December 2025, which the month number alone would not.
    const bool outside = m_mode == Month ? firstOfMonth(moved) != firstOfMonth(m_displayDate)
        : m_mode == Year                 ? moved.year() != m_displayDate.year()
                                         : moved.year() < decadeStart() || moved.year() > decadeStart() + 9;
    if (outside) {
        // Set directly and not through setDisplayDate, so that the move sends changed once.
        m_displayDate = moved;
    }
    Q_EMIT changed();
}

void CalendarState::selectFocused()
{
    switch (m_mode) {
    case Month:
        setSelectedDate(m_focused);
        break;
    case Year:
        setDisplayDate(firstOfMonth(m_focused));
        setMode(Month);
        break;
    case Decade:
        // The first of the month exists in every year, so a focus or view on 29 February can't
        // make the date invalid.
        setDisplayDate(QDate(m_focused.year(), m_displayDate.month(), 1));
        setMode(Year);
        break;
    }
}

// Both limits belong to the range, and an invalid limit means that side is open.
bool CalendarState::inRange(QDate date) const
{
    return (!m_start.isValid() || date >= m_start) && (!m_end.isValid() || date <= m_end);
}

QDate CalendarState::clamp(QDate date) const
{
    if (m_start.isValid() && date < m_start)
        return m_start;
    if (m_end.isValid() && date > m_end)
        return m_end;
    return date;
}

int CalendarState::decadeStart() const
{
    return decadeOf(m_displayDate.year());
}

// Sends no signal itself: the caller must emit changed afterwards, or the models keep the old
// page.
void CalendarState::showDate(QDate date)
{
    m_displayDate = clamp(date);
    m_focused = m_displayDate;
}

} // namespace mervane::ui
