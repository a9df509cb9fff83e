// The rules of the date and time input and of the analogue clock, the helpers of the copy button
// and the wheel slider, and the blur of the blur mask.
#include "ui/CustomControls/AnalogClockModel.h"
#include "ui/CustomControls/BlurMask.h"
#include "ui/CustomControls/ControlHelpers.h"
#include "ui/CustomControls/DateTimeInputModel.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using mervane::ui::AnalogClockModel;
using mervane::ui::ControlHelpers;
using mervane::ui::DateTimeInputModel;

namespace {

// Drives the input and clock models without any user interface: a test sets a value as ISO text,
// performs one user action and compares the resulting text. The two helpers here read and fill the
// five input boxes in the fixed order year, month, day, hour, minute, whatever order the locale
// displays. Later tests cover the wheel step, the clipboard and date helpers, and the blur. The
// models keep state between calls, so the order of calls within a test matters.
QString texts(const DateTimeInputModel& m)
{
    return QStringList { m.yearText(), m.monthText(), m.dayText(), m.hourText(), m.minuteText() }.join(u' ');
}

// Each part is applied on its own, so the model passes through mixtures of old and new boxes; only
// the state after the minute is meaningful to a caller.
void type(
    DateTimeInputModel& m, const char* year, const char* month, const char* day, const char* hour, const char* minute)
{
    m.setPart(QStringLiteral("year"), QString::fromLatin1(year));
    m.setPart(QStringLiteral("month"), QString::fromLatin1(month));
    m.setPart(QStringLiteral("day"), QString::fromLatin1(day));
    m.setPart(QStringLiteral("hour"), QString::fromLatin1(hour));
    m.setPart(QStringLiteral("minute"), QString::fromLatin1(minute));
}

} // namespace

// The order, the separator and the twelve hour flag must all follow from the one setLocale call.
TEST(DateTimeInputModelTest, partsFollowTheLocalesShortDate)
{
    const struct
    {
        QLocale locale;
        QStringList order;
        const char* separator;
        bool twelveHour;
    } cases[] = {
        { QLocale(QLocale::German, QLocale::Germany), { "day", "month", "year" }, ".", false },
        { QLocale(QLocale::English, QLocale::UnitedStates), { "month", "day", "year" }, "/", true },
        { QLocale(QLocale::Chinese, QLocale::China), { "year", "month", "day" }, "/", false },
    };
    for (const auto& c : cases) {
        DateTimeInputModel model;
        model.setLocale(c.locale);
        EXPECT_EQ(model.dateOrder(), c.order) << c.locale.name().toStdString();
        EXPECT_EQ(model.dateSeparator(), QString::fromLatin1(c.separator)) << c.locale.name().toStdString();
        EXPECT_EQ(model.twelveHour(), c.twelveHour) << c.locale.name().toStdString();
    }
}

TEST(DateTimeInputModelTest, typingFormsAValueOrAnError)
{
    DateTimeInputModel model;
    model.setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Every box is in its own range, but April has 30 days, so only the combination is wrong.
    type(model, "2024", "04", "31", "10", "30");
    EXPECT_TRUE(model.error());
    EXPECT_EQ(model.selectedDateTime(), QString());
    // What was typed stays.
    EXPECT_EQ(texts(model), QStringLiteral("2024 04 31 10 30"));
    model.setPart(QStringLiteral("day"), QStringLiteral("3"));
    EXPECT_FALSE(model.error());
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2024-04-03T10:30:00"));
    // A second digit can still be typed: the box is not padded while typing.
    EXPECT_EQ(model.dayText(), QStringLiteral("3"));
    model.setPart(QStringLiteral("day"), QStringLiteral("30"));
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2024-04-30T10:30:00"));
    // An empty box means the input is unfinished: the value goes away, but no error is raised and
    // the other boxes stay.
    model.setPart(QStringLiteral("minute"), QString());
    EXPECT_FALSE(model.error());
    EXPECT_EQ(model.selectedDateTime(), QString());
    EXPECT_EQ(model.dayText(), QStringLiteral("30"));

    // 2023 is no leap year, so 29 February is an error until the year alone is changed to 2024.
    type(model, "2023", "02", "29", "10", "00");
    EXPECT_TRUE(model.error());
    model.setPart(QStringLiteral("year"), QStringLiteral("2024"));
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2024-02-29T10:00:00"));
    model.setPart(QStringLiteral("day"), QStringLiteral("3"));
    // Padding to two digits waits for this call; setPart leaves a single digit alone.
    model.normalize();
    EXPECT_EQ(model.dayText(), QStringLiteral("03"));
}

