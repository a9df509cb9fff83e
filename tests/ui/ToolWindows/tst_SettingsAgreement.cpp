// Every switch, list, slider and setting button of every settings page, pressed with the mouse in the
// real settings window: afterwards the control, the setting in memory and UserSettings.json all say
// the same, and after a restart (the settings read again from the same file, a new window) every
// control shows what was saved.
#include "core/Config/SettingsManager.h"
#include "core/Json/JsonRecord.h"
#include "core/Localization/LanguageUpdater.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ToolWindows/SettingsWindowScene.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/Views/Config/LanguageSettingsPage.h"
#include "ui/Views/Main/SettingsViewController.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyleHints>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

// The QML module is linked in as a static plugin, which is registered only if something refers to
// it by this macro. It stands at global scope because it declares symbols that must not end up
// inside a namespace.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// How the mouse works a control; press() turns each value into the matching helper.
enum class Action {
    Click, // a switch, a button or a colour button
    Pick, // an entry of a drop-down list, by its index
    Slide, // a slider, dragged well away from where it stands
};

// Whether a control shows a value of its setting.
using Shows = std::function<bool(QQuickItem* control, const QJsonValue& value)>;

// One control tied to one setting. Several rows may name the same setting, and then each must
// change it again, because the test waits for a value different from the one before the press.
struct Row
{
    const char* name;
    // Both the index the settings controller reports and the number in the tab button's object
    // name, so 3 means "tab3".
    int tab;
    // The object name is looked up among the shown items, since some names occur on two pages:
    // "MouseWheelBox" is on tabs 8 and 9.
    const char* control;
    Action action;
    int entry; // the list entry to pick
    // The section is the outer JSON object and the key the value inside it, spelled exactly as in
    // the settings file. A misspelt one reads as undefined before and after the press, so the row
    // fails as unchanged.
    const char* section;
    const char* key;
    Shows shows; // null: the control shows nothing of the setting
};

// A value that is missing or no boolean counts as false, by the rules of QJsonValue.
bool checkedIs(QQuickItem* control, const QJsonValue& value)
{
    return control->property("checked").toBool() == value.toBool();
}

// A list whose entry 1 stands for the setting being on.
bool entryOneIsOn(QQuickItem* control, const QJsonValue& value)
{
    return control->property("currentIndex").toInt() == (value.toBool() ? 1 : 0);
}

// A list whose entry 0 stands for the setting being on.
bool entryZeroIsOn(QQuickItem* control, const QJsonValue& value)
{
    return control->property("currentIndex").toInt() == (value.toBool() ? 0 : 1);
}

// For settings stored as the entry's own index: a stored 2 needs currentIndex 2.
bool entryIsNumber(QQuickItem* control, const QJsonValue& value)
{
    return control->property("currentIndex").toInt() == value.toInt();
}

bool sliderIs(QQuickItem* control, const QJsonValue& value)
{
    const double shown = control->property("value").toDouble();
    // Compared with a small tolerance, because a dragged slider gives fractions that need not be
    // equal to the last bit.
    return std::abs(shown - value.toDouble()) < 1e-9;
}

// The list entries of the stretch lists, by their stored names.
bool stretchIs(QQuickItem* control, const QJsonValue& value)
{
    // The order must match the entries of both gallery lists: "Fill" is entry 2 and "Square" entry
    // 4. A name not listed gives -1, which no selected entry equals.
    static const QStringList names { "Uniform", "UniformToFill", "Fill", "None", "Square", "FillSquare" };
    return control->property("currentIndex").toInt() == names.indexOf(value.toString());
}

// Made for one button of a row of colour buttons. The ring must be there when the stored number is
// the button's index and absent otherwise, so ringedWhen(6) also fails if button 6 stays ringed
// after another choice. The index is captured by value because the function is kept in the table.
Shows ringedWhen(int index)
{
    return [index](QQuickItem* control, const QJsonValue& value) {
        return control->property("current").toBool() == (value.toInt() == index);
    };
}

