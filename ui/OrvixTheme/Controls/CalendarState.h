// What a calendar shows and how it moves: a month of six weeks of days, a year of twelve months or a
// decade of twelve years (the decade and one year on each side), its header text, and the moves of
// its buttons and keys. Calendar.qml draws it. GUI thread only.
//
// Month view: 42 days from the first day of the week on or before the 1st of the month, a whole week
// of the previous month when the 1st begins a week. Each day (CalendarCell): date, label (the day
// number), inactive (another month), today, selected, disabled (outside displayDateStart..
// displayDateEnd), focused (the keyboard's place). Year view: the twelve months of the year, selected
// = the month shown. Decade view: the years decade-1 to decade+10; the first and the last are
// inactive; selected = the year shown. QML's repeaters read them as models (dayModel, cellModel)
// whose roles are the cells' members; they follow every change.
#pragma once

#include "ui/OrvixTheme/Controls/CalendarCell.h"
#include "ui/ViewModels/GadgetListModel.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class CalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate displayDate READ displayDate WRITE setDisplayDate NOTIFY changed FINAL)
    Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged FINAL)
    Q_PROPERTY(QDate displayDateStart READ displayDateStart WRITE setDisplayDateStart NOTIFY changed FINAL)
    Q_PROPERTY(QDate displayDateEnd READ displayDateEnd WRITE setDisplayDateEnd NOTIFY changed FINAL)
    Q_PROPERTY(QDate today READ today WRITE setToday NOTIFY changed FINAL)
    Q_PROPERTY(QDate focusedDate READ focusedDate NOTIFY changed FINAL)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed FINAL)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed FINAL)
    // The header the previous and next buttons lead to: their names for assistive tools.
    Q_PROPERTY(QString previousHeaderText READ previousHeaderText NOTIFY changed FINAL)
    Q_PROPERTY(QString nextHeaderText READ nextHeaderText NOTIFY changed FINAL)
    Q_PROPERTY(QStringList dayTitles READ dayTitles NOTIFY changed FINAL)
    Q_PROPERTY(QAbstractItemModel* dayModel READ dayModel CONSTANT FINAL)
    Q_PROPERTY(QAbstractItemModel* cellModel READ cellModel CONSTANT FINAL)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed FINAL)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed FINAL)

public:
    enum Mode { Month, Year, Decade };
    Q_ENUM(Mode)

    explicit CalendarState(QObject* parent = nullptr);

    QDate displayDate() const { return m_displayDate; }
    void setDisplayDate(QDate date);
    QDate selectedDate() const { return m_selectedDate; }
    void setSelectedDate(QDate date);
    QDate displayDateStart() const { return m_start; }
    void setDisplayDateStart(QDate date);
    QDate displayDateEnd() const { return m_end; }
    void setDisplayDateEnd(QDate date);
    QDate today() const { return m_today; }
    void setToday(QDate date);
    QDate focusedDate() const { return m_focused; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    QString headerText() const;
    QString previousHeaderText() const;
    QString nextHeaderText() const;
    QStringList dayTitles() const;
    QList<CalendarCell> days() const;
    QList<CalendarCell> cells() const;
    QAbstractItemModel* dayModel() { return &m_dayModel; }
    QAbstractItemModel* cellModel() { return &m_cellModel; }
    bool canGoPrevious() const;
    bool canGoNext() const;

    // The previous and next month, year or decade.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // The header button: from the month to its year, from the year to its decade.
    Q_INVOKABLE void zoomOut();
    // A month (year view) opens that month; a year (decade view) opens that year.
    Q_INVOKABLE void chooseCell(int index);
    // Selects a day of the month view; a day of another month shows that month.
    Q_INVOKABLE void selectDay(int index);
    // The keys: the keyboard's place moves by `steps` (days, or months, or years), a row being
    // `rowLength` steps (7 days, 4 months or years); Enter takes it (selectFocused).
    Q_INVOKABLE void moveFocus(int steps);
    Q_INVOKABLE int rowLength() const;
    Q_INVOKABLE void selectFocused();

Q_SIGNALS:
    void changed();
    void selectedDateChanged();

private:
    bool inRange(QDate date) const;
    QDate clamp(QDate date) const;
    QDate firstShownDay() const;
    int decadeStart() const;
    // The date shown one page back (-1) or on (1): a month, a year or ten years away.
    QDate stepped(int direction) const;
    QString headerTextFor(QDate date) const;
    void showDate(QDate date);
    void refreshModels();

    QDate m_displayDate;
    QDate m_selectedDate;
    QDate m_start;
    QDate m_end;
    QDate m_today;
    QDate m_focused;
    Mode m_mode = Month;
    GadgetListModel<CalendarCell> m_dayModel;
    GadgetListModel<CalendarCell> m_cellModel;
};

} // namespace mervane::ui