TEST(DateTimeInputModelTest, aValueFromOutsideRewritesTheBoxes)
{
    DateTimeInputModel model;
    model.setLocale(QLocale(QLocale::German, QLocale::Germany));
    model.setSelectedDateTime(QStringLiteral("2024-05-17T14:03:22"));
    EXPECT_EQ(texts(model), QStringLiteral("2024 05 17 14 03"));
    model.setSelectedDateTime(QString());
    // Five empty boxes joined by spaces give four spaces.
    EXPECT_EQ(texts(model), QStringLiteral("    "));
}

TEST(DateTimeInputModelTest, arrowKeysStepWithCarries)
{
    DateTimeInputModel model;
    model.setLocale(QLocale(QLocale::German, QLocale::Germany));
    model.setSelectedDateTime(QStringLiteral("2024-12-31T23:59:00"));
    // One minute carries through hour, day, month and year.
    model.step(QStringLiteral("minute"), 1);
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2025-01-01T00:00:00"));
    EXPECT_EQ(texts(model), QStringLiteral("2025 01 01 00 00"));
    model.setSelectedDateTime(QStringLiteral("2024-01-31T10:00:00"));
    // 31 February does not exist, so the day falls back to the last one of the month, 29 in 2024.
    model.step(QStringLiteral("month"), 1);
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2024-02-29T10:00:00"));
    model.setSelectedDateTime(QStringLiteral("9999-06-01T10:00:00"));
    // The step would need a five digit year, so the value stays as it was.
    model.step(QStringLiteral("year"), 1);
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("9999-06-01T10:00:00"));
    model.setSelectedDateTime(QString());
    // With no value to start from, the step counts from the current date.
    model.step(QStringLiteral("year"), 1);
    EXPECT_EQ(model.selectedDateTime().left(4).toInt(), QDate::currentDate().year() + 1);
}

TEST(DateTimeInputModelTest, twelveHourClock)
{
    DateTimeInputModel model;
    model.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Midnight and noon both show 12 on this clock, so only the morning flag tells them apart.
    model.setSelectedDateTime(QStringLiteral("2024-05-17T00:30:00"));
    EXPECT_EQ(model.hourText(), QStringLiteral("12"));
    EXPECT_TRUE(model.morning());
    model.setSelectedDateTime(QStringLiteral("2024-05-17T13:05:00"));
    EXPECT_EQ(model.hourText(), QStringLiteral("01"));
    EXPECT_FALSE(model.morning());
    EXPECT_EQ(model.amPmText(), QLocale(QLocale::English, QLocale::UnitedStates).pmText());
    // Moves the time by twelve hours within the same day: 13:05 becomes 01:05 on 17 May.
    model.toggleAmPm();
    EXPECT_EQ(model.selectedDateTime(), QStringLiteral("2024-05-17T01:05:00"));
}

TEST(AnalogClockModelTest, anglesOfATime)
{
    AnalogClockModel clock;
    clock.setSelectedTime(QStringLiteral("2024-05-17T15:45:00"));
    // The hour hand moves 30 degrees an hour and includes the minutes: (3 + 45 / 60) * 30 = 112.5.
    // The minute hand moves 6 degrees a minute: 45 * 6 = 270.
    EXPECT_DOUBLE_EQ(clock.hourAngle(), 112.5);
    EXPECT_DOUBLE_EQ(clock.minuteAngle(), 270);
    EXPECT_TRUE(clock.isPm());
    clock.setSelectedTime(QStringLiteral("2024-05-17T00:00:00"));
    EXPECT_DOUBLE_EQ(clock.hourAngle(), 0);
    EXPECT_FALSE(clock.isPm());
    clock.setSelectedTime(QStringLiteral("2024-05-17T12:00:00"));
    // Noon has the same angles as midnight; isPm carries the difference.
    EXPECT_DOUBLE_EQ(clock.hourAngle(), 0);
    EXPECT_TRUE(clock.isPm());
    const QPointF three = clock.numberCentre(3);
    // The centre of the face is at (150, 150), and the numbers sit on a circle of radius 121.
    EXPECT_NEAR(three.x(), 150 + 121, 1e-9);
    EXPECT_NEAR(three.y(), 150, 1e-9);
    EXPECT_DOUBLE_EQ(clock.hourRingDiameter(), 200);
}