// The rows, in the order they run: a row may need what an earlier one set (the margin slider and the
// stay-centred switch work only while auto-fit is on).
const std::vector<Row>& rows()
{
    // Built on first use and shared by the run before and the run after the restart. Where two
    // rows share a setting, the later one undoes or repeats the change: "wheel list (zoom)" picks
    // entry 1 and turns CtrlZoom off, "wheel list (mouse)" picks entry 0 and turns it on again.
    // When adding a row, choose an entry that differs from the state the rows above leave.
    static const std::vector<Row> table = {
        // General
        { "start-up list", 0, "ApplicationStartupBox", Action::Pick, 1, "StartUp", "OpenLastFile", entryOneIsOn },
        { "permanent deletion", 0, "PermanentDeletionSwitch", Action::Click, 0, "UIProperties",
            "ShowPermanentDeletionConfirmation", checkedIs },
        { "recycle", 0, "RecycleSwitch", Action::Click, 0, "UIProperties", "ShowRecycleConfirmation", checkedIs },
        { "sub-folders (general)", 0, "SubdirectoriesSwitch", Action::Click, 0, "Sorting", "IncludeSubDirectories",
            checkedIs },
        { "file history", 0, "FileHistorySwitch", Action::Click, 0, "Navigation", "IsFileHistoryEnabled", checkedIs },
        { "deleting list", 0, "DeletingFileBox", Action::Pick, 0, "Navigation", "IsNavigatingBackwardsWhenDeleting",
            entryOneIsOn },
        // Appearance
        { "theme light", 1, "ThemeBox", Action::Pick, 1, "Theme", "Dark",
            // Dark or light, unless the glass entry (which keeps Dark as it was) is shown.
            [](QQuickItem* c, const QJsonValue& v) {
                // Light is entry 1: with Dark false, entry == 0 is false as well and the two
                // agree. Entry 2 agrees with either value, which matters when this row is looked
                // at again after later theme rows have run.
                const int entry = c->property("currentIndex").toInt();
                return entry == 2 || (entry == 0) == v.toBool();
            } },
        { "theme glass", 1, "ThemeBox", Action::Pick, 2, "Theme", "GlassTheme",
            [](QQuickItem* c, const QJsonValue& v) {
                // Only entry 2 stands for glass; both other entries agree with the setting being
                // off.
                return (c->property("currentIndex").toInt() == 2) == v.toBool();
            } },
        { "theme dark", 1, "ThemeBox", Action::Pick, 0, "Theme", "GlassTheme",
            [](QQuickItem* c, const QJsonValue& v) {
                // Checked by GlassTheme rather than Dark: the row before turned glass on, so
                // leaving it for entry 0 is certain to be a change of that setting.
                return (c->property("currentIndex").toInt() == 2) == v.toBool();
            } },
        { "accent", 1, "accent6", Action::Click, 0, "Theme", "ColorTheme", ringedWhen(6) },
        { "background", 1, "background4", Action::Click, 0, "UIProperties", "BgColorChoice", ringedWhen(4) },
        { "background constrained", 1, "ConstrainBackgroundSwitch", Action::Click, 0, "UIProperties",
            "IsConstrainBackgroundColorEnabled", checkedIs },
        // Interface
        { "bottom toolbar", 2, "BottomToolbarButton", Action::Click, 0, "UIProperties", "ShowBottomNavBar", nullptr },
        { "fading buttons", 2, "FadingButtonsButton", Action::Click, 0, "UIProperties", "ShowAltInterfaceButtons",
            nullptr },
        { "hover bar", 2, "HoverBarButton", Action::Click, 0, "UIProperties", "ShowHoverNavigationBar", nullptr },
        { "interface", 2, "InterfaceButton", Action::Click, 0, "UIProperties", "ShowInterface",
            // A crossed-out eye while the interface is shown.
            [](QQuickItem* c, const QJsonValue& v) {
                // The icon is told apart by its path data: "M2 2L22 22" moves to 2,2 and draws a
                // line to 22,22, the stroke across the eye. Redrawing the icon with other
                // coordinates means changing this text too.
                return c->property("outline").toString().contains(QLatin1String("M2 2L22 22")) == v.toBool();
            } },
        // Image
        { "stretch", 3, "StretchSwitch", Action::Click, 0, "ImageScaling", "StretchImage", checkedIs },
        { "scroll", 3, "ScrollSwitch", Action::Click, 0, "Zoom", "ScrollEnabled", checkedIs },
        { "side by side", 3, "SideBySideSwitch", Action::Click, 0, "ImageScaling", "ShowImageSideBySide", checkedIs },
        { "aliasing list", 3, "ImageAliasingBox", Action::Pick, 1, "ImageScaling", "IsScalingSetToNearestNeighbor",
            entryOneIsOn },
        // Window
        { "margin", 4, "MarginSlider", Action::Slide, 0, "WindowProperties", "Margin", sliderIs },
        { "stay centred", 4, "StayCenteredSwitch", Action::Click, 0, "WindowProperties", "KeepCentered", checkedIs },
        { "auto-fit", 4, "AutoFitSwitch", Action::Click, 0, "WindowProperties", "AutoFit", checkedIs },
        { "top-most", 4, "TopMostSwitch", Action::Click, 0, "WindowProperties", "TopMost", checkedIs },
        { "same window", 4, "SameWindowSwitch", Action::Click, 0, "UIProperties", "OpenInSameWindow", checkedIs },
        { "escape confirmation", 4, "EscapeConfirmationSwitch", Action::Click, 0, "UIProperties",
            "ShowConfirmationOnEsc", checkedIs },
        // Gallery
        { "bottom gallery", 5, "ToggleBottomGalleryButton", Action::Click, 0, "Gallery", "IsBottomGalleryShown",
            checkedIs },
        { "gallery in the hidden interface", 5, "BottomGalleryInHiddenUiSwitch", Action::Click, 0, "Gallery",
            "ShowBottomGalleryInHiddenUI", checkedIs },
        { "full gallery tile size", 5, "ExpandedGallerySlider", Action::Slide, 0, "Gallery", "ExpandedGalleryItemSize",
            sliderIs },
        { "bottom gallery tile size", 5, "BottomGallerySlider", Action::Slide, 0, "Gallery", "BottomGalleryItemSize",
            sliderIs },
        { "full gallery stretch", 5, "FullGalleryComboBox", Action::Pick, 4, "Gallery", "FullGalleryStretchMode",
            stretchIs },
        { "bottom gallery stretch", 5, "BottomGalleryComboBox", Action::Pick, 2, "Gallery", "BottomGalleryStretchMode",
            stretchIs },
        // Slideshow
        { "slideshow interval", 6, "SlideshowSlider", Action::Slide, 0, "UIProperties", "SlideShowTimer", sliderIs },
        // Navigation
        { "sub-folders (navigation)", 7, "SubdirectoriesSwitch", Action::Click, 0, "Sorting", "IncludeSubDirectories",
            checkedIs },
        { "looping", 7, "LoopingSwitch", Action::Click, 0, "UIProperties", "Looping", checkedIs },
        { "taskbar progress", 7, "TaskBarToggleButton", Action::Click, 0, "UIProperties", "IsTaskbarProgressEnabled",
            checkedIs },
        { "navigation speed", 7, "NavSpeedSlider", Action::Slide, 0, "UIProperties", "NavSpeed", sliderIs },
        // Zoom
        { "reset zoom", 8, "ResetZoomSwitch", Action::Click, 0, "Zoom", "ResetZoomOnChange", checkedIs },
        { "avoid zooming out", 8, "AvoidZoomingOutSwitch", Action::Click, 0, "Zoom", "AvoidZoomingOut", checkedIs },
        { "animated zoom", 8, "AnimatedZoomSwitch", Action::Click, 0, "Zoom", "IsZoomAnimated", checkedIs },
        { "zoom percentage", 8, "ZoomPercentageSwitch", Action::Click, 0, "Zoom", "IsShowingZoomPercentagePopup",
            checkedIs },
        { "zoom previewer", 8, "IsShowingZoomPreviewerToggleButton", Action::Click, 0, "Zoom", "IsShowingZoomPreviewer",
            checkedIs },
        { "wheel list (zoom)", 8, "MouseWheelBox", Action::Pick, 1, "Zoom", "CtrlZoom", entryZeroIsOn },
        { "zoom speed", 8, "ZoomSpeedSlider", Action::Slide, 0, "Zoom", "ZoomSpeed", sliderIs },
        // Mouse
        { "double click list", 9, "DoubleClickBox", Action::Pick, 2, "UIProperties", "DoubleClickBehavior",
            entryIsNumber },
        { "side buttons list", 9, "MouseSideButtonBox", Action::Pick, 1, "Navigation", "IsNavigatingBetweenDirectories",
            [](QQuickItem* c, const QJsonValue& v) {
                // Unlike entryOneIsOn, this accepts any entry other than 1 while the setting is
                // off, because the list also depends on a second setting, IsNavigatingFileHistory.
                return (c->property("currentIndex").toInt() == 1) == v.toBool();
            } },
        { "wheel list (mouse)", 9, "MouseWheelBox", Action::Pick, 0, "Zoom", "CtrlZoom", entryZeroIsOn },
        { "direction list", 9, "ScrollDirectionBox", Action::Pick, 1, "Zoom", "HorizontalReverseScroll",
            entryZeroIsOn },
        { "touchpad", 9, "TouchpadButton", Action::Click, 0, "Zoom", "IsUsingTouchPad",
            [](QQuickItem* c, const QJsonValue& v) { return c->property("usingTouchpad").toBool() == v.toBool(); } },
        // Language
        { "language list", 10, "LanguageBox", Action::Pick, 0, "UIProperties", "UserLanguage",
            [](QQuickItem* c, const QJsonValue& v) {
                // The file holds a language code and the list shows a name, so the code is turned
                // into its name by the page's own function before comparing.
                return c->property("currentText").toString() == ui::LanguageSettingsPage::displayNameFor(v.toString());
            } },
    };
    return table;
}

