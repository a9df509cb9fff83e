// The calendar: its frame, the month and year views and their cells, the header that widens the
// view, the disabled veil, and the looks of the day and month cells.
import QtQuick
import QtQuick.Controls
import QtTest
import Mervane.Ui

Item {
    id: root
    width: 500
    height: 500

    Component {
        id: calendarComponent
        Calendar {
            x: 10
            y: 10
        }
    }
    Component {
        id: dayComponent
        CalendarDayButton {
            x: 10
            y: 10
            text: "14"
        }
    }
    Component {
        id: cellComponent
        CalendarButton {
            x: 10
            y: 10
            text: "Mar"
        }
    }

    TestCase {
        name: "Calendar"
        when: windowShown

        function cleanup() {
            mouseMove(root, 495, 495)
        }
        function verifyColour(actual, wanted, what) {
            verify(Qt.colorEqual(actual, wanted), what + ": " + actual + " is not " + wanted)
        }

        function test_frameViewsAndHeader() {
            const calendar = createTemporaryObject(calendarComponent, root,
                                                   { displayDate: new Date(2024, 2, 14) })
            compare(calendar.radius, 4)
            verifyColour(calendar.backgroundColor, Theme.MainBackgroundColor, "background")
            verifyColour(calendar.borderColor, Theme.MainBorderColor, "border")
            const month = findChild(calendar, "PART_MonthView")
            const year = findChild(calendar, "PART_YearView")
            const header = findChild(calendar, "PART_HeaderButton")
            verify(month.visible && !year.visible)
            compare(header.text, "March 2024")
            compare(header.height, 35)
            compare(findChild(calendar, "PART_PreviousButton").width, 30)
            compare(header.StyleClass.hover, StyleClass.ForegroundHoverAlt)
            mouseClick(header)
            verify(!month.visible && year.visible)
            compare(header.text, "2024")
            mouseClick(header)
            compare(header.text, "2020-2029")
            mouseClick(findChild(calendar, "PART_NextButton"))
            compare(header.text, "2030-2039")
        }

        function test_pickingADay() {
            const calendar = createTemporaryObject(calendarComponent, root,
                                                   { displayDate: new Date(2024, 2, 14) })
            const days = findChild(calendar, "PART_MonthView")
            // The grid's children: seven day titles, then the 42 days.
            const fifteenth = days.children[7 + 19]
            compare(fifteenth.text, "15")
            mouseClick(fifteenth)
            compare(calendar.selectedDate.getDate(), 15)
            verify(days.children[7 + 19].selected)
        }

        function test_disabledVeil() {
            const calendar = createTemporaryObject(calendarComponent, root)
            const veil = findChild(calendar, "DisabledVisual")
            verify(!veil.visible)
            calendar.enabled = false
            verify(veil.visible)
            verifyColour(veil.color, Theme.MainTextColor, "veil")
            compare(veil.opacity, Theme.ThemeDisabledOpacity)
            calendar.enabled = true
            verify(!veil.visible)
        }

        function test_dayLooks_data() {
            return [
                { tag: "rest", props: {}, pointer: false, text: "PageTextFadedColor", outline: false,
                  today: false, selected: false, opacity: 1 },
                { tag: "pointer", props: {}, pointer: true, text: "PageTextColor", outline: true,
                  today: false, selected: false, opacity: 1 },
                { tag: "today", props: { today: true }, pointer: false, text: "SecondaryAccentTextColor",
                  outline: false, today: true, selected: false, opacity: 1 },
                { tag: "selected", props: { selected: true }, pointer: false, text: "AccentTextColor",
                  outline: false, today: false, selected: true, opacity: 1 },
                { tag: "inactive", props: { inactive: true }, pointer: false, text: "PageTextFadedColor",
                  outline: false, today: false, selected: false, opacity: 0.8 },
                { tag: "disabled", props: { enabled: false }, pointer: true, text: "PageTextFadedColor",
                  outline: false, today: false, selected: false, opacity: 0.3 },
                { tag: "disabled inactive", props: { enabled: false, inactive: true }, pointer: false,
                  text: "PageTextFadedColor", outline: false, today: false, selected: false, opacity: 0.8 },
            ]
        }
        function test_dayLooks(data) {
            const day = createTemporaryObject(dayComponent, root, data.props)
            if (data.pointer)
                mouseMove(day, day.width / 2, day.height / 2)
            const number = findChild(day, "dayNumber")
            verifyColour(number.color, Theme[data.text], "number")
            compare(number.opacity, data.opacity)
            compare(findChild(day, "outline").visible, data.outline)
            compare(findChild(day, "todayBackground").visible, data.today)
            compare(findChild(day, "selectedBackground").visible, data.selected)
        }

        // The contrast ratio of two colours by relative luminance, each laid over black first.
        function contrast(a, b) {
            function luminance(c) {
                function channel(v) {
                    v = v * c.a
                    return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
                }
                return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
            }
            const la = luminance(a)
            const lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // The day under the pointer, at rest, today and selected keep a readable number on the
        // calendar's own background, in the dark and the light look.
        function test_dayNumbersStayReadable_data() {
            return [
                { tag: "dark", theme: ThemeSwitcher.Dark },
                { tag: "light", theme: ThemeSwitcher.Light },
            ]
        }
        function test_dayNumbersStayReadable(data) {
            ThemeSwitcher.setTheme(data.theme)
            try {
                const background = Theme.MainBackgroundColor
                const day = createTemporaryObject(dayComponent, root)
                const number = findChild(day, "dayNumber")
                verify(contrast(number.color, background) >= 3, "at rest: " + number.color)
                mouseMove(day, day.width / 2, day.height / 2)
                tryCompare(day, "hovered", true, testTimeouts.scaled(5000))
                verify(contrast(number.color, background) >= 3, "under the pointer: " + number.color)
                day.today = true
                verify(contrast(number.color, Theme.SecondaryAccentColor) >= 3, "today: " + number.color)
                day.selected = true
                verify(contrast(number.color, Theme.AccentColor) >= 3, "selected: " + number.color)
            } finally {
                ThemeSwitcher.setTheme(ThemeSwitcher.Dark)
            }
        }

        function test_todayTurnsOpaqueUnderThePointer() {
            const day = createTemporaryObject(dayComponent, root, { today: true, selected: true })
            const today = findChild(day, "todayBackground")
            compare(today.opacity, 0.9)
            verifyColour(today.color, Theme.SecondaryAccentColor, "today fill")
            verifyColour(findChild(day, "selectedBackground").color, Theme.AccentColor, "selected fill")
            mouseMove(day, day.width / 2, day.height / 2)
            compare(today.opacity, 1)
        }

        function test_monthAndYearCells() {
            const cell = createTemporaryObject(cellComponent, root)
            verify(cell.width >= 37 && cell.height >= 38)
            compare(cell.font.pixelSize, 14)
            verifyColour(findChild(cell, "cellText").color, Theme.MainTextColor, "text")
            verify(!findChild(cell, "pointerBackground").visible)
            mouseMove(cell, 5, 5)
            verify(findChild(cell, "pointerBackground").visible)
            compare(findChild(cell, "pointerBackground").opacity, 0.5)
            cell.selected = true
            verify(findChild(cell, "selectedBackground").visible)
            compare(findChild(cell, "selectedBackground").opacity, 0.75)
            cell.inactive = true
            verifyColour(findChild(cell, "cellText").color, Theme.PageTextFadedColor, "inactive year")
            cell.cellFocused = true
            verifyColour(findChild(cell, "focusVisual").border.color, Theme.AccentColor, "keyboard place")
        }
    }
}
