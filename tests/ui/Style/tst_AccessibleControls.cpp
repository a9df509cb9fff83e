// What assistive tools (a screen reader over AT-SPI) read of the real windows: every interactive
// control of the main window (its bars, its pop-ups, every overlay the main view declares and the
// annotation editor) and of every tool window (each tab, each pop-up) has a name, the text it shows,
// its tooltip or its label. Read twice: on the items (Accessible.name) and through the accessibility
// interfaces the platform bridge reads (QAccessible). Controls are found by type, so views added later
// are read without a change here. In a tool window, Tab moves through its interactive controls only,
// each showing the focus frame while it has the keyboard focus; the main window's buttons stay out of
// the keyboard focus, which belongs to the key bindings there.
#include "tests/ui/Theme/PopUpWalk.h"
#include "tests/ui/Theme/WindowScenes.h"
#include "ui/FileOperations/DeleteConfirmation.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/FileOperations/SaveDialogController.h"

#include <QAccessible>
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
            qWarning().noquote() << "no accessible name:" << m_failures.value(control) << control;
        QVERIFY2(m_failures.isEmpty(),
            qPrintable(QString::number(m_failures.size()) + QStringLiteral(" controls have no accessible name")));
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
        for (QQuickItem* child : item->childItems())
            walk(where, child);
    }

    // The tree the bridge hands to AT-SPI, from the window down.
    void interfaces(const QString& where, QAccessibleInterface* iface, int depth = 0)
    {
        if (!iface || depth > 80)
            return;
        if (isInteractiveRole(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
            auto* item = qobject_cast<QQuickItem*>(iface->object());
            fail(where + QStringLiteral(" (accessibility tree)"), item ? pathOf(item) : QStringLiteral("?"));
        }
        for (int i = 0; i < iface->childCount(); ++i)
            interfaces(where, iface->child(i), depth + 1);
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
    void everyControlOfTheMainWindowHasAName()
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
        check.items(QStringLiteral("main window with its menu bar"), scene.window.get());
        test::PopUpWalk(scene.window.get()).eachPopUp([&](const QString& popUp, QQuickItem* root) {
            check.items(QStringLiteral("main window ") + popUp, scene.window.get(), root);
        });
        readAnnotationEditor(scene, check);
        readOverlays(scene, check);
        check.report();
    }

    void everyControlOfEveryToolWindowHasAName()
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
            QVERIFY(QTest::qWaitForWindowActive(window));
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
            // Every button on show is reached (before the key-binding boxes, where the walk ends).
            for (QQuickItem* button : shownButtons(window->contentItem())) {
                if (!captured && !stops.contains(button))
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
        QVERIFY(QTest::qWaitForWindowActive(window));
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