// Every drop-down list of the settings pages with a setting whose entry is not the first one, and the
// entry that then stands in the list.
struct ListRow
{
    const char* name;
    int tab;
    const char* control;
    // Writes the setting straight into memory, without the control; it is run while the scene is
    // being set up, before the window is opened.
    std::function<void()> set;
    // Must not be 0: a list that fell back to its first entry when its texts were replaced would
    // otherwise go unnoticed.
    int entry;
    // Whether the entries' texts follow a language switch while the window is open (the double-click
    // list keeps the texts of the language it was made in).
    bool followsSwitch = true;
};

const std::vector<ListRow>& listRows()
{
    // Both wheel lists set CtrlZoom to false and expect entry 1, as they show one setting on two
    // pages; their rows must not ask for different values.
    static const std::vector<ListRow> table = {
        { "start-up", 0, "ApplicationStartupBox", [] { ui::settings::record().StartUp->OpenLastFile = true; }, 1 },
        { "deleting", 0, "DeletingFileBox", [] { ui::settings::navigation().IsNavigatingBackwardsWhenDeleting = true; },
            1 },
        { "theme", 1, "ThemeBox", [] { ui::settings::theme().GlassTheme = true; }, 2 },
        { "aliasing", 3, "ImageAliasingBox", [] { ui::settings::imageScaling().IsScalingSetToNearestNeighbor = true; },
            1 },
        { "full gallery stretch", 5, "FullGalleryComboBox",
            [] { ui::settings::gallery().FullGalleryStretchMode = QStringLiteral("Square"); }, 4 },
        { "bottom gallery stretch", 5, "BottomGalleryComboBox",
            [] { ui::settings::gallery().BottomGalleryStretchMode = QStringLiteral("Fill"); }, 2 },
        { "wheel (zoom)", 8, "MouseWheelBox", [] { ui::settings::zoom().CtrlZoom = false; }, 1 },
        { "double click", 9, "DoubleClickBox", [] { ui::settings::ui().DoubleClickBehavior = 2; }, 2, false },
        { "side buttons", 9, "MouseSideButtonBox",
            [] {
                // Two settings stand behind this one list, so both are written; with only the
                // directories one on, entry 1 is the expected choice.
                ui::settings::navigation().IsNavigatingFileHistory = false;
                ui::settings::navigation().IsNavigatingBetweenDirectories = true;
            },
            1 },
        { "wheel (mouse)", 9, "MouseWheelBox", [] { ui::settings::zoom().CtrlZoom = false; }, 1 },
        { "direction", 9, "ScrollDirectionBox", [] { ui::settings::zoom().HorizontalReverseScroll = false; }, 1 },
    };
    return table;
}