TEST(AnalogClockModelTest, draggingPastTwelve)
{
    // A point of the face at an angle from twelve o'clock, on the given radius.
    const auto at = [](double degrees, double radius) {
        // Cosine and sine count from three o'clock, so 90 degrees are taken off to start at
        // twelve. As y grows downwards, rising angles run clockwise.
        const double rad = (degrees - 90) * 3.14159265358979323846 / 180;
        return QPointF(150 + radius * std::cos(rad), 150 + radius * std::sin(rad));
    };
    // The minute hand at 10:58 stands at 348 degrees; dragging it to 2 passes twelve and rounds to
    // minute 0 of the next hour. Backwards, 354 degrees is minute 59 of the hour before. Minute
    // drags carry into the date, as 23:58 shows, while the hour ring keeps both the minutes and
    // the date: 23:30 becomes 00:30 on the same day.
    const struct
    {
        const char* from;
        double to;
        bool hourRing;
        const char* result;
    } cases[] = {
        { "2024-05-17T10:58:00", 2, false, "2024-05-17T11:00:00" },
        { "2024-05-17T23:58:00", 2, false, "2024-05-18T00:00:00" },
        { "2024-05-17T00:01:00", 354, false, "2024-05-16T23:59:00" },
        { "2024-05-17T11:30:00", 5, true, "2024-05-17T12:30:00" },
        { "2024-05-17T23:30:00", 5, true, "2024-05-17T00:30:00" },
    };
    for (const auto& c : cases) {
        AnalogClockModel clock;
        clock.setSelectedTime(QString::fromLatin1(c.from));
        clock.beginDrag();
        // Radius 100 lies on the hour ring, whose diameter is 200; 148 lies further out, on the
        // minute ring.
        const QPointF p = at(c.to, c.hourRing ? 100 : 148);
        clock.dragTo(p.x(), p.y(), c.hourRing);
        clock.endDrag();
        EXPECT_EQ(clock.selectedTime(), QString::fromLatin1(c.result)) << c.from;
    }
}

TEST(AnalogClockModelTest, clickingAnHourNumber)
{
    // A click clears the minutes and takes the nearest time with that number, even across
    // midnight: from 23:30, number 1 is 01:00 on the next day. If the clock already stands exactly
    // on the number, it goes back twelve hours, so 03:00 becomes 15:00 on the day before.
    const struct
    {
        const char* from;
        int number;
        const char* result;
    } cases[] = {
        { "2024-05-17T14:35:00", 3, "2024-05-17T15:00:00" },
        { "2024-05-17T03:00:00", 3, "2024-05-16T15:00:00" },
        { "2024-05-17T09:10:00", 9, "2024-05-17T09:00:00" },
        { "2024-05-17T23:30:00", 1, "2024-05-18T01:00:00" },
        { "2024-05-17T12:00:00", 12, "2024-05-17T00:00:00" },
    };
    for (const auto& c : cases) {
        AnalogClockModel clock;
        clock.setSelectedTime(QString::fromLatin1(c.from));
        clock.clickHour(c.number);
        EXPECT_EQ(clock.selectedTime(), QString::fromLatin1(c.result)) << c.from << " " << c.number;
    }
}

TEST(AnalogClockModelTest, onlyTheElapsedArcsTakeADragAndCancelBringsTheTimeBack)
{
    AnalogClockModel clock;
    clock.setSelectedTime(QStringLiteral("2024-05-17T03:15:00"));
    // The hour ring is elapsed from 0 to 97.5 degrees, the minute ring from 0 to 90.
    EXPECT_EQ(clock.ringAt(150 + 100, 150), AnalogClockModel::HourRing);
    // This point is at 270 degrees, beyond the elapsed 97.5.
    EXPECT_EQ(clock.ringAt(150 - 100, 150), AnalogClockModel::NoRing);
    // The point is at exactly 90 degrees, so the end of the elapsed arc still counts.
    EXPECT_EQ(clock.ringAt(150 + 147, 150), AnalogClockModel::MinuteRing);
    EXPECT_EQ(clock.ringAt(150, 150), AnalogClockModel::NoRing);
    clock.clickHour(9);
    EXPECT_NE(clock.selectedTime(), QStringLiteral("2024-05-17T03:15:00"));
    // Cancel works after a click too, without a beginDrag before it.
    clock.cancel();
    EXPECT_EQ(clock.selectedTime(), QStringLiteral("2024-05-17T03:15:00"));
}

