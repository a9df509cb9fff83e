// What the calendar shows: the six weeks of a month, the months of a year, the years of a decade, and
// how its buttons and keys move it.
#include "ui/OrvixTheme/Controls/CalendarState.h"

#include "core/Config/UserSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

using mervane::ui::CalendarState;

namespace {

// Moves a CalendarState as its buttons and keys would, then reads back its days, cells, header
// texts and dates. SetUp pins the locale, today and the shown date to 14 March 2024, so every
// index can be worked out by counting from the first cell. The default QLocale belongs to the
// whole process, which is why the earlier one is kept and put back. Days are read in the month
// view, and cells hold the months or years of the wider views.
class Calendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-made QLocale is a copy of the current default, so it has to be taken before
        // setDefault replaces it.
        m_previous = QLocale();
        // Weeks begin on Sunday.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state.setToday(QDate(2024, 3, 14));
        state.setDisplayDate(QDate(2024, 3, 14));
    }
    void TearDown() override { QLocale::setDefault(m_previous); }

    // Gives a copy of one cell as the grid stands now; after a step that changes the page the same
    // index means another date.
    mervane::ui::CalendarCell day(int index) const { return state.days().at(index); }
    mervane::ui::CalendarCell cell(int index) const { return state.cells().at(index); }

    // Constructed before SetUp runs, so under the earlier locale; the Sunday start the tests rely
    // on has to take effect afterwards.
    CalendarState state;

private:
    QLocale m_previous;
};

} // namespace

TEST_F(Calendar, MonthShowsSixWeeksFromTheWeekBeforeTheFirst)
{
    // Six rows of seven. An assertion, because the indexes up to 41 below would otherwise run past
    // the end of the list.
    ASSERT_EQ(state.days().size(), 42);
    // 1 March 2024 is a Friday: the grid begins on Sunday 25 February.
    EXPECT_EQ(day(0).date, QDate(2024, 2, 25));
    EXPECT_TRUE(day(0).isInactive);
    // 2024 is a leap year, so 25 to 29 February fill cells 0 to 4.
    EXPECT_EQ(day(5).date, QDate(2024, 3, 1));
    EXPECT_FALSE(day(5).isInactive);
    EXPECT_EQ(day(5).label, QStringLiteral("1"));
    // 1 March is cell 5, so the 14th is 5 + 13 = 18.
    EXPECT_TRUE(day(18).isToday);
    EXPECT_EQ(day(41).date, QDate(2024, 4, 6));
    EXPECT_EQ(state.headerText(), QStringLiteral("March 2024"));
    EXPECT_EQ(state.dayTitles().first(), QStringLiteral("Sun"));

    // September 2024 begins on a Sunday: a whole week of August comes first.
    state.setDisplayDate(QDate(2024, 9, 10));
    EXPECT_EQ(day(0).date, QDate(2024, 8, 25));
    EXPECT_EQ(day(7).date, QDate(2024, 9, 1));
}

// The months and days are named in the interface language (the system's names for an English one),
// also after a switch while the calendar is open; the weeks keep the system's first day.
TEST_F(Calendar, NamesFollowTheInterfaceLanguage)
{
    mervane::core::UserSettings& settings = mervane::core::UserSettings::instance();
    // The settings object is shared, so the language found here is set again at the end.
    const QString before = settings.UserLanguage();
    int changes = 0;
    QObject::connect(&state, &CalendarState::changed, [&] { ++changes; });
    settings.setUserLanguage(QStringLiteral("zh-CN"));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(state.headerText(), QStringLiteral("三月 2024"));
    EXPECT_EQ(state.dayTitles().first(), QStringLiteral("周日"));
    EXPECT_EQ(day(0).date, QDate(2024, 2, 25));
    // The year view is opened because its cells carry month names, which the day grid does not.
    state.zoomOut();
    EXPECT_EQ(cell(0).label, QStringLiteral("1月"));
    settings.setUserLanguage(QStringLiteral("en"));
    // No call on the calendar comes in between: the language change alone must rename the cells of
    // the open view.
    EXPECT_EQ(cell(0).label, QStringLiteral("Jan"));
    settings.setUserLanguage(before);
}

TEST_F(Calendar, PickingADaySelectsItAndADayOfAnotherMonthShowsThatMonth)
{
    // Cell 20 is 20 days after 25 February, which is 16 March.
    state.selectDay(20);
    EXPECT_EQ(state.selectedDate(), QDate(2024, 3, 16));
    EXPECT_TRUE(day(20).isSelected);
    // 31 March is cell 35, so cell 40 is 5 April, one of the trailing days of the next month.
    state.selectDay(40);
    EXPECT_EQ(state.selectedDate(), QDate(2024, 4, 5));
    EXPECT_EQ(state.displayDate().month(), 4);
}