QJsonObject asJson(const QByteArray& bytes)
{
    // Bytes that don't parse give an empty object, so a broken file shows up as a mismatch in the
    // row's check.
    return QJsonDocument::fromJson(bytes).object();
}

// The settings record in memory, as the file would hold it.
QJsonObject recordAsJson()
{
    // The record goes through the program's JSON writer, so names and number formats can be
    // compared directly with what is read from the file. If writing fails, the result is an empty
    // object.
    const std::optional<QByteArray> text = core::writeJsonRecord(core::SettingsManager::Settings());
    return text ? asJson(*text) : QJsonObject();
}

QJsonValue valueOf(const QJsonObject& settings, const Row& row)
{
    // A missing section becomes an empty object and a missing key an undefined value, so a lookup
    // can't crash; the comparisons by the callers do the failing.
    return settings.value(QLatin1String(row.section)).toObject().value(QLatin1String(row.key));
}

QString describe(const QJsonValue& value)
{
    // A JSON document can hold only an object or an array at its top, hence the wrapping: true is
    // printed as [true], and an undefined value as [null].
    return QString::fromUtf8(QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact));
}

// Scene coordinates are the ones the simulated mouse takes for a window. They are worked out at
// the moment of the call, so ask again after scrolling or moving an item.
QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// The helpers report failure by returning false instead of using QVERIFY, so that the test can
// name the row that failed. Order matters for each control: show its tab, find it, scroll to it,
// and only then press, since the press uses the position it has at that moment.
class tst_SettingsAgreement : public QObject
{
    Q_OBJECT

