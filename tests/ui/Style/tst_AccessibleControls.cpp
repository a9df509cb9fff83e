// What assistive tools (a screen reader over AT-SPI) read of the real windows: every interactive
// control of the main window (its bars, its pop-ups, every overlay the main view declares and the
// annotation editor) and of every tool window (each tab, each pop-up) has a name, the text it shows,
// its tooltip or its label. Read twice: on the items (Accessible.name) and through the accessibility
// interfaces the platform bridge reads (QAccessible). Controls are found by type, so views added later
// are read without a change here. In a tool window, Tab moves through its interactive controls only,
// each showing the focus frame while it has the keyboard focus; the main window's buttons stay out of
// the keyboard focus, which belongs to the key bindings there.
// The same reading gives each control the state it shows: disabled while drawn disabled, a slider's
// or spin box's own range, a tab that can be pressed; a split button is a push button with a menu
// button inside, toggles say whether they are on, and the information window's boxes and Copy buttons
// say what they stand for.
#include "core/Config/UserSettings.h"
#include "core/Localization/TranslationViewModel.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/Theme/PopUpWalk.h"
#include "tests/ui/Theme/WindowScenes.h"
#include "ui/Effects/EffectsViewController.h"
#include "ui/FileOperations/DeleteConfirmation.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/FileOperations/SaveDialogController.h"

#include <QAccessible>
#include <QKeySequence>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The accessible roles of the controls a user acts on, as the bridge hands them to AT-SPI.
bool isInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// The controls a user acts on, by their Qt Quick types (our buttons are all AbstractButtons), or a
// control of its own kind that assistive tools can press (the split button).
bool isInteractive(QObject* item)
{
    for (const char* type : { "QQuickAbstractButton", "QQuickComboBox", "QQuickTextInput", "QQuickTextEdit",
             "QQuickSpinBox", "QQuickSlider", "QQuickRangeSlider", "QQuickDial", "QQuickTumbler" }) {
        if (item->inherits(type))
            return true;
    }
    QAccessibleInterface* iface
        = item->inherits("QQuickControl") ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("_QML"), 0, 0);
    if (name.startsWith(QLatin1String("QQuick")))
        name = name.mid(6);
    return name;
}

// "Type 'objectName'" of the item and of its named ancestors, innermost last, so a failure says
// where the control is.
QString pathOf(const QQuickItem* item)
{
    QStringList parts;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at == item || !at->objectName().isEmpty())
            parts.prepend(at->objectName().isEmpty() ? typeName(at)
                                                     : typeName(at) + QStringLiteral(" '") + at->objectName() + u'\'');
    }
    return parts.join(QStringLiteral(" > "));
}

// The name the bridge reads for the item.
QString interfaceName(QObject* item)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The item's own Accessible.name, as its markup (or the style) gives it.
QString attachedName(QObject* item)
{
    QQmlContext* context = qmlContext(item);
    return context ? QQmlProperty(item, QStringLiteral("Accessible.name"), context).read().toString() : QString();
}

// Whether assistive tools are told to leave the item out (the parts of a scroll bar, which speaks for
// itself).
bool ignored(QObject* item)
{
    QQmlContext* context = qmlContext(item);
    return context && QQmlProperty(item, QStringLiteral("Accessible.ignored"), context).read().toBool();
}

// A drop-down list's entry that shows no text at all (the blank entry of an orientation a file does not
// set): it is read as blank, which is what it shows.
bool blankListEntry(QQuickItem* item)
{
    if (!item->inherits("QQuickItemDelegate") || !item->property("text").toString().isEmpty())
        return false;
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickPopupItem")) {
            auto* owner = at->parent() ? at->parent()->property("parent").value<QQuickItem*>() : nullptr;
            return owner && owner->inherits("QQuickComboBox");
        }
    }
    return false;
}

// The style's focus frame of a control, if it has one.
QQuickItem* focusFrameOf(QQuickItem* control)
{
    for (QQuickItem* child : control->childItems()) {
        if (child->objectName() == QLatin1String("focusFrame"))
            return child;
    }
    return nullptr;
}

// A text box that only shows a value (read only), as the information window's value rows have.
bool readOnlyValueBox(const QQuickItem* item)
{
    for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
        if (QString::fromLatin1(type->className()).startsWith(QLatin1String("FuncTextBox_QML")))
            return item->property("readOnly").toBool();
    }
    return false;
}

// A key-binding box that takes the next key pressed in it as the command's new key.
bool bindsKeys(const QQuickItem* item)
{
    for (const QMetaObject* type = item->metaObject(); type; type = type->superClass()) {
        if (QString::fromLatin1(type->className()).startsWith(QLatin1String("KeybindTextBox_QML")))
            return !item->property("locked").toBool();
    }
    return false;
}

// The buttons a user sees and can press: visible, enabled, not rows of lists or menus, not parts of
// another control (a scroll bar's, a spin box's).
QList<QQuickItem*> shownButtons(QQuickItem* root)
{
    QList<QQuickItem*> found;
    if (!root->isVisible() || !root->isEnabled())
        return found;
    if (root->inherits("QQuickAbstractButton") && !root->inherits("QQuickItemDelegate")
        && !root->inherits("QQuickMenuItem") && !ignored(root) && root->width() > 0 && root->height() > 0)
        found << root;
    for (QQuickItem* child : root->childItems())
        found << shownButtons(child);
    return found;
}

// The items below `root` whose QML type is `type` (the style's and the views' own types).
QList<QQuickItem*> itemsOfType(QQuickItem* root, const char* type)
{
    QList<QQuickItem*> found;
    for (const QMetaObject* meta = root->metaObject(); meta; meta = meta->superClass()) {
        if (QString::fromLatin1(meta->className()).startsWith(QLatin1String(type) + QLatin1String("_QML"))) {
            found << root;
            break;
        }
    }
    for (QQuickItem* child : root->childItems())
        found << itemsOfType(child, type);
    return found;
}