TEST(ControlHelpersTest, sliderWheelSteps)
{
    // The last argument reverses the direction, and only the sign of the delta shows in the
    // result: 120 gives -2 here and 2 without the reversal.
    EXPECT_EQ(ControlHelpers::sliderWheelStep(120, 2, false, true), -2);
    EXPECT_EQ(ControlHelpers::sliderWheelStep(-120, 2, false, true), 2);
    EXPECT_EQ(ControlHelpers::sliderWheelStep(120, 2, false, false), 2);
    EXPECT_EQ(ControlHelpers::sliderWheelStep(-120, 2, false, false), -2);
    // A delta of 0 gives a positive step in both directions, so it does not mean "no movement".
    EXPECT_EQ(ControlHelpers::sliderWheelStep(0, 2, false, true), 2);
    EXPECT_EQ(ControlHelpers::sliderWheelStep(0, 2, false, false), 2);
    // With the third argument set, the wheel has no effect.
    EXPECT_EQ(ControlHelpers::sliderWheelStep(120, 2, true, true), 0);
}

TEST(ControlHelpersTest, copyTextAndCombinedDates)
{
    // A known text goes in first, to show that a blank copy is refused and leaves the clipboard
    // alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(ControlHelpers::copyText(QStringLiteral("   ")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(ControlHelpers::copyText(QStringLiteral("24 KB")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("24 KB"));
    // The day comes from the first value and the time from the second; without a first value the
    // result is empty.
    EXPECT_EQ(
        ControlHelpers::combineDateTime(QStringLiteral("2024-05-20T00:00:00"), QStringLiteral("2000-01-01T10:30:00")),
        QStringLiteral("2024-05-20T10:30:00"));
    EXPECT_EQ(ControlHelpers::combineDateTime(QString(), QStringLiteral("2000-01-01T10:30:00")), QString());
}

TEST(ControlHelpersTest, aPickedDayTakesTheTimeOfTheValueOrOfNow)
{
    // The current time is passed in, which keeps the expected text fixed.
    const QDateTime now(QDate(2030, 1, 2), QTime(8, 15, 42));
    struct Case
    {
        QDate day;
        QString value;
        QString expected;
    };
    // An empty value takes the time from now, seconds included. Text that is no date gives an
    // empty result instead of falling back to now, and so does an invalid day.
    const Case cases[] = {
        { QDate(2024, 5, 20), QStringLiteral("2024-05-15T10:30:00"), QStringLiteral("2024-05-20T10:30:00") },
        { QDate(1601, 1, 1), QStringLiteral("2024-05-15T23:59:59"), QStringLiteral("1601-01-01T23:59:59") },
        { QDate(2024, 2, 29), QString(), QStringLiteral("2024-02-29T08:15:42") },
        { QDate(), QStringLiteral("2024-05-15T10:30:00"), QString() },
        { QDate(2024, 5, 20), QStringLiteral("not a date"), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlHelpers::dayAtTimeOf(c.day, c.value, now), c.expected) << c.value.toStdString();
    EXPECT_EQ(ControlHelpers::dayOf(QStringLiteral("2024-05-15T10:30:00")), QDate(2024, 5, 15));
    EXPECT_FALSE(ControlHelpers::dayOf(QString()).isValid());
    EXPECT_EQ(ControlHelpers::dayText(QDate(2024, 5, 15)), QStringLiteral("2024-05-15"));
    EXPECT_EQ(ControlHelpers::dayText(QDate()), QString());
}

TEST(BlurMaskTest, blurSoftensEdgesAndKeepsFlatAreas)
{
    QImage picture(60, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    // Columns 0 to 29 are black and 30 to 59 white, so the edge lies between 29 and 30.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixelColor(x, y, Qt::black);
    const QImage soft = mervane::ui::BlurMask::blurred(picture, 4);
    // Asserted first, because the pixel positions below assume the same size.
    ASSERT_EQ(soft.size(), picture.size());
    // Both sample points are 27 columns or more from the edge, so a radius of 4 must leave them
    // pure; nothing may bleed in from outside the picture either.
    EXPECT_EQ(soft.pixelColor(2, 10), QColor(Qt::black));
    EXPECT_EQ(soft.pixelColor(57, 10), QColor(Qt::white));
    // The first white column takes in black from its left and turns mid grey; the wide limits
    // allow for different blur kernels.
    const int edge = soft.pixelColor(30, 10).red();
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    // A radius this small returns the picture unchanged, and a null image stays null.
    EXPECT_EQ(mervane::ui::BlurMask::blurred(picture, 0.2), picture);
    EXPECT_TRUE(mervane::ui::BlurMask::blurred(QImage(), 4).isNull());
}