    // Scrolls the page so that the control stands near the top of its view, with room below it for a
    // list's drop-down.
    static void bringIntoView(QQuickItem* control)
    {
        // Climbs to the nearest ancestor that has both scrolling properties, recognised by name so
        // that no view type is needed. Without such an ancestor nothing is scrolled.
        for (QQuickItem* item = control->parentItem(); item; item = item->parentItem()) {
            if (!item->property("contentY").isValid() || !item->property("contentHeight").isValid())
                continue;
            const double top = control->mapToItem(item, QPointF(0, 0)).y();
            // The distance is measured from the view's visible top, so it is added to the present
            // offset. With contentY 100 and the control 350 below the top, the new offset is 430
            // and the control stands 20 below the top.
            item->setProperty("contentY", item->property("contentY").toDouble() + top - 20);
            // Lets the move take effect before the caller works out where to click.
            QCoreApplication::processEvents();
            return;
        }
    }

    static bool showTab(QQuickWindow* window, int index)
    {
        auto* controller = window->findChild<ui::SettingsViewController*>();
        QQuickItem* tab = test::findInWindow(window, qPrintable(QStringLiteral("tab%1").arg(index)));
        if (!controller || !tab)
            return false;
        // Several rows in a row use one tab, and the click is left out while that tab is already
        // current.
        if (controller->currentIndex() != index)
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tab));
        // The click is handled through the window's events, so the controller's index may follow
        // only later; a tab that never becomes current gives false after 2 seconds.
        return mervane::test::waitFor([&] { return controller->currentIndex() == index; }, 2000);
    }

    // Opens the drop-down, finds the entry's item and clicks it, in place of setting currentIndex,
    // so that the list reacts as it does to a user.
    static bool pick(QQuickWindow* window, QQuickItem* list, int entry)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(list));
        auto* popup = list->property("popup").value<QObject*>();
        // "opened" turns true only when the opening animation is over; an item clicked earlier
        // could still be moving.
        if (!popup || !mervane::test::waitFor([&] { return popup->property("opened").toBool(); }, 2000))
            return false;
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        // The popup's content is asked for its list through a "view" property. Content without one
        // leaves the view null, and the pick fails instead of clicking at a guess.
        QObject* view = content ? content->property("view").value<QObject*>() : nullptr;
        QQuickItem* item = nullptr;
        const bool built = view && mervane::test::waitFor([&] {
            // Items of a list view are made on demand, so itemAtIndex may give null at first. A
            // width above 0 tells that the item has been laid out and its centre is a real place
            // to click.
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, entry));
            return item != nullptr && item->width() > 0;
        });
        if (!built)
            return false;
        // The click that opened the list was only moments ago, and the entry may lie over the same
        // spot.
        waitOutDoubleClick();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
        // Waits until the popup is gone, closing animation included, as it could otherwise take
        // the next row's click.
        return mervane::test::waitFor([&] { return !popup->property("visible").toBool(); }, 2000);
    }

    // Drags the slider's handle to 20 or 80 percent of its track, whichever is farther.
    static bool slide(QQuickWindow* window, QQuickItem* slider)
    {
        auto* handle = slider->property("handle").value<QQuickItem*>();
        if (!handle)
            return false;
        const double position = slider->property("position").toDouble();
        // Guarantees a move of at least 0.3 of the track: from 0.3 the handle goes to 0.8, from
        // exactly 0.5 to 0.2. A fixed target could be where the slider already stands, and then no
        // setting would change.
        const double target = position < 0.5 ? 0.8 : 0.2;
        const double left = slider->property("leftPadding").toDouble();
        const double track = slider->property("availableWidth").toDouble();
        const QPoint start = centreOf(handle);
        // The track starts after the left padding. With a padding of 10 and a track of 200, the
        // target 0.8 lies at x = 170 in the slider, which is then mapped to the window.
        const QPoint end = slider->mapToScene(QPointF(left + target * track, slider->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Moves in ten steps, as one jump from press to release may not be taken as a drag.
        // Multiplying before dividing keeps short distances from being rounded away, and step 10
        // lands exactly on the end point.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start + (end - start) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        return true;
    }

    // A press soon after the last one at the same place (controls brought into view stand where the
    // one before stood) would be the second half of a double click, which no control takes as a click.
    static void waitOutDoubleClick() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20); }

    static bool press(QQuickWindow* window, QQuickItem* control, const Row& row)
    {
        // Waited for before each kind of action, because the previous row's last click may have
        // been at this very spot.
        waitOutDoubleClick();
        switch (row.action) {
        case Action::Click:
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(control));
            return true;
        case Action::Pick:
            return pick(window, control, row.entry);
        case Action::Slide:
            return slide(window, control);
        }
        // Reached only by a value outside the enum; the switch has no default, which lets a
        // compiler warn when a new action is not handled.
        return false;
    }

    // Puts a language into effect through the language page's list, as a user does.
    static bool switchLanguage(QQuickWindow* window, const QString& displayName, const QString& code)
    {
        if (!showTab(window, 10))
            return false;
        QQuickItem* list = test::findShown(window->contentItem(), QStringLiteral("LanguageBox"));
        // Looks the language up by its displayed name, so the test doesn't depend on the order of
        // the list. A missing list and an unknown name both give -1.
        const qsizetype index = list ? list->property("model").toStringList().indexOf(displayName) : -1;
        if (index < 0)
            return false;
        // The popup is never opened here: the index is set and the popup's closed signal is raised
        // by name, standing for the user leaving the list. Setting currentIndex from outside
        // doesn't count as a user's choice, so the index alone would not raise the list's
        // activated signal.
        list->setProperty("currentIndex", int(index));
        QMetaObject::invokeMethod(list->property("popup").value<QObject*>(), "closed");
        // Ends when the new code is in the settings; texts in the lists may follow later, which is
        // why checkLists waits for them as well.
        return mervane::test::waitFor([&] { return ui::settings::ui().UserLanguage == code; });
    }

    // Each list shows its entry, with a text of the language in force.
    static void checkLists(QQuickWindow* window, const QString& when, const QString& language, bool switched)
    {
        for (const ListRow& row : listRows()) {
            const QString name = QString::fromLatin1(row.name) + QStringLiteral(" (") + when + QStringLiteral(")");
            // A failed QVERIFY2 leaves only this function, not the test that called it, so callers
            // must look at currentTestFailed() afterwards.
            QVERIFY2(showTab(window, row.tab), qPrintable(name));
            QQuickItem* list = test::findShown(window->contentItem(), QString::fromLatin1(row.control));
            QVERIFY2(list, qPrintable(name));
            // The entry is checked on its own first, so a wrong choice is reported with its index
            // and not as a wrong text.
            QVERIFY2(mervane::test::waitFor([&] { return list->property("currentIndex").toInt() == row.entry; }, 1000),
                qPrintable(name + QStringLiteral(": entry ") + list->property("currentIndex").toString()));
            // The Chinese texts hold Han characters, the English ones none.
            const bool chinese = language == QLatin1String("zh-CN");
            // A list that keeps its old texts is excused from the language check only after a live
            // switch; in a window just opened it must be in the right language too.
            const bool checkLanguage = !switched || row.followsSwitch;
            // Declared outside the condition so that the failure message can give the text seen at
            // the last try.
            QString shown;
            const bool agrees = mervane::test::waitFor(
                [&] {
                    shown = list->property("displayText").toString();
                    // One character from U+4E00 on is enough, as a Chinese entry may also contain
                    // Latin letters or digits.
                    const bool han
                        = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.unicode() >= 0x4E00; });
                    // The displayed text must be the model's text for the entry, which catches a
                    // list that got new texts but still displays the old one. The index is checked
                    // again because replacing the model may reset it.
                    return shown == list->property("model").toStringList().value(row.entry)
                        && list->property("currentIndex").toInt() == row.entry && (!checkLanguage || han == chinese);
                },
                2000);
            QVERIFY2(agrees, qPrintable(name + QStringLiteral(": shows ") + shown));
        }
    }