QAccessibleInterface* readOf(QObject* item)
{
    return QAccessible::queryAccessibleInterface(item);
}

// The interfaces of the children the bridge reads under `iface`.
QList<QAccessibleInterface*> childrenOf(QAccessibleInterface* iface)
{
    QList<QAccessibleInterface*> children;
    for (int i = 0; i < iface->childCount(); ++i)
        children << iface->child(i);
    return children;
}

bool press(QObject* item)
{
    QAccessibleInterface* iface = readOf(item);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// What Qt does to a plain button when assistive tools start: it tells them the button is no toggle
// and not checked (written from C++, as Qt writes it, so that the markup's bindings stay).
bool forgetToggleState(QQuickItem* button)
{
    for (QObject* child : button->children()) {
        if (child->inherits("QQuickAccessibleAttached")) {
            child->setProperty("checkable", false);
            child->setProperty("checked", !child->property("checked").toBool());
            return true;
        }
    }
    return false;
}

// What a split button reads as, with its menu button, and that the menu opens from either side:
// pressed by assistive tools, and from the keyboard (each of Alt+Down, Alt+Up and F4).
void checkSplitButton(QQuickWindow* window, QQuickItem* button, const QString& menuName, bool primaryEnabled)
{
    const QString where = pathOf(button);
    QAccessibleInterface* iface = readOf(button);
    QVERIFY2(iface, qPrintable(where));
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->state().disabled, !primaryEnabled);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QList<QAccessibleInterface*> menus;
    for (QAccessibleInterface* child : childrenOf(iface)) {
        if (child->role() == QAccessible::ButtonMenu)
            menus << child;
    }
    QVERIFY2(menus.size() == 1, qPrintable(where + QStringLiteral(": no single menu button inside")));
    QCOMPARE(menus.first()->text(QAccessible::Name), menuName);
    QVERIFY(!menus.first()->state().disabled);
    auto* menu = button->property("menu").value<QObject*>();
    QVERIFY(menu);
    QVERIFY(menus.first()->actionInterface());
    menus.first()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(where + QStringLiteral(": pressed, no menu")));
    QMetaObject::invokeMethod(menu, "close");
    QTRY_VERIFY(!menu->property("visible").toBool());
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[]
        = { { Qt::Key_Down, Qt::AltModifier }, { Qt::Key_Up, Qt::AltModifier }, { Qt::Key_F4, Qt::NoModifier } };
    for (const auto& [key, modifiers] : keys) {
        button->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(button->hasActiveFocus());
        QTest::keyClick(window, key, modifiers);
        QTRY_VERIFY2(menu->property("opened").toBool(),
            qPrintable(where + QStringLiteral(": no menu from key ") + QKeySequence(key | modifiers).toString()));
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
}

class NameCheck
{
public:
    // Reads every interactive control under `root` (nullptr: the window's content).
    void items(const QString& where, QQuickWindow* window, QQuickItem* root = nullptr)
    {
        // As a screen reader's bridge does when it starts: the controls made since hand their roles to
        // the accessibility layer (the offscreen platform has no bridge that would stay active).
        QAccessible::setActive(true);
        walk(where, root ? root : window->contentItem());
        interfaces(where, QAccessible::queryAccessibleInterface(window));
    }

    void report() const
    {
        QVERIFY2(m_checked > 0, "no control was read");
        for (const QString& control : m_order)
            qWarning().noquote() << "not read as shown:" << m_failures.value(control) << control;
        QVERIFY2(m_failures.isEmpty(),
            qPrintable(QString::number(m_failures.size())
                + QStringLiteral(" controls have no accessible name or read otherwise than they show")));
    }

private:
    void walk(const QString& where, QQuickItem* item)
    {
        if (isInteractive(item) && !ignored(item) && !blankListEntry(item)) {
            ++m_checked;
            // The bridge first: reading the attached name makes the item accessible.
            const bool bridged = !interfaceName(item).trimmed().isEmpty();
            const bool named = !attachedName(item).trimmed().isEmpty();
            if (!bridged || !named)
                fail(where,
                    pathOf(item)
                        + (named ? QStringLiteral(" (its name does not reach the accessibility layer)") : QString()));
        }
        // Scroll bars take part too (their attached properties make them accessible, as the bridge
        // does): the tree's walk reads what they say of their content.
        if (item->inherits("QQuickScrollBar"))
            (void)attachedName(item);
        for (QQuickItem* child : item->childItems())
            walk(where, child);
    }

