// The menus as a user meets them: a menu built from its table makes its rows when it first opens,
// opens inside the window wherever it is asked to open, a click on an entry runs its command with the file shown when
// the menu opened, and an entry that stays open keeps the menu.
#include "core/Config/SettingsManager.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Menus/MenuFakes.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"
#include "ui/Views/UC/Menus/FileHistoryMenuController.h"

#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module into the test program; the scenes' "import Mervane.Ui"
// depends on it.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The table name is pasted into the QML source between quotes, so it must hold no quote or
// backslash. `openAt` on the host gives the tests one function to call from C++, and the object
// name "menu" is what `menuOf` searches for.
QByteArray menuScene(const char* table)
{
    return QByteArray("import QtQuick\nimport Mervane.Ui\n"
                      "Item {\n"
                      "    id: host\n"
                      "    required property QtObject fakeRoot\n"
                      "    function openAt(x, y) { menu.popup(x, y) }\n"
                      "    CommandMenu {\n"
                      "        id: menu\n"
                      "        objectName: \"menu\"\n"
                      "        menuModel: CommandMenuModel { viewModel: host.fakeRoot; table: \"")
        + table + "\" }\n    }\n}\n";
}

} // namespace

// Each test sets up the fake root's commands, loads a scene on it with `open`, shows the menu with
// `openAt`, and then checks the menu's properties, its items or what the fake recorded. Commands
// are added before the menu opens, because an entry without a command is hidden. The history tests
// go through `openRecentFiles` instead, and fill the static history manager first.
class TestCommandMenus : public QObject
{
    Q_OBJECT

private:
    // The scene holds a pointer to the current fake's `root`, so it must not outlive that fake.
    // The tests keep it in a local variable, which is gone before `init` replaces the fake. A
    // scene that fails to load is still returned, so callers check `ready()` before using it.
    std::unique_ptr<test::QuickScene> open(const char* table, QSize size = QSize(500, 400))
    {
        auto scene = std::make_unique<test::QuickScene>(
            menuScene(table), size, QVariantMap { { "fakeRoot", QVariant::fromValue(&m_fake->root) } });
        return scene;
    }
    // The parameters of the QML function are untyped, so both coordinates must be passed as
    // QVariant for the call to match.
    static void openAt(test::QuickScene& scene, QPointF at)
    {
        QMetaObject::invokeMethod(scene.root(), "openAt", Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y()));
    }
    static void click(test::QuickScene& scene, QQuickItem* item)
    {
        // The style's menu takes clicks once its opening has played out.
        QTest::qWait(500);
        // Read after the wait, so that it is the item's place in the settled menu.
        const QPoint at = test::QuickScene::centreOf(item);
        QTest::mouseMove(&scene.window(), at);
        QTest::mousePress(&scene.window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, at, 20);
    }
    // The menu's item whose text is `text`, hidden ones included.
    static QQuickItem* itemOf(QObject* menu, const QString& text)
    {
        // The menu is walked by index through its own `count` and `itemAt`, so an entry that
        // exists but is not shown can be found and its visibility tested. The first match wins,
        // and null means no such row was made.
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            // `item` was set to null just above, so a failed call leads to the null check, not to
            // a stale pointer.
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            if (item && item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    QObject* menuOf(test::QuickScene& scene) { return scene.root()->findChild<QObject*>(QStringLiteral("menu")); }

    // The context menu with its recent-files submenu open; the rows' loads are recorded in `loaded`.
    struct RecentScene
    {
        // Owns the objects behind the three pointers below; they are valid only as long as the
        // scene is.
        std::unique_ptr<test::QuickScene> scene;
        QObject* menu = nullptr;
        QObject* recent = nullptr;
        ui::FileHistoryMenuController* history = nullptr;
    };
    // Returns early with the remaining pointers null when a step fails, so callers check `ready()`
    // first and then `recent`. Anything to be listed at opening has to be in the history before
    // this call.
    RecentScene openRecentFiles()
    {
        RecentScene r;
        // Room for the submenu beside the menu.
        r.scene = open("Context", QSize(1000, 700));
        if (!r.scene->ready())
            return r;
        r.menu = menuOf(*r.scene);
        // The menu makes its rows (the submenu among them) when it first opens.
        openAt(*r.scene, QPointF(10, 10));
        QTest::qWait(500);
        r.recent = r.scene->root()->findChild<QObject*>(QStringLiteral("RecentFilesMenu"));
        if (!r.recent)
            return r;
        // The controller is reached through the submenu's own property, so it is the one its rows
        // use.
        r.history = qvariant_cast<ui::FileHistoryMenuController*>(r.recent->property("history"));
        // Set before the submenu opens, so a click on a row records its path and loads no file.
        if (r.history)
            r.history->setLoader([this](const QString& path) { m_loaded.append(path); });
        // Opened directly, which spares the test from hovering over the parent entry.
        QMetaObject::invokeMethod(r.recent, "open");
        return r;
    }
    // The visible items named `name` under `from`, by the item tree (a view's rows have no QObject parent).
    static QList<QQuickItem*> visibleItemsNamed(QQuickItem* from, const QString& name)
    {
        // Goes depth first, a parent before its children, and does not test `from` itself. An
        // invisible child is skipped together with everything below it.
        QList<QQuickItem*> found;
        for (QQuickItem* child : from->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                found.append(child);
            found.append(visibleItemsNamed(child, name));
        }
        return found;
    }
    // The shown rows of the open recent-files list, as "number name" or "name" for a pinned row.
    QStringList shownRows(test::QuickScene& scene)
    {
        // A button's parent item is its row, which carries the `name`, `number` and `pinned`
        // properties read below.
        QList<QQuickItem*> buttons
            = visibleItemsNamed(scene.window().contentItem(), QStringLiteral("RecentFileButton"));
        // The order of child items need not be the order on screen, so the rows are sorted by
        // their vertical position.
        std::sort(buttons.begin(), buttons.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->parentItem()->y() < b->parentItem()->y(); });
        QStringList out;
        for (QQuickItem* button : buttons) {
            QQuickItem* row = button->parentItem();
            const QString name = row->property("name").toString();
            // The third of three unpinned entries reads "3 C.png"; a pinned one reads just
            // "B.png".
            out.append(row->property("pinned").toBool()
                    ? name
                    : QStringLiteral("%1 %2").arg(row->property("number").toInt()).arg(name));
        }
        return out;
    }
    // `objectName` chooses which button of the row is wanted, for example "PinBtn". Null means
    // that no visible row has that name, which is also the case for a row the list has not made
    // because it is scrolled away.
    QQuickItem* rowButton(test::QuickScene& scene, const QString& name, const char* objectName = "RecentFileButton")
    {
        for (QQuickItem* item : visibleItemsNamed(scene.window().contentItem(), QLatin1String(objectName))) {
            if (item->parentItem()->property("name").toString() == name)
                return item;
        }
        return nullptr;
    }
    // Filled by the loader that `openRecentFiles` installs, with full paths in the order of the
    // clicks.
    QStringList m_loaded;

    // Owns the fake of the current test; `m_fake` is the same object under a shorter name and must
    // be set again whenever this is replaced.
    std::unique_ptr<test::FakeRoot> m_owner;
    test::FakeRoot* m_fake = nullptr;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a test starts with no
    // commands and an empty `ran`.
    void init()
    {
        core::SettingsManager::SetDefaults();
        ui::settings::ui().PreviewMode = false;
        m_owner = std::make_unique<test::FakeRoot>();
        m_fake = m_owner.get();
        // The file that commands receive unless a test changes it before opening the menu.
        m_fake->showFile(QStringLiteral("/pictures/a.jpg"));
        // With this off the recent-files entry is hidden.
        m_fake->globalSettings->setProperty("IsFileHistoryEnabled", true);
        // These keys carry no "T:" prefix, so the submenu's entry is found as plain "RecentFiles".
        for (const char* text : { "RecentFiles", "Clear", "OpenFileHistory", "Pinned", "Pin", "Unpin" })
            m_fake->translation->setProperty(text, QString::fromLatin1(text));
        m_loaded.clear();
        // The history is static and would otherwise carry entries from one test into the next;
        // `cleanup` clears it again so that the last test leaves none behind either.
        core::FileHistoryManager::reset();
    }
    void cleanup() { core::FileHistoryManager::reset(); }

    void rowsAreMadeWhenTheMenuFirstOpens()
    {
        // The window holds many menus: none of them builds its rows before it is opened.
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        QVERIFY(menu);
        // The model has its table and root by now, so zero shows that loading alone makes no rows.
        QCOMPARE(menu->property("count").toInt(), 0);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        // Counts hidden rows too, so it does not depend on how many commands the fake has.
        const int rows = menu->property("count").toInt();
        QVERIFY(rows > 0);
        QVERIFY(itemOf(menu, QStringLiteral("T:Print")));
        // Opening again neither repeats nor loses a row.
        QMetaObject::invokeMethod(menu, "dismiss");
        // Wait until the menu is gone; otherwise the next check of `opened` could still see the
        // first opening.
        QTRY_VERIFY(!menu->property("visible").toBool());
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), rows);
    }

    // In a window of 500 by 400 the last pixel is at 499, 399, so a menu asked for there has to
    // move or flip to fit.
    void opensInsideTheWindowAtEachCorner_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::newRow("top left") << QPointF(0, 0);
        QTest::newRow("top right") << QPointF(499, 0);
        QTest::newRow("bottom left") << QPointF(0, 399);
        QTest::newRow("bottom right") << QPointF(499, 399);
    }
    void opensInsideTheWindowAtEachCorner()
    {
        QFETCH(QPointF, at);
        // Entries without a command take no height, so a few commands give the menu a real size to
        // place.
        m_fake->addCommand(m_fake->tools, "OpenFileCommand", "Open");
        m_fake->addCommand(m_fake->tools, "SaveFileCommand", "Save");
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        QVERIFY(menu);
        openAt(*scene, at);
        QTRY_VERIFY(menu->property("opened").toBool());
        const QRectF box(menu->property("x").toReal(), menu->property("y").toReal(), menu->property("width").toReal(),
            menu->property("height").toReal());
        QVERIFY(box.width() > 0 && box.height() > 0);
        // `contains` accepts shared edges: a menu that ends exactly at 500 or 400 passes.
        QVERIFY2(QRectF(0, 0, 500, 400).contains(box),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // A menu taller than its window: inside the window from its top, with its scroll bar shown, and
    // its last entry comes into view as the keys reach it.
    void aMenuTallerThanItsWindowScrollsInsideIt()
    {
        // Six commands and the closing entry make enough rows to exceed the window's 120 pixels.
        for (const char* command : { "OpenFileCommand", "SaveFileCommand", "SaveFileAsCommand", "PrintCommand",
                 "OpenWithCommand", "LocateOnDiskCommand" })
            m_fake->addCommand(m_fake->tools, command, command);
        m_fake->addCommand(m_fake->mainWindow, "ExitCommand", "Exit");
        // The fake has no text for this key by default, and the test looks the last entry up by
        // it.
        m_fake->translation->setProperty("Close", QStringLiteral("T:Close"));
        const auto scene = open("MainFile", QSize(400, 120));
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        // Only 20 pixels remain below this point, so the menu cannot simply open downwards from
        // it.
        openAt(*scene, QPointF(20, 100));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::qWait(400);
        const QRectF box(menu->property("x").toReal(), menu->property("y").toReal(), menu->property("width").toReal(),
            menu->property("height").toReal());
        QVERIFY2(QRectF(0, 0, 400, 120).contains(box),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        QQuickItem* rows = menu->property("contentItem").value<QQuickItem*>();
        // The content item is the view that holds the rows; it is interactive when there is
        // something to scroll.
        QVERIFY(rows && rows->property("interactive").toBool());
        QQuickItem* bar = rows->findChild<QQuickItem*>(QStringLiteral("menuScrollBar"));
        QVERIFY(bar && bar->isVisible());
        QQuickItem* close = itemOf(menu, QStringLiteral("T:Close"));
        QVERIFY(close);
        // Maps the entry to the scene anew on each call, since scrolling moves it. The half pixel
        // above 120 allows for rounding.
        const auto closeShown = [&] {
            const QRectF at = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
            return at.top() >= 0 && at.bottom() <= 120.5;
        };
        // The entry has to start out of view, or the loop below would end at once and prove
        // nothing.
        QVERIFY(!closeShown());
        // The keys walk down to it, and the menu scrolls with them.
        for (int i = 0; i < 20 && !closeShown(); ++i) {
            QTest::keyClick(&scene->window(), Qt::Key_Down);
            QTest::qWait(30);
        }
        QVERIFY(closeShown());
    }

    // A scrolling menu's scroll bar stands beside the rows, not over them: every sub-menu's arrow
    // stays in sight.
    void aScrollingMenusBarLeavesTheSubMenuArrowsInSight()
    {
        // Commands for the four submenus looked up below, so that each has something to show.
        m_fake->addCommand(m_fake->tools, "OpenFileCommand", "Open");
        m_fake->addCommand(m_fake->tools, "PasteCommand", "Paste");
        m_fake->addCommand(m_fake->tools, "ChangeBackgroundCommand", "ChangeBackground");
        m_fake->addCommand(m_fake->navigation, "NextCommand", "Next");
        const QStringList headers { "File", "Edit", "View", "Navigate" };
        for (const QString& header : headers)
            m_fake->translation->setProperty(header.toLatin1().constData(), QStringLiteral("T:") + header);
        // At 90 pixels high the window cannot hold the four rows and their margins, so the scroll
        // bar is needed.
        const auto scene = open("MainMenu", QSize(400, 90));
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(20, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::qWait(400);
        QQuickItem* rows = menu->property("contentItem").value<QQuickItem*>();
        QVERIFY(rows && rows->property("interactive").toBool());
        QQuickItem* bar = nullptr;
        // Searches the whole window by the item tree, and skips the bars of menus that are not
        // showing.
        for (QQuickItem* item : visibleItemsNamed(scene->window().contentItem(), QStringLiteral("menuScrollBar")))
            bar = item;
        QVERIFY(bar);
        const QRectF barBox = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        int arrows = 0;
        for (const QString& header : headers) {
            QQuickItem* row = itemOf(menu, QStringLiteral("T:") + header);
            QVERIFY2(row, qPrintable(header));
            // `isVisible` does not consider clipping, so the arrow of a row scrolled out of view
            // is checked as well. That is enough here, because the comparison below is about
            // horizontal position.
            auto* arrow = row->property("arrow").value<QQuickItem*>();
            QVERIFY2(arrow && arrow->isVisible(), qPrintable(header));
            const QRectF arrowBox = arrow->mapRectToScene(QRectF(0, 0, arrow->width(), arrow->height()));
            // Touching is allowed; an arrow whose right edge passes the bar's left edge is not.
            QVERIFY2(arrowBox.right() <= barBox.left(), qPrintable(header));
            ++arrows;
        }
        QCOMPARE(arrows, 4);
    }

    void aClickRunsTheEntrysCommandOnTheFileShownAtOpening()
    {
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        // Changes the file while the menu is open. The click must still run on a.jpg, the file
        // shown at opening, so that a picture changing underneath does not redirect the command.
        m_fake->showFile(QStringLiteral("/pictures/b.jpg"));
        auto* print = itemOf(menu, QStringLiteral("T:Print"));
        QVERIFY(print);
        QVERIFY(print->isVisible());
        click(*scene, print);
        QTRY_COMPARE(m_fake->ran, QStringList { QStringLiteral("Print:/pictures/a.jpg") });
        // An ordinary entry closes the menu, in contrast to the entry in the next test.
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void anEntryThatStaysOpenKeepsTheMenu()
    {
        m_fake->addCommand(m_fake->navigation, "NextCommand", "Next");
        const auto scene = open("MainNavigate");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        // The entry is looked up by its text key, NextImage, while the command behind it is
        // recorded as "Next".
        auto* next = itemOf(menu, QStringLiteral("T:NextImage"));
        QVERIFY(next);
        click(*scene, next);
        QTRY_COMPARE(m_fake->ran.size(), 1);
        // Gives a closing menu time to disappear, since it could still be visible right after the
        // command ran.
        QTest::qWait(50);
        QVERIFY(menu->property("visible").toBool());
        // A second click on the same item shows that the menu not only stays visible but still
        // takes clicks.
        click(*scene, next);
        QTRY_COMPARE(m_fake->ran.size(), 2);
    }

    void aMissingCommandLeavesNoEntryBehind()
    {
        // No command was added, so Save has nothing to run.
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        // The row is still made and can be found; it is hidden and has no height, so it leaves no
        // gap between its neighbours.
        auto* save = itemOf(menu, QStringLiteral("T:Save"));
        QVERIFY(save);
        QVERIFY(!save->isVisible());
        QCOMPARE(save->height(), 0.0);
    }

    void theKeysPassOverHiddenEntries()
    {
        m_fake->addCommand(m_fake->tools, "OpenFileCommand", "Open");
        m_fake->addCommand(m_fake->tools, "PrintCommand", "Print");
        const auto scene = open("MainFile");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::qWait(300);
        // Open, then Print: Save and Save as (no command here) are skipped.
        QTest::keyClick(&scene->window(), Qt::Key_Down);
        QTest::keyClick(&scene->window(), Qt::Key_Down);
        // The menu reports only an index, which counts hidden rows as well, so the item is fetched
        // to compare its text and not a position.
        QQuickItem* current = nullptr;
        QMetaObject::invokeMethod(
            menu, "itemAt", Q_RETURN_ARG(QQuickItem*, current), Q_ARG(int, menu->property("currentIndex").toInt()));
        QVERIFY(current);
        QCOMPARE(current->property("text").toString(), QStringLiteral("T:Print"));
        // Return runs the current entry just as a click does, with the file shown at opening.
        QTest::keyClick(&scene->window(), Qt::Key_Return);
        QTRY_COMPARE(m_fake->ran, QStringList { QStringLiteral("Print:/pictures/a.jpg") });
    }

    void theMenuBarLeavesOutMenusWithNothingToShow()
    {
        // Without a command table or tool windows some of the main menu's menus have nothing to show.
        ui::MainViewModel vm(nullptr, nullptr);
        // The bar is itself the root of this scene, with a helper function added to reach each
        // menu's model. The view model is declared before the scene, so the scene that refers to
        // it is destroyed first.
        test::QuickScene scene(QByteArray("import QtQuick\nimport Mervane.Ui\nMainMenuBar {\n"
                                          "    function menuModelAt(i) { return menuAt(i).menuModel }\n}\n"),
            QSize(900, 400), QVariantMap { { "vm", QVariant::fromValue(&vm) } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));
        QObject* bar = scene.root();
        const int count = bar->property("count").toInt();
        // A title that is not shown still counts, so the number is the same whatever the menus
        // hold.
        QCOMPARE(count, 8);
        int hidden = 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem* title = nullptr;
            QVariant model;
            QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, title), Q_ARG(int, i));
            // A function written in QML returns a QVariant, unlike the built-in `itemAt` above,
            // which returns the item's own type.
            QMetaObject::invokeMethod(bar, "menuModelAt", Q_RETURN_ARG(QVariant, model), Q_ARG(QVariant, i));
            QVERIFY(title);
            auto* menuModel = qobject_cast<ui::CommandMenuModel*>(model.value<QObject*>());
            QVERIFY(menuModel);
            // A title must be visible exactly when its menu has something to show; a mismatch
            // either way fails.
            QCOMPARE(title->isVisible(), menuModel->anyShown());
            hidden += title->isVisible() ? 0 : 1;
        }
        // Together these two checks demand at least one hidden and one visible title. Without them
        // the comparison in the loop would also pass if all the titles were in the same state.
        QVERIFY(hidden > 0);
        QVERIFY(hidden < count);
    }

    void theRecentFilesSubmenuListsTheHistoryAndARowOpensItsPath()
    {
        // Added before the menu opens, oldest first, so A gets number 1 and C number 3.
        for (const char* path : { "/pictures/A.png", "/pictures/B.png", "/pictures/C.png" })
            core::FileHistoryManager::Add(QString::fromLatin1(path));
        RecentScene r = openRecentFiles();
        QVERIFY2(r.scene->ready(), qPrintable(r.scene->errors()));
        QVERIFY(r.recent);
        QVERIFY(r.history);
        QTRY_VERIFY(r.recent->property("opened").toBool());
        // Newest first while the history is not sorted descending; numbers stay with their entries.
        QTRY_COMPARE(shownRows(*r.scene), (QStringList { "3 C.png", "2 B.png", "1 A.png" }));

        // The list follows the history while it is open.
        core::FileHistoryManager::Add(QStringLiteral("/pictures/D.png"));
        QTRY_COMPARE(shownRows(*r.scene), (QStringList { "4 D.png", "3 C.png", "2 B.png", "1 A.png" }));

        // Looked up after the list has changed, because the rows may have been made anew.
        QQuickItem* b = rowButton(*r.scene, QStringLiteral("B.png"));
        QVERIFY(b);
        click(*r.scene, b);
        // The row shows the bare file name, but the loader gets the full path.
        QTRY_COMPARE(m_loaded, QStringList { QStringLiteral("/pictures/B.png") });
        // `menu` is the parent, so this checks that choosing a row closes the whole menu and not
        // just the submenu.
        QTRY_VERIFY(!r.menu->property("visible").toBool());
    }

    void thePinSortAndClearButtonsChangeTheHistoryAndTheRows()
    {
        for (const char* path : { "/pictures/A.png", "/pictures/B.png", "/pictures/C.png" })
            core::FileHistoryManager::Add(QString::fromLatin1(path));
        RecentScene r = openRecentFiles();
        QVERIFY2(r.scene->ready(), qPrintable(r.scene->errors()));
        QTRY_VERIFY(r.recent && r.recent->property("opened").toBool());
        QTRY_COMPARE(shownRows(*r.scene).size(), 3);

        // The pin button shares its row with the file button, so the row's name finds it as well.
        QQuickItem* pin = rowButton(*r.scene, QStringLiteral("B.png"), "PinBtn");
        QVERIFY(pin);
        // The whole row, pin included, lies inside the menu.
        const QRectF menuBox(r.recent->property("x").toReal(), r.recent->property("y").toReal(),
            r.recent->property("width").toReal(), r.recent->property("height").toReal());
        QVERIFY(menuBox.contains(pin->mapRectToScene(QRectF(0, 0, pin->width(), pin->height()))));
        click(*r.scene, pin);
        // Pinning moves B to the top and takes its number away. The others keep theirs, so 2 and 1
        // remain and are not counted again.
        QTRY_COMPARE(shownRows(*r.scene), (QStringList { "B.png", "2 C.png", "1 A.png" }));
        // In the history itself B keeps its second place, index 1; only the shown order has
        // changed.
        QVERIFY(core::FileHistoryManager::Entries().at(1).IsPinned);

        const QList<QQuickItem*> sorts
            = visibleItemsNamed(r.scene->window().contentItem(), QStringLiteral("HistorySortButton"));
        // Exactly one is expected, so the click below cannot land on a button of some other menu.
        QCOMPARE(sorts.size(), 1);
        QQuickItem* sort = sorts.first();
        QCOMPARE(sort->property("iconImage").toString(), QStringLiteral("SortAscImage"));
        click(*r.scene, sort);
        // Sorting turns round the numbered rows, from 2, 1 to 1, 2, while the pinned row stays
        // first.
        QTRY_COMPARE(shownRows(*r.scene), (QStringList { "B.png", "1 A.png", "2 C.png" }));
        QVERIFY(core::FileHistoryManager::IsSortingDescending());
        QCOMPARE(sort->property("iconImage").toString(), QStringLiteral("SortDescImage"));
        // Pinning and sorting are meant to be done in a row, so neither closes the submenu.
        QVERIFY(r.recent->property("visible").toBool());

        const QList<QQuickItem*> clears
            = visibleItemsNamed(r.scene->window().contentItem(), QStringLiteral("HistoryClearButton"));
        QCOMPARE(clears.size(), 1);
        QQuickItem* clear = clears.first();
        click(*r.scene, clear);
        QTRY_COMPARE(shownRows(*r.scene), QStringList());
        // Clearing removes the pinned entry too, not just the numbered ones.
        QVERIFY(core::FileHistoryManager::Entries().isEmpty());
        // None of the three buttons may count as a click on a row, which would have recorded a
        // path.
        QVERIFY(m_loaded.isEmpty());
    }

    void aLongHistoryMakesOnlyTheRowsItShows()
    {
        // Adds 0.png to 49.png and then pins the first five. That leaves 45 numbered entries, from
        // 5.png as number 1 to 49.png as number 45.
        for (int i = 0; i < 50; ++i)
            core::FileHistoryManager::Add(QStringLiteral("/pictures/%1.png").arg(i));
        for (int i = 0; i < 5; ++i)
            core::FileHistoryManager::SetPinnedState(QStringLiteral("/pictures/%1.png").arg(i), true);
        RecentScene r = openRecentFiles();
        QVERIFY2(r.scene->ready(), qPrintable(r.scene->errors()));
        QTRY_VERIFY(r.recent && r.recent->property("opened").toBool());
        // Heading, 5 pinned rows, separator and 45 numbered rows: far more than 450 pixels show.
        QCOMPARE(r.history->count(), 52);
        // The view makes its rows when it is laid out, which can be after the submenu reports that
        // it is open.
        QTRY_VERIFY(!shownRows(*r.scene).isEmpty());
        // Counts the row items that exist, visible or not, unlike `visibleItemsNamed`; rows made
        // but kept out of sight must count against the limit.
        const auto made = [&r] {
            int rows = 0;
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                rows += item->objectName().startsWith(QLatin1String("RecentFileRow")) ? 1 : 0;
                for (QQuickItem* child : item->childItems())
                    walk(child);
            };
            walk(r.scene->window().contentItem());
            return rows;
        };
        // The limit leaves room for rows the view makes ahead of need, yet stays well below the 52
        // that making them all would give.
        QVERIFY2(made() < 40, qPrintable(QString::number(made())));
        QCOMPARE(
            shownRows(*r.scene).mid(0, 6), (QStringList { "0.png", "1.png", "2.png", "3.png", "4.png", "45 49.png" }));

        // Scrolled to its end, the list shows the oldest numbered row.
        auto* list = r.recent->findChild<QQuickItem*>(QStringLiteral("RecentFilesContent"));
        QVERIFY(list);
        // Jumps to the end without scrolling step by step, so the last rows have to be made now.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(shownRows(*r.scene).contains(QStringLiteral("1 5.png")));
        // Still under the limit at the other end, so the rows made at the top have not simply been
        // added to.
        QVERIFY(made() < 40);
    }

    void theRecentFilesEntryIsAbsentWhileTheHistoryIsOff()
    {
        // Overrides the value from `init` before the menu opens.
        m_fake->globalSettings->setProperty("IsFileHistoryEnabled", false);
        const auto scene = open("Context");
        QVERIFY2(scene->ready(), qPrintable(scene->errors()));
        QObject* menu = menuOf(*scene);
        openAt(*scene, QPointF(10, 10));
        QTRY_VERIFY(menu->property("opened").toBool());
        // The entry is made but hidden, so it is found by its text and then checked for
        // visibility.
        auto* recent = itemOf(menu, QStringLiteral("RecentFiles"));
        QVERIFY(recent);
        QVERIFY(!recent->isVisible());
    }
};

// Supplies `main` with the application object the scenes need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCommandMenus)
#include "tst_CommandMenus.moc"