private Q_SLOTS:
    void everyListShowsTheEntryInForceInBothLanguagesAlsoAfterALiveSwitch()
    {
        const QString languages = QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages");
        // Starting once in each language covers the switch in both directions.
        for (const QString& first : { QStringLiteral("en"), QStringLiteral("zh-CN") }) {
            // A new folder for each round, so nothing saved in the first language reaches the
            // second. It is declared before the scene and therefore removed after it, when nothing
            // writes there any more.
            test::TempFolder folder;
            test::ConfigRootGuard configRoot { folder.path() };
            test::SettingsWindowScene scene(test::SettingsWindowScene::Start::Fresh, [&] {
                ui::settings::ui().PreviewMode = false;
                ui::settings::ui().UserLanguage = first;
                // Set while the scene is being prepared, so the translation files can be found
                // when the language is first loaded.
                core::TranslationManager::setLanguagesDirectory(languages);
                for (const ListRow& row : listRows())
                    row.set();
            });
            // The start-up's language step.
            test::awaitTask(core::LanguageUpdater::UpdateLanguageAsync(
                scene.vm.Translation(), [] { return core::LanguageStateValues {}; }, true));
            QQuickWindow* window = scene.openSettings();
            QVERIFY(window);
            QVERIFY(mervane::test::waitForWindowExposed(window));
            // Nothing was switched yet, so the texts of all lists are held to the starting
            // language.
            checkLists(window, first, first, false);
            if (QTest::currentTestFailed())
                return;
            const QString other = first == QLatin1String("en") ? QStringLiteral("zh-CN") : QStringLiteral("en");
            // These are the names as the language list shows them, since switchLanguage searches
            // by displayed name and uses the code only to see that the choice arrived.
            const QString otherName
                = other == QLatin1String("en") ? QStringLiteral("English") : QStringLiteral("Chinese (China)");
            QVERIFY(switchLanguage(window, otherName, other));
            // The same open window is checked again: each entry must have survived the change of
            // its texts.
            checkLists(window, first + QStringLiteral(" then ") + other, other, true);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(scene.closeSettings());
        }
    }