    // The tree the bridge hands to AT-SPI, from the window down.
    void interfaces(const QString& where, QAccessibleInterface* iface, int depth = 0)
    {
        if (!iface || depth > 80)
            return;
        auto* item = qobject_cast<QQuickItem*>(iface->object());
        if (isInteractiveRole(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
            fail(where + QStringLiteral(" (accessibility tree)"), item ? pathOf(item) : QStringLiteral("?"));
        if (isInteractiveRole(iface->role()) && item) {
            for (const QString& fault : stateFaults(iface, item))
                fail(where + QStringLiteral(" (accessibility tree)"), pathOf(item) + QStringLiteral(": ") + fault);
        }
        if (iface->role() == QAccessible::ScrollBar && item) {
            if (const QString fault = scrollFault(iface, item); !fault.isEmpty())
                fail(where + QStringLiteral(" (accessibility tree)"), pathOf(item) + QStringLiteral(": ") + fault);
        }
        for (int i = 0; i < iface->childCount(); ++i)
            interfaces(where, iface->child(i), depth + 1);
    }

    // What the bridge reads of a control against what it shows: its enabled state (a split button
    // whose primary half is off reads as disabled), the range and value of a control with a value,
    // and a press for a tab.
    static QStringList stateFaults(QAccessibleInterface* iface, QQuickItem* item)
    {
        QStringList faults;
        const QVariant primary = item->property("primaryEnabled");
        const bool shownEnabled = item->isEnabled() && (!primary.isValid() || primary.toBool());
        if (iface->state().disabled == shownEnabled)
            faults << (shownEnabled ? QStringLiteral("reads as disabled while enabled")
                                    : QStringLiteral("reads as enabled while disabled"));
        const QVariant from = item->property("from");
        const QVariant to = item->property("to");
        if (from.isValid() && to.isValid()) {
            QAccessibleValueInterface* value = iface->valueInterface();
            const double low = std::min(from.toDouble(), to.toDouble());
            const double high = std::max(from.toDouble(), to.toDouble());
            if (!value)
                faults << QStringLiteral("has no value to read");
            else if (value->minimumValue().toDouble() != low || value->maximumValue().toDouble() != high
                || value->currentValue().toDouble() != item->property("value").toDouble())
                faults << QStringLiteral("reads %1 of [%2..%3] where it shows %4 of [%5..%6]")
                              .arg(value->currentValue().toString(), value->minimumValue().toString(),
                                  value->maximumValue().toString(), item->property("value").toString())
                              .arg(low)
                              .arg(high);
        }
        QAccessibleActionInterface* actions = iface->actionInterface();
        if (iface->role() == QAccessible::PageTab
            && (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())))
            faults << QStringLiteral("is a tab that cannot be pressed");
        return faults;
    }

    // A scroll bar reads how far its content is scrolled, in percent of the way it can go, while the
    // content is larger than its view (and 0 of [0..0] while it fits).
    static QString scrollFault(QAccessibleInterface* iface, QQuickItem* bar)
    {
        QAccessibleValueInterface* value = iface->valueInterface();
        if (!value)
            return QStringLiteral("has no value to read");
        const double room = 1 - bar->property("size").toDouble();
        const double shown = room > 0 ? bar->property("position").toDouble() / room * 100 : 0;
        const double high = room > 0 ? 100 : 0;
        if (value->minimumValue().toDouble() != 0 || value->maximumValue().toDouble() != high
            || std::abs(value->currentValue().toDouble() - shown) > 0.01)
            return QStringLiteral("reads %1 of [%2..%3] where it is scrolled %4 of [0..%5]")
                .arg(value->currentValue().toString(), value->minimumValue().toString(),
                    value->maximumValue().toString())
                .arg(shown)
                .arg(high);
        return {};
    }

    // Each control once, with the first place it was read in.
    void fail(const QString& where, const QString& control)
    {
        if (m_failures.contains(control))
            return;
        m_failures.insert(control, where + QStringLiteral(":"));
        m_order << control;
    }

    QHash<QString, QString> m_failures;
    QStringList m_order;
    int m_checked = 0;
};

} // namespace

class tst_AccessibleControls : public QObject
{
    Q_OBJECT

    using MainScene = test::MainWindowScene;
    using ToolScene = test::ToolWindowScene;

    static QQuickItem* itemNamed(QQuickItem* root, const QString& name)
    {
        return test::WindowSceneBase::itemNamed(root, name);
    }

    // Each overlay the main view declares, made in turn and read with its pop-ups.
    static void readOverlays(MainScene& scene, NameCheck& check)
    {
        const QStringList unloaded = scene.eachOverlay({}, [&](const QString& name, QQuickItem* overlay) {
            const QString where = QStringLiteral("main window overlay ") + name;
            check.items(where, scene.window.get(), overlay);
            test::PopUpWalk(scene.window.get(), overlay).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                check.items(where + u' ' + popUp, scene.window.get(), root);
            });
        });
        QVERIFY2(unloaded.isEmpty(), qPrintable(unloaded.join(u' ')));
    }

    // The annotation editor over the picture, each of its tools' groups with their pop-ups.
    static void readAnnotationEditor(MainScene& scene, NameCheck& check)
    {
        scene.eachAnnotationTool({}, [&](const QString& tool, QQuickItem* view) {
            const QString where = QStringLiteral("annotation editor ") + tool;
            check.items(where, scene.window.get(), view);
            test::PopUpWalk(scene.window.get(), view).eachPopUp([&](const QString& popUp, QQuickItem* root) {
                check.items(where + u' ' + popUp, scene.window.get(), root);
            });
        });
    }