TEST_F(Calendar, HeaderWidensAndCellsNarrowTheView)
{
    state.zoomOut();
    EXPECT_EQ(state.mode(), CalendarState::Year);
    EXPECT_EQ(state.headerText(), QStringLiteral("2024"));
    ASSERT_EQ(state.cells().size(), 12);
    EXPECT_EQ(cell(0).label, QStringLiteral("Jan"));
    // No day has been picked in this test, so the mark on March comes from the shown date.
    EXPECT_TRUE(cell(2).isSelected);

    state.zoomOut();
    EXPECT_EQ(state.mode(), CalendarState::Decade);
    EXPECT_EQ(state.headerText(), QStringLiteral("2020-2029"));
    // The twelve cells run from 2019 to 2030, one year beyond the decade at each end, so cell n is
    // 2019 + n and 2024 is cell 5.
    EXPECT_EQ(cell(0).label, QStringLiteral("2019"));
    EXPECT_TRUE(cell(0).isInactive);
    EXPECT_TRUE(cell(11).isInactive);
    EXPECT_FALSE(cell(1).isInactive);
    EXPECT_TRUE(cell(5).isSelected);
    state.zoomOut();
    EXPECT_EQ(state.mode(), CalendarState::Decade) << "the decade is the widest view";

    // Choosing a cell goes one view inwards, the reverse of zoomOut: a year opens its months, and
    // a month opens its days.
    state.chooseCell(3); // 2022
    EXPECT_EQ(state.mode(), CalendarState::Year);
    EXPECT_EQ(state.displayDate().year(), 2022);
    state.chooseCell(10); // November
    EXPECT_EQ(state.mode(), CalendarState::Month);
    // The day does not carry over from the 14th; a chosen month is shown from its first.
    EXPECT_EQ(state.displayDate(), QDate(2022, 11, 1));
}

TEST_F(Calendar, PreviousAndNextStepByTheViewAndStopAtTheFirstDate)
{
    state.next();
    // A month step also lands on the first, not on 14 April.
    EXPECT_EQ(state.displayDate(), QDate(2024, 4, 1));
    state.setMode(CalendarState::Year);
    state.previous();
    EXPECT_EQ(state.displayDate().year(), 2023);
    state.setMode(CalendarState::Decade);
    state.next();
    // The shown year is 2023 by now, and a step from the 2020s leads to the 2030s.
    EXPECT_EQ(state.headerText(), QStringLiteral("2030-2039"));

    state.setMode(CalendarState::Month);
    state.setDisplayDateStart(QDate(1601, 1, 1));
    state.setDisplayDate(QDate(1601, 1, 20));
    // January 1601 holds the first allowed date, so there is no earlier page, and previous() below
    // must leave the year alone.
    EXPECT_FALSE(state.canGoPrevious());
    state.previous();
    EXPECT_EQ(state.displayDate().year(), 1601);
    EXPECT_TRUE(day(0).isDisabled) << "December 1600 lies before the first date";
    // Picking a disabled day is ignored; nothing was selected before, so the date stays invalid.
    state.selectDay(0);
    EXPECT_FALSE(state.selectedDate().isValid());
}

// The arrows are named by the page they lead to, and a step shows that page.
TEST_F(Calendar, ArrowsAreNamedByThePageTheyLeadTo)
{
    struct Case
    {
        CalendarState::Mode mode;
        const char* previous;
        const char* shown;
        const char* next;
    };
    const Case cases[] = {
        { CalendarState::Month, "February 2024", "March 2024", "April 2024" },
        { CalendarState::Year, "2023", "2024", "2025" },
        { CalendarState::Decade, "2010-2019", "2020-2029", "2030-2039" },
    };
    for (const Case& c : cases) {
        // The steps at the end of each case leave another page showing, so every case starts again
        // from March 2024.
        state.setDisplayDate(QDate(2024, 3, 14));
        state.setMode(c.mode);
        EXPECT_EQ(state.previousHeaderText(), QLatin1String(c.previous));
        EXPECT_EQ(state.headerText(), QLatin1String(c.shown));
        EXPECT_EQ(state.nextHeaderText(), QLatin1String(c.next));
        state.next();
        EXPECT_EQ(state.headerText(), QLatin1String(c.next));
        // The first step back undoes next(), and the second reaches the page named by the previous
        // arrow.
        state.previous();
        state.previous();
        EXPECT_EQ(state.headerText(), QLatin1String(c.previous));
    }
}

TEST_F(Calendar, KeysMoveThePlaceAcrossMonthsAndEnterTakesIt)
{
    state.setDisplayDate(QDate(2024, 3, 31));
    // Setting the shown date has also put the focus on the 31st, so one day on crosses into April
    // and the page follows it.
    state.moveFocus(1);
    EXPECT_EQ(state.focusedDate(), QDate(2024, 4, 1));
    EXPECT_EQ(state.displayDate().month(), 4);
    // A row of the month view is seven days, so moving up one from 1 April gives 25 March.
    state.moveFocus(-state.rowLength());
    EXPECT_EQ(state.focusedDate(), QDate(2024, 3, 25));
    state.selectFocused();
    EXPECT_EQ(state.selectedDate(), QDate(2024, 3, 25));

    state.setMode(CalendarState::Year);
    EXPECT_EQ(state.rowLength(), 4);
    // The focus is still in March, and one row of four months further is July.
    state.moveFocus(4);
    // In the year view taking the focused place opens that month, whereas in the month view above
    // it selected a day.
    state.selectFocused();
    EXPECT_EQ(state.mode(), CalendarState::Month);
    EXPECT_EQ(state.displayDate(), QDate(2024, 7, 1));
}