private Q_SLOTS:
    void everyControlAgreesWithItsSettingAndTheFileAlsoAfterARestart()
    {
        // The folder and the configuration root stand outside the inner block, because the second
        // scene has to read the file that the first one wrote.
        test::TempFolder folder;
        test::ConfigRootGuard configRoot { folder.path() };
        const QString languages = QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages");
        // What each setting was last set to, as the file holds it.
        std::map<std::pair<QString, QString>, QJsonValue> saved;
        {
            // A user who can open the settings window is not in preview mode.
            test::SettingsWindowScene scene(test::SettingsWindowScene::Start::Fresh, [&] {
                ui::settings::ui().PreviewMode = false;
                // A fixed starting language makes the run independent of the system's language.
                ui::settings::ui().UserLanguage = QStringLiteral("en");
                core::TranslationManager::setLanguagesDirectory(languages);
            });
            QQuickWindow* window = scene.openSettings();
            QVERIFY(window);
            QVERIFY(mervane::test::waitForWindowExposed(window));

            // Each row goes through the same steps: press, wait for the setting, look at the
            // control, look again a moment later, then save and read the file. A failure stops the
            // test at once, since later rows build on the state left by earlier ones.
            for (const Row& row : rows()) {
                const QString name = QString::fromLatin1(row.name);
                QVERIFY2(showTab(window, row.tab), qPrintable(name));
                QQuickItem* control = test::findShown(window->contentItem(), QString::fromLatin1(row.control));
                QVERIFY2(control, qPrintable(name));
                // A disabled control ignores the mouse; checking here gives a clear message
                // instead of a setting that merely didn't change.
                QVERIFY2(control->isEnabled(), qPrintable(name + QStringLiteral(": disabled")));
                bringIntoView(control);
                // Taken directly before the press, as an earlier row may have changed the same
                // setting.
                const QJsonValue before = valueOf(recordAsJson(), row);
                QVERIFY2(press(window, control, row), qPrintable(name + QStringLiteral(": not pressed")));

                // The setting changed and the control shows it once the command has run.
                const bool changed
                    = mervane::test::waitFor([&] { return valueOf(recordAsJson(), row) != before; }, 3000);
                // This value is the reference for the rest of the row: memory, control and file
                // are all held against it.
                const QJsonValue now = valueOf(recordAsJson(), row);
                QVERIFY2(changed, qPrintable(name + QStringLiteral(": still ") + describe(before)));
                if (row.shows) {
                    const bool shown
                        = mervane::test::waitFor([&] { return row.shows(control, valueOf(recordAsJson(), row)); });
                    QVERIFY2(shown, qPrintable(name + QStringLiteral(": the control does not show ") + describe(now)));
                }
                // A moment later it still does (nothing flips it back).
                QTest::qWait(30);
                QVERIFY2(valueOf(recordAsJson(), row) == now, qPrintable(name + QStringLiteral(": flipped back")));
                if (row.shows)
                    QVERIFY2(row.shows(control, now), qPrintable(name + QStringLiteral(": the control flipped back")));

                // The file written next (at the latest when the window closes) holds the same.
                QVERIFY(test::awaitTask(core::SettingsManager::SaveSettingsAsync()));
                const QJsonValue inFile
                    = valueOf(asJson(folder.read(QString::fromLatin1(core::SettingsManager::SettingsFileName))), row);
                // Both values come from the same kind of JSON, so they are compared exactly, with
                // no tolerance for slider numbers.
                QVERIFY2(inFile == now,
                    qPrintable(name + QStringLiteral(": file ") + describe(inFile) + QStringLiteral(", memory ")
                        + describe(now)));
            }
            // The window is closed before the file is read for the last time, so that whatever
            // closing saves is included.
            QVERIFY(scene.closeSettings());
            const QJsonObject file = asJson(folder.read(QString::fromLatin1(core::SettingsManager::SettingsFileName)));
            // Filled from the final file, not while the rows run: for a setting with several rows
            // only its last value counts. CtrlZoom, for one, went off and on again, so after the
            // restart both wheel lists are expected to show it as on.
            for (const Row& row : rows())
                saved[{ QString::fromLatin1(row.section), QString::fromLatin1(row.key) }] = valueOf(file, row);
            // Compares the whole file with the whole record, which also catches a difference in a
            // setting that no row touches.
            QCOMPARE(file, recordAsJson());
            // The same-window switch reached the single-instance listener.
            QCOMPARE(scene.log.count(QStringLiteral("StartListeningForArguments")), 1);
        }

        // A restart: the settings are read from the file, the window is built again.
        test::SettingsWindowScene scene(test::SettingsWindowScene::Start::FromFile,
            [&] { core::TranslationManager::setLanguagesDirectory(languages); });
        // Taken before the window is opened, so a change made by opening it can't hide a setting
        // that was read back wrongly.
        const QJsonObject loaded = recordAsJson();
        QQuickWindow* window = scene.openSettings();
        QVERIFY(window);
        QVERIFY(mervane::test::waitForWindowExposed(window));
        for (const Row& row : rows()) {
            const QString name = QString::fromLatin1(row.name);
            // The map has an entry for every row, because the same table filled it; at() throws
            // rather than quietly adding an empty value.
            const QJsonValue value = saved.at({ QString::fromLatin1(row.section), QString::fromLatin1(row.key) });
            QVERIFY2(valueOf(loaded, row) == value, qPrintable(name + QStringLiteral(": not read back")));
            // Buttons that show nothing of their setting are done once the loaded value has been
            // compared.
            if (!row.shows)
                continue;
            QVERIFY2(showTab(window, row.tab), qPrintable(name));
            QQuickItem* control = test::findShown(window->contentItem(), QString::fromLatin1(row.control));
            QVERIFY2(control, qPrintable(name));
            // The controls are only looked at in this pass, never pressed, so neither scrolling
            // nor an enabled control is required. They get up to a second to take over the loaded
            // values.
            QVERIFY2(mervane::test::waitFor([&] { return row.shows(control, value); }, 1000),
                qPrintable(name + QStringLiteral(" after the restart: the control does not show ") + describe(value)));
        }
    }
};

// Supplies main() and runs the private slots as tests. The class is declared in a source file, so
// its moc code has to be included below it, or the Q_OBJECT parts would be undefined when linking.
QTEST_MAIN(tst_SettingsAgreement)
#include "tst_SettingsAgreement.moc"