private Q_SLOTS:
    void everyControlOfTheMainWindowHasANameAndItsState()
    {
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        NameCheck check;
        ui::MainWindowViewModel* main = scene.vm.MainWindow();
        main->setCurrentView(ui::MainWindowViewModel::ViewKind::StartUpMenu);
        QTest::qWait(100);
        check.items(QStringLiteral("main window start screen"), scene.window.get());
        main->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        QTest::qWait(100);
        check.items(QStringLiteral("main window"), scene.window.get());
        main->TopTitlebarViewModel()->setIsMainMenuVisible(true);
        // The save dialog and the delete question take their texts when the program asks them
        // something; opened alone below, they show what a request left.
        const QString picture = scene.picturePath();
        ui::SaveDialogController* save = ui::SaveDialogController::hostFor(scene.window.get());
        QVERIFY(save);
        save->open(picture, QString(), {});
        save->cancel();
        ui::OpenDialogController* picker = ui::OpenDialogController::hostFor(scene.window.get());
        QVERIFY(picker);
        picker->open(ui::OpenDialogController::OneFile, QStringLiteral("Open"), { QStringLiteral("*.jpg") },
            QFileInfo(picture).absolutePath());
        picker->cancel();
        ui::DeleteConfirmation::instance().ask(&scene.vm, picture, true);
        ui::DeleteConfirmation::instance().cancel();
        QTest::qWait(100);
        QVERIFY(scene.makeMenuCards());
        check.items(QStringLiteral("main window with its menu bar"), scene.window.get());
        test::PopUpWalk(scene.window.get()).eachPopUp([&](const QString& popUp, QQuickItem* root) {
            check.items(QStringLiteral("main window ") + popUp, scene.window.get(), root);
        });
        readAnnotationEditor(scene, check);
        readOverlays(scene, check);
        check.report();
    }

    void everyControlOfEveryToolWindowHasANameAndItsState()
    {
        ToolScene scene;
        const QStringList kinds = scene.launcher.kindNames();
        QVERIFY(kinds.contains(QStringLiteral("Settings")));
        NameCheck check;
        for (const QString& kind : kinds) {
            QQuickWindow* window = scene.open(kind);
            QVERIFY2(window, qPrintable(kind + QStringLiteral(" did not open")));
            test::PopUpWalk walk(window);
            walk.eachPage([&](const QString& page) {
                check.items(kind + page, window);
                walk.eachPopUp([&](const QString& popUp, QQuickItem* root) {
                    check.items(kind + page + u' ' + popUp, window, root);
                });
            });
        }
        check.report();
    }

    // A split button is a push button, disabled while its primary half is, with its chevron half a
    // menu button inside it that assistive tools and the keyboard open; the roles stay when assistive
    // tools start again.
    void splitButtonsArePushButtonsWithAMenuButton()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* effects = scene.open(QStringLiteral("Effects"));
        QVERIFY(effects);
        effects->requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(effects));
        QQuickItem* save = itemNamed(effects->contentItem(), QStringLiteral("SaveButton"));
        QVERIFY(save);
        const QString saveAs = scene.vm.Translation()->SaveAs();
        // Nothing adjusted: Save does nothing, Save as still writes a copy.
        checkSplitButton(effects, save, saveAs, false);
        auto* controller = qobject_cast<ui::EffectsViewController*>(
            itemNamed(effects->contentItem(), QStringLiteral("EffectsView"))->property("controller").value<QObject*>());
        QVERIFY(controller);
        controller->setValue(int(core::EffectControl::Contrast), 20);
        QTRY_VERIFY(controller->IsAdjusted());
        QVERIFY(!readOf(save)->state().disabled);
        QAccessible::setActive(false);
        QAccessible::setActive(true);
        checkSplitButton(effects, save, saveAs, true);
        controller->removeEffects();
        QTRY_VERIFY(readOf(save)->state().disabled);

        QQuickWindow* convert = scene.open(QStringLiteral("Convert"));
        QVERIFY(convert);
        convert->requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(convert));
        QQuickItem* convertSave = itemNamed(convert->contentItem(), QStringLiteral("SaveButton"));
        QVERIFY(convertSave);
        checkSplitButton(convert, convertSave, saveAs, true);

        MainScene main;
        QVERIFY2(main.window, qPrintable(main.errors));
        main.vm.MainWindow()->setIsImageMenuVisible(true);
        QQuickItem* slideshow = nullptr;
        QTRY_VERIFY((slideshow = itemNamed(main.window->contentItem(), QStringLiteral("SlideShowButton"))));
        QTRY_VERIFY(slideshow->isVisible());
        QAccessibleInterface* iface = readOf(slideshow);
        QCOMPARE(iface->role(), QAccessible::Button);
        const QList<QAccessibleInterface*> children = childrenOf(iface);
        QVERIFY(std::any_of(children.cbegin(), children.cend(), [&](QAccessibleInterface* child) {
            return child->role() == QAccessible::ButtonMenu
                && child->text(QAccessible::Name) == main.vm.Translation()->AdjustTimingForSlideshow();
        }));
    }

    // The information window's date and time boxes are named by their row and part, in the
    // interface language, and carry no description: their hints (the present date and time) are no
    // description of them, shown or not; its Copy buttons say which value they copy.
    void theInformationWindowsBoxesAndCopyButtonsSayWhatTheyAre()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* window = scene.open(QStringLiteral("ImageInfo"));
        QVERIFY(window);
        const QStringList parts { QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("day"),
            QStringLiteral("hour"), QStringLiteral("minute") };
        const QList<QQuickItem*> inputs = itemsOfType(window->contentItem(), "DateTimeInput");
        QVERIFY(inputs.size() >= 4);
        QSet<QString> names;
        int boxes = 0;
        for (QQuickItem* input : inputs) {
            const QString row = input->property("name").toString();
            QVERIFY2(!row.isEmpty(), qPrintable(pathOf(input)));
            for (const QString& part : parts) {
                QQuickItem* box = itemNamed(input, part + QStringLiteral("Box"));
                QVERIFY(box);
                QCOMPARE(readOf(box)->text(QAccessible::Name), row + QStringLiteral(", ") + part);
                QVERIFY2(!box->property("placeholderText").toString().isEmpty(), qPrintable(pathOf(box)));
                QCOMPARE(readOf(box)->text(QAccessible::Description), QString());
                names << readOf(box)->text(QAccessible::Name);
                ++boxes;
            }
        }
        QCOMPARE(names.size(), boxes);
        // While a box is typed in its hints show; assistive tools that start again read no more.
        window->requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(window));
        QQuickItem* hour = itemNamed(inputs.first(), QStringLiteral("hourBox"));
        hour->forceActiveFocus(Qt::TabFocusReason);
        QAccessible::setActive(false);
        QAccessible::setActive(true);
        QTRY_VERIFY(hour->property("placeholderTextColor").value<QColor>().alpha() > 0);
        QCOMPARE(readOf(hour)->text(QAccessible::Description), QString());
        QVERIFY(names.contains(scene.vm.Translation()->DateTaken() + QStringLiteral(", day")));
        // A Chinese interface names them in Chinese.
        core::UserSettings::instance().setUserLanguage(QStringLiteral("zh-CN"));
        QQuickItem* day = itemNamed(inputs.first(), QStringLiteral("dayBox"));
        QTRY_COMPARE(
            readOf(day)->text(QAccessible::Name), inputs.first()->property("name").toString() + QStringLiteral("，日"));
        core::UserSettings::instance().setUserLanguage(QStringLiteral("en"));
        QTRY_VERIFY(readOf(day)->text(QAccessible::Name).endsWith(QStringLiteral(", day")));

        const QList<QQuickItem*> copies = itemsOfType(window->contentItem(), "CopyButton");
        QVERIFY(copies.size() >= 20);
        QSet<QString> copied;
        for (QQuickItem* copy : copies) {
            QAccessibleInterface* iface = readOf(copy);
            QCOMPARE(iface->text(QAccessible::Name), scene.vm.Translation()->Copy());
            const QString what = iface->text(QAccessible::Description);
            QVERIFY2(!what.isEmpty(), qPrintable(pathOf(copy)));
            copied << what;
        }
        // Each says another value.
        QCOMPARE(copied.size(), copies.size());
    }

    // Sliders read their own range and value: a settings slider, an effect's, the resize quality.
    void slidersReadTheirOwnRange()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        struct Case
        {
            const char* window;
            const char* slider;
            double low;
            double high;
        };
        for (const Case& c : { Case { "Settings", "MarginSlider", 0, 100 }, Case { "Effects", "HueSlider", -180, 180 },
                 Case { "SingleImageResize", "QualitySlider", 1, 100 } }) {
            QQuickWindow* window = scene.open(QString::fromLatin1(c.window));
            QVERIFY(window);
            QQuickItem* slider = itemNamed(window->contentItem(), QString::fromLatin1(c.slider));
            QVERIFY2(slider, c.slider);
            QAccessibleValueInterface* value = readOf(slider)->valueInterface();
            QVERIFY2(value, c.slider);
            QCOMPARE(value->minimumValue().toDouble(), c.low);
            QCOMPARE(value->maximumValue().toDouble(), c.high);
            QCOMPARE(value->currentValue().toDouble(), slider->property("value").toDouble());
            QCOMPARE(readOf(slider)->state().disabled, !slider->isEnabled());
        }
    }

    // Tabs are pressed as a click chooses them: the settings window's strip and the effects tabs.
    void tabsCanBePressed()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* settings = scene.open(QStringLiteral("Settings"));
        QVERIFY(settings);
        QQuickItem* tab = itemNamed(settings->contentItem(), QStringLiteral("tab2"));
        QVERIFY(tab);
        QVERIFY(!tab->property("checked").toBool());
        QVERIFY(press(tab));
        QTRY_VERIFY(tab->property("checked").toBool());
        QVERIFY(!itemNamed(settings->contentItem(), QStringLiteral("tab0"))->property("checked").toBool());

        QQuickWindow* effects = scene.open(QStringLiteral("Effects"));
        QVERIFY(effects);
        QQuickItem* tabs = itemNamed(effects->contentItem(), QStringLiteral("EffectsTabs"));
        QVERIFY(tabs);
        const QList<QQuickItem*> buttons = itemsOfType(tabs, "TabButton");
        QVERIFY(buttons.size() == 4);
        QCOMPARE(tabs->property("currentIndex").toInt(), 0);
        QVERIFY(press(buttons.at(2)));
        QTRY_COMPARE(tabs->property("currentIndex").toInt(), 2);
        QVERIFY(buttons.at(2)->property("checked").toBool());
        // Pressing the chosen tab keeps it.
        QVERIFY(press(buttons.at(2)));
        QCOMPARE(tabs->property("currentIndex").toInt(), 2);
    }

    // Toggles are check boxes for assistive tools (Qt 6.4's AT-SPI bridge has no toggle-button role
    // and reads no checkable state): a settings switch and the resize window's aspect-ratio chain
    // (checked while it links), pressed or toggled as a click does it; checked means what their name
    // says. The interface page's buttons are no toggles: each is named by what a press does ("Hide
    // bottom toolbar" while the bar shows), with no checked state, also when assistive tools start
    // again.
    void togglesReadTheirState()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* settings = scene.open(QStringLiteral("Settings"));
        QVERIFY(settings);
        core::UserSettings& user = core::UserSettings::instance();
        struct Case
        {
            const char* button;
            bool (core::UserSettings::*get)() const;
            const QString& (core::TranslationViewModel::*text)() const;
        };
        core::TranslationViewModel* texts = scene.vm.Translation();
        QQuickItem* interfaceButton = itemNamed(settings->contentItem(), QStringLiteral("InterfaceButton"));
        QVERIFY(interfaceButton);
        QCOMPARE(readOf(interfaceButton)->text(QAccessible::Name), texts->IsShowingUI());
        QCOMPARE(readOf(interfaceButton)->role(), QAccessible::Button);
        QVERIFY(!readOf(interfaceButton)->state().checkable && !readOf(interfaceButton)->state().checked);
        for (const Case& c : { Case { "BottomToolbarButton", &core::UserSettings::ShowBottomNavBar,
                                   &core::TranslationViewModel::IsShowingBottomToolbar },
                 Case { "FadingButtonsButton", &core::UserSettings::ShowAltInterfaceButtons,
                     &core::TranslationViewModel::IsShowingFadingUIButtons },
                 Case { "HoverBarButton", &core::UserSettings::ShowHoverNavigationBar,
                     &core::TranslationViewModel::IsShowingHoverNavigationBar } }) {
            QQuickItem* button = itemNamed(settings->contentItem(), QString::fromLatin1(c.button));
            QVERIFY2(button, c.button);
            QAccessibleInterface* iface = readOf(button);
            const bool before = (user.*c.get)();
            const QString named = iface->text(QAccessible::Name);
            QCOMPARE(named, (texts->*c.text)());
            QVERIFY2(!named.isEmpty(), c.button);
            QCOMPARE(iface->role(), QAccessible::Button);
            QVERIFY2(!iface->state().checkable, c.button);
            QVERIFY2(!iface->state().checked, c.button);
            // Pressed, it switches its part, and its name says what a press does now.
            QVERIFY(press(button));
            QTRY_COMPARE((user.*c.get)(), !before);
            QTRY_VERIFY2(iface->text(QAccessible::Name) != named, c.button);
            QCOMPARE(iface->text(QAccessible::Name), (texts->*c.text)());
            QVERIFY(!iface->state().checked);
            QAccessible::setActive(false);
            QAccessible::setActive(true);
            QVERIFY2(!readOf(button)->state().checkable, c.button);
            QVERIFY(press(button));
            QTRY_COMPARE((user.*c.get)(), before);
            QTRY_COMPARE(readOf(button)->text(QAccessible::Name), named);
        }

        // A switch toggled by assistive tools writes its setting, as a click does.
        QQuickItem* escape = itemNamed(settings->contentItem(), QStringLiteral("EscapeConfirmationSwitch"));
        QVERIFY(escape);
        QCOMPARE(readOf(escape)->role(), QAccessible::CheckBox);
        const bool confirming = user.ShowConfirmationOnEsc();
        QAccessibleActionInterface* actions = readOf(escape)->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(user.ShowConfirmationOnEsc(), !confirming);
        QCOMPARE(bool(readOf(escape)->state().checked), !confirming);
        QVERIFY(press(escape));
        QTRY_COMPARE(user.ShowConfirmationOnEsc(), confirming);

        QQuickWindow* resize = scene.open(QStringLiteral("SingleImageResize"));
        QVERIFY(resize);
        QQuickItem* chain = itemNamed(resize->contentItem(), QStringLiteral("LinkChainButton"));
        QVERIFY(chain);
        QAccessibleInterface* iface = readOf(chain);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(iface->state().checked);
        QVERIFY(forgetToggleState(chain));
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(iface->state().checked);
        QVERIFY(press(chain));
        QTRY_VERIFY(!iface->state().checked);
        QVERIFY(press(chain));
        QTRY_VERIFY(iface->state().checked);
    }

    // The title bar's menu is one menu bar, named as the menu button, whose eight titles are its
    // menus; the window holds no other menu bar.
    void theTitleBarsMenuIsOneMenuBar()
    {
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        QAccessible::setActive(true);
        scene.vm.MainWindow()->TopTitlebarViewModel()->setIsMainMenuVisible(true);
        QList<QQuickItem*> bars;
        QTRY_VERIFY(!(bars = itemsOfType(scene.window->contentItem(), "MainMenuBar")).isEmpty());
        QCOMPARE(bars.size(), 1);
        QAccessibleInterface* bar = readOf(bars.first());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QCOMPARE(bar->text(QAccessible::Name), scene.vm.Translation()->Menu());
        QStringList titles;
        QTRY_COMPARE(childrenOf(bar).size(), 8);
        for (QAccessibleInterface* title : childrenOf(bar)) {
            QCOMPARE(title->role(), QAccessible::MenuItem);
            titles << title->text(QAccessible::Name);
        }
        QCOMPARE(titles.first(), scene.vm.Translation()->File());
        QVERIFY2(!titles.contains(QString()), qPrintable(titles.join(u',')));
        // Read again when assistive tools start anew.
        QAccessible::setActive(false);
        QAccessible::setActive(true);
        QCOMPARE(readOf(bars.first())->role(), QAccessible::MenuBar);
        for (QAccessibleInterface* title : childrenOf(readOf(bars.first())))
            QCOMPARE(title->role(), QAccessible::MenuItem);
        int menuBars = 0;
        std::function<void(QAccessibleInterface*, int)> count = [&](QAccessibleInterface* iface, int depth) {
            if (!iface || depth > 80)
                return;
            if (iface->role() == QAccessible::MenuBar)
                ++menuBars;
            for (QAccessibleInterface* child : childrenOf(iface))
                count(child, depth + 1);
        };
        count(QAccessible::queryAccessibleInterface(scene.window.get()), 0);
        QCOMPARE(menuBars, 1);
    }

    // Controls of one kind in a row say which row they serve: the batch list's Remove buttons name
    // their file, a key-binding row's boxes are its command's first and second key (in Chinese too).
    void rowControlsSayWhichRowTheyServe()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* batchWindow = scene.open(QStringLiteral("BatchResize"));
        QVERIFY(batchWindow);
        auto* batch = qobject_cast<core::BatchResizeViewModel*>(scene.vm.BatchResizeViewModel());
        QVERIFY(batch);
        const QStringList files { scene.folder.filePath(QStringLiteral("first.jpg")),
            scene.folder.filePath(QStringLiteral("second.png")), scene.folder.filePath(QStringLiteral("third.webp")) };
        batch->fill(files, scene.folder.filePath(QStringLiteral("out")), 300, 200);
        QQuickItem* list = itemNamed(batchWindow->contentItem(), QStringLiteral("FileList"));
        QVERIFY(list);
        QStringList removeNames;
        QTRY_VERIFY([&] {
            removeNames.clear();
            for (QQuickItem* button : shownButtons(list))
                removeNames << readOf(button)->text(QAccessible::Name);
            return removeNames.size() == files.size();
        }());
        for (const QString& file : files)
            QVERIFY2(removeNames.contains(scene.vm.Translation()->Remove() + u' ' + QFileInfo(file).fileName()),
                qPrintable(removeNames.join(u',')));

        QQuickWindow* keys = scene.open(QStringLiteral("Keybindings"));
        QVERIFY(keys);
        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QTRY_VERIFY((first = itemNamed(keys->contentItem(), QStringLiteral("KeyBox_Next")))
            && (second = itemNamed(keys->contentItem(), QStringLiteral("AltKeyBox_Next"))));
        const QString command = scene.vm.Translation()->NextImage();
        QCOMPARE(readOf(first)->text(QAccessible::Name), command + QStringLiteral(", first key"));
        QCOMPARE(readOf(second)->text(QAccessible::Name), command + QStringLiteral(", second key"));
        core::UserSettings::instance().setUserLanguage(QStringLiteral("zh-CN"));
        QTRY_COMPARE(readOf(first)->text(QAccessible::Name), command + QStringLiteral("，第一个快捷键"));
        QCOMPARE(readOf(second)->text(QAccessible::Name), command + QStringLiteral("，第二个快捷键"));
        core::UserSettings::instance().setUserLanguage(QStringLiteral("en"));
        QTRY_COMPARE(readOf(first)->text(QAccessible::Name), command + QStringLiteral(", first key"));
    }

    // The editors' close buttons say what they do, not their sign: "Close editor" (in Chinese
    // "关闭编辑器") and the stitcher's "Close".
    void theEditorsCloseButtonsSayWhatTheyDo()
    {
        for (const auto& [language, expected] :
            { std::pair { "en", "Close editor" }, std::pair { "zh-CN", "关闭编辑器" } }) {
            MainScene scene;
            QVERIFY2(scene.window, qPrintable(scene.errors));
            QAccessible::setActive(true);
            core::UserSettings::instance().setUserLanguage(QString::fromLatin1(language));
            bool read = false;
            scene.eachAnnotationTool({ int(core::AnnotationTool::Text) }, [&](const QString&, QQuickItem* view) {
                QQuickItem* close = itemNamed(view, QStringLiteral("CloseButton"));
                QVERIFY(close);
                QCOMPARE(close->property("text").toString(), QStringLiteral("×"));
                QCOMPARE(readOf(close)->text(QAccessible::Name), QString::fromUtf8(expected));
                read = true;
            });
            core::UserSettings::instance().setUserLanguage(QStringLiteral("en"));
            QVERIFY(read);
        }
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        QAccessible::setActive(true);
        scene.vm.MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        scene.vm.MainWindow()->setIsImageStitchOpen(true);
        QQuickItem* stitch = nullptr;
        QTRY_VERIFY((stitch = itemNamed(scene.window->contentItem(), QStringLiteral("ImageStitchDialog"))));
        QQuickItem* close = itemNamed(stitch, QStringLiteral("CloseButton"));
        QVERIFY(close);
        QCOMPARE(readOf(close)->text(QAccessible::Name), QStringLiteral("Close"));
    }

    // The bottom bar's menu cards are dialogs named as their buttons.
    void theMenuCardsAreNamedAsTheirButtons()
    {
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        QAccessible::setActive(true);
        QVERIFY(scene.makeMenuCards());
        const std::pair<const char*, const char*> cards[]
            = { { "FileMenu", "FileMenuButton" }, { "ImageMenu", "ImageMenuButton" },
                  { "ToolsMenu", "ToolsMenuButton" }, { "SettingsMenu", "SettingsMenuButton" } };
        QStringList names;
        for (const auto& [cardName, buttonName] : cards) {
            QObject* card = MainScene::objectNamed(scene.window->contentItem(), QLatin1String(cardName));
            QVERIFY2(card, cardName);
            auto* content = card->property("contentItem").value<QQuickItem*>();
            QVERIFY2(content && content->parentItem(), cardName);
            QAccessibleInterface* iface = readOf(content->parentItem());
            QVERIFY2(iface, cardName);
            QCOMPARE(iface->role(), QAccessible::Dialog);
            QQuickItem* button = itemNamed(scene.window->contentItem(), QLatin1String(buttonName));
            QVERIFY2(button, buttonName);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), cardName);
            QCOMPARE(iface->text(QAccessible::Name), readOf(button)->text(QAccessible::Name));
            names << iface->text(QAccessible::Name);
        }
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 4);
    }

    // A toggle whose text tells its state ("Looping off") is read by what it switches ("Looping"), so
    // that its tick says the state: the settings card's switch, checked while looping is on.
    void togglesThatShowTheirStateAreReadByWhatTheySwitch()
    {
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        QAccessible::setActive(true);
        ui::MainWindowViewModel* main = scene.vm.MainWindow();
        for (const bool on : { false, true }) {
            scene.vm.GlobalSettings()->setProperty("IsLooping", on);
            main->setIsSettingsMenuVisible(true);
            QQuickItem* looping = nullptr;
            QTRY_VERIFY((looping = itemNamed(scene.window->contentItem(), QStringLiteral("IsLooping")))
                && looping->isVisible() && !looping->property("text").toString().isEmpty());
            QAccessibleInterface* iface = readOf(looping);
            QCOMPARE(iface->role(), QAccessible::CheckBox);
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Looping"));
            QVERIFY(looping->property("text").toString() != QStringLiteral("Looping"));
            QTRY_COMPARE(bool(iface->state().checked), on);
            main->setIsSettingsMenuVisible(false);
            QTRY_VERIFY(!looping->isVisible());
        }
        scene.vm.GlobalSettings()->setProperty("IsLooping", false);
    }

    // A scroll bar reads how far its content is scrolled, in percent of the way it can go, and moves
    // it when set: the key-bindings window's page.
    void scrollBarsReadHowFarTheyAreScrolled()
    {
        ToolScene scene;
        QAccessible::setActive(true);
        QQuickWindow* keys = scene.open(QStringLiteral("Keybindings"));
        QVERIFY(keys);
        QQuickItem* bar = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem* candidate : itemsOfType(keys->contentItem(), "ScrollBar")) {
                if (candidate->property("vertical").toBool() && candidate->property("size").toDouble() < 0.9)
                    bar = candidate;
            }
            return bar != nullptr;
        }());
        (void)attachedName(bar);
        QAccessibleInterface* iface = readOf(bar);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 100.0);
        QCOMPARE(value->currentValue().toDouble(), 0.0);
        const double room = 1 - bar->property("size").toDouble();
        bar->setProperty("position", room / 4);
        QTRY_COMPARE(qRound(value->currentValue().toDouble()), 25);
        value->setCurrentValue(100.0);
        QTRY_COMPARE(bar->property("position").toDouble(), room);
        QVERIFY(value->minimumStepSize().toDouble() > 0);
    }

    // Tab from the frame through each tool window: the frame's buttons first, then the view's
    // controls, every stop an interactive control with a name and every button among them (each
    // visible, enabled button of the window) framed while it has the focus; Tab comes round again.
    void tabMovesThroughEveryToolWindow()
    {
        ToolScene scene;
        QStringList failures;
        for (const QString& kind : scene.launcher.kindNames()) {
            QQuickWindow* window = scene.open(kind);
            QVERIFY2(window, qPrintable(kind + QStringLiteral(" did not open")));
            window->requestActivate();
            QVERIFY(mervane::test::waitForWindowActive(window));
            QList<QQuickItem*> stops;
            bool round = false;
            // A key-binding box binds the next key pressed in it, Tab too: the walk ends there.
            bool captured = false;
            for (int i = 0; i < 1000 && !round && !captured; ++i) {
                QTest::keyClick(window, Qt::Key_Tab);
                QQuickItem* focused = window->activeFocusItem();
                QVERIFY2(focused, qPrintable(kind + QStringLiteral(": Tab left no item with the focus")));
                round = !stops.isEmpty() && focused == stops.first();
                if (round)
                    break;
                stops << focused;
                const QString where = kind + QStringLiteral(": ") + pathOf(focused);
                if (!isInteractive(focused) || readOnlyValueBox(focused))
                    failures << where + QStringLiteral(" takes the focus but is no control to act on");
                if (interfaceName(focused).trimmed().isEmpty())
                    failures << where + QStringLiteral(" has the focus but no name");
                QQuickItem* frame = focusFrameOf(focused);
                if (focused->inherits("QQuickAbstractButton") && !frame)
                    failures << where + QStringLiteral(" has no focus frame");
                else if (frame && !frame->isVisible())
                    failures << where + QStringLiteral(" shows no focus frame while it has the focus from Tab");
                captured = bindsKeys(focused);
            }
            QVERIFY2(round || captured, qPrintable(kind + QStringLiteral(": Tab did not come round")));
            // The frame's own buttons lead.
            QVERIFY2(stops.first()->objectName() == QLatin1String("minimizeButton")
                    || itemNamed(window->contentItem(), QStringLiteral("titleBar"))->isAncestorOf(stops.first()),
                qPrintable(kind + QStringLiteral(" starts at ") + pathOf(stops.first())));
            for (const char* name : { "minimizeButton", "closeButton" })
                QVERIFY2(std::any_of(stops.cbegin(), stops.cend(),
                             [name](const QQuickItem* stop) { return stop->objectName() == QLatin1String(name); }),
                    qPrintable(kind + QStringLiteral(": Tab does not reach ") + QLatin1String(name)));
            // Every button on show is reached (before the key-binding boxes, where the walk ends), or
            // the control it is part of (a split button's chevron half opens from the split button).
            for (QQuickItem* button : shownButtons(window->contentItem())) {
                const bool reached = std::any_of(stops.cbegin(), stops.cend(),
                    [button](const QQuickItem* stop) { return stop == button || stop->isAncestorOf(button); });
                if (!captured && !reached)
                    failures << kind + QStringLiteral(": Tab does not reach ") + pathOf(button);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // In the main window the keys are the user's key bindings: its buttons stay out of the keyboard
    // focus, so that Tab never leaves Space or Enter pressing one of them as well.
    void theMainWindowsButtonsTakeNoFocus()
    {
        MainScene scene;
        QVERIFY2(scene.window, qPrintable(scene.errors));
        QTest::qWait(100);
        const QList<QQuickItem*> buttons = shownButtons(scene.window->contentItem());
        QVERIFY(buttons.size() >= 10);
        for (QQuickItem* button : buttons)
            QVERIFY2(!button->activeFocusOnTab(), qPrintable(pathOf(button)));
    }

    // A press gives a control the focus without the frame: it shows for the keyboard's focus only.
    void aClickShowsNoFocusFrame()
    {
        ToolScene scene;
        QQuickWindow* window = scene.open(QStringLiteral("SingleImageResize"));
        QVERIFY(window);
        window->requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(window));
        auto* slider = itemNamed(window->contentItem(), QStringLiteral("QualitySlider"));
        QVERIFY(slider);
        QTest::mouseClick(window, Qt::LeftButton, {},
            slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint());
        QVERIFY(slider->hasActiveFocus());
        QVERIFY(!focusFrameOf(slider)->isVisible());
        // The next Tab stop, then Backtab back: now the frame shows.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Backtab);
        QVERIFY(slider->hasActiveFocus());
        QVERIFY(focusFrameOf(slider)->isVisible());
    }
};

QTEST_MAIN(tst_AccessibleControls)
#include "tst_AccessibleControls.moc"
