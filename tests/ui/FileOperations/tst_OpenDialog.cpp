// The program's open dialog in a real scene, driven through the file picker as the views use it: it
// starts in the folder it is given (the home folder when that is gone), lists folders first and
// without a size, files of the chosen format with theirs; several files are chosen with Ctrl+click
// and Shift+click; a double click enters a folder or opens a file; a path typed into the path bar
// goes there; the folder dialog lists folders alone and takes the selected or the shown one;
// Escape and Cancel choose nothing. A tool window's dialog has a window of its own, wholly on the
// screen's working area wherever the tool window lies, and the tool window keeps its size.
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/FileOperations/OpenDialogController.h"
#include "ui/FileOperations/SaveDialogController.h"

#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Registers the statically linked plugin, so that "import Mervane.Ui" in the scenes written inline
// below finds its types. It has to stand at global scope, outside the anonymous namespace.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using ui::OpenDialogController;

namespace {

// The host carries main: true, unlike the two hosts in the tool window test at the end, whose
// controllers report isMain() as false. init() finds it by its objectName and reads its controller
// property.
const QByteArray hostScene = R"(
import QtQuick
import Mervane.Ui
Item {
    OpenDialogHost {
        objectName: "host"
        anchors.fill: parent
        main: true
    }
}
)";

// The task is taken by value and moved in, so the coroutine frame owns it while suspended; a
// reference could dangle by then. The two pointers must outlive the coroutine, which is why
// callers pass members. The list is written before the flag, so a test that has seen done as true
// can read the complete choice.
QCoro::Task<void> keepChoice(QCoro::Task<QStringList> task, QStringList* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}

} // namespace

class tst_OpenDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::QuickScene> m_scene;
    // Taken from the host of the current scene by init(), so it changes with every test and is not
    // to be used once cleanup() has dropped the scene.
    OpenDialogController* m_controller = nullptr;
    std::unique_ptr<test::TempFolder> m_folder;
    QStringList m_chosen;
    bool m_done = false;
    // Keeps the waiting coroutine while a dialog is open. Empty means that the test never went
    // through choose(), and cleanup() then has nothing to wait for.
    std::optional<QCoro::Task<void>> m_running;

    QQuickItem* item(const char* name) const { return m_scene->findDrawn(QString::fromLatin1(name)); }
    QString path(const char* name) const { return m_folder->filePath(QString::fromUtf8(name)); }

    // Starts a choice and returns once the list can be clicked. Several files go through the
    // picker, which has to find the dialog from the scene's root; the other kinds call the
    // controller directly. The start folder must list "album" as its first row, or the last wait
    // fails.
    void choose(OpenDialogController::Kinds kind, const QString& start)
    {
        // A test may choose twice. Without this reset the second wait for m_done would pass at
        // once on the result of the first choice.
        m_chosen.clear();
        m_done = false;
        QCoro::Task<QStringList> choosing = kind == OpenDialogController::SeveralFiles
            ? ui::FilePicker::SelectFiles(start, m_scene->root())
            : m_controller->choose(kind, QStringLiteral("Pick - Mervane"),
                kind == OpenDialogController::OneFile ? ui::FilePicker::selectFilesFilters() : QStringList(), start);
        // The coroutine runs up to its first suspension right here, and the dialog then finishes
        // it from the event loop, which the QTRY waits below keep turning.
        m_running.emplace(keepChoice(std::move(choosing), &m_chosen, &m_done));
        QTRY_VERIFY(m_controller->IsOpen());
        QTRY_VERIFY(item("OpenDialogList"));
        QTRY_COMPARE(rows().value(0), QStringLiteral("album"));
    }
    // The rows as shown: "name" for a folder, "name|details" for a file.
    QStringList rows() const
    {
        QStringList shown;
        auto* list = item("OpenDialogList");
        if (!list)
            return shown;
        // A list view has items just for the rows it has built, so itemAtIndex may give null for a
        // row far out of view. Such rows are skipped, and the result can then be shorter than
        // count.
        const int count = list->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            if (!row)
                continue;
            QString text = row->property("fileName").toString();
            // A folder's row has no visible details and stays a bare name, "album", while a.png
            // becomes "a.png|" followed by its size text.
            QQuickItem* details = test::QuickScene::itemNamed(row, QStringLiteral("OpenDialogFileDetails"));
            if (details && details->isVisible())
                text += u'|' + details->property("text").toString();
            shown << text;
        }
        return shown;
    }
    // Rows count from 0 with folders included. In the folder init() builds, 0 is album, 1 is
    // a.png, 2 is b.jpg and 3 is c.png.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* list = item("OpenDialogList");
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
        QVERIFY(delegate);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, modifiers, test::QuickScene::centreOf(delegate));
    }
    void doubleClickRow(int row)
    {
        auto* list = item("OpenDialogList");
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
        QVERIFY(delegate);
        QTest::mouseDClick(&m_scene->window(), Qt::LeftButton, Qt::NoModifier, test::QuickScene::centreOf(delegate));
    }
    void clickOpen()
    {
        QQuickItem* open = item("OpenDialogOpenButton");
        // A click on a disabled button would do nothing and show up later as a timeout, so the
        // state is checked first.
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, Qt::NoModifier, test::QuickScene::centreOf(open));
    }
    void typeIntoPath(const QString& text)
    {
        QTest::keyClick(&m_scene->window(), Qt::Key_L, Qt::ControlModifier);
        // The keys go to whatever has the focus. Typing before the path bar has it would send the
        // text to another item.
        QTRY_VERIFY(item("OpenDialogPath")->hasActiveFocus());
        for (const QChar c : text)
            QTest::keyClick(&m_scene->window(), c.toLatin1());
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
    }

private Q_SLOTS:
    // Runs once, before the first test. The title and button checks compare English texts, so the
    // English language file has to be loaded before a scene is built.
    void initTestCase()
    {
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
    }
    void init()
    {
        m_folder = std::make_unique<test::TempFolder>();
        m_folder->makeDir(QStringLiteral("album"));
        m_folder->write(QStringLiteral("album/inside.png"), "x");
        // 2048 bytes make a size text that starts with 2, while the one-byte b.jpg gives one that
        // starts with 1. The first test tells the two apart by that.
        m_folder->write(QStringLiteral("a.png"), QByteArray(2048, 'a'));
        m_folder->write(QStringLiteral("b.jpg"), "b");
        m_folder->write(QStringLiteral("c.png"), "c");
        m_folder->write(QStringLiteral("notes.txt"), "not a picture");
        m_scene = std::make_unique<test::QuickScene>(hostScene, QSize(800, 600));
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        // An item gets active focus just in an active window, and the key tests depend on it.
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        QObject* host = m_scene->find<QObject>(QStringLiteral("host"));
        QVERIFY(host);
        m_controller = host->property("controller").value<OpenDialogController*>();
        QVERIFY(m_controller);
        // choose() hands the root to the picker but watches m_controller, so both have to lead to
        // the same dialog.
        QCOMPARE(OpenDialogController::hostFor(m_scene->root()), m_controller);
    }
    void cleanup()
    {
        // Also runs after a failed test, when the dialog may still be open. Cancelling lets the
        // suspended coroutine finish.
        if (m_controller && m_controller->IsOpen())
            m_controller->cancel();
        // The coroutine writes into m_chosen and m_done and waits on the scene's dialog, so it
        // ends before the scene goes, and the scene goes before the folder it lists.
        QTRY_VERIFY(!m_running || m_done);
        m_running.reset();
        m_scene.reset();
        m_folder.reset();
    }

    void startsInTheGivenFolderWithFoldersFirstAndWithoutASize()
    {
        choose(OpenDialogController::SeveralFiles, m_folder->path());
        QCOMPARE(m_controller->Folder(), m_folder->path());
        QCOMPARE(item("OpenDialogPath")->property("text").toString(), m_folder->path());
        QCOMPARE(item("OpenDialogTitle")->property("text").toString(), QStringLiteral("Select files - Mervane"));
        QCOMPARE(item("OpenDialogOpenButton")->property("text").toString(), QStringLiteral("Open"));
        QTRY_COMPARE(rows().size(), 4);
        const QStringList shown = rows(); // the text file is not a picture of the chosen formats
        QCOMPARE(shown.at(0), QStringLiteral("album"));
        QVERIFY2(shown.at(1).startsWith(QStringLiteral("a.png|2")), qPrintable(shown.at(1)));
        QVERIFY2(shown.at(2).startsWith(QStringLiteral("b.jpg|1")), qPrintable(shown.at(2)));
        QVERIFY(shown.at(3).startsWith(QStringLiteral("c.png|")));
    }

    void aStartFolderThatIsGoneOpensTheHomeFolder()
    {
        // Opened without a task, so nothing waits for a result. The folder is compared straight
        // after the call, which requires open() to have settled it before returning.
        m_controller->open(
            OpenDialogController::OneFile, QStringLiteral("Pick"), {}, m_folder->filePath(QStringLiteral("gone")));
        QCOMPARE(m_controller->Folder(), QDir::homePath());
        m_controller->cancel();
    }

    void severalFilesWithControlAndShiftClicks()
    {
        choose(OpenDialogController::SeveralFiles, m_folder->path());
        clickRow(1);
        clickRow(3, Qt::ControlModifier);
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 1, 3 }));
        clickRow(1, Qt::ControlModifier); // taken out again
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 3 }));
        // The keys: Down moves the selection, Shift+Up widens it.
        clickRow(1);
        // The plain click left row 1 selected. Down makes that row 2 alone, and Shift+Up then
        // stretches from 2 back to 1, giving 1 and 2.
        QTest::keyClick(&m_scene->window(), Qt::Key_Down);
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 2 }));
        QTest::keyClick(&m_scene->window(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 1, 2 }));
        // A plain click drops the earlier range and starts a new one at row 1, so Shift+click on 3
        // takes 1, 2 and 3.
        clickRow(1);
        clickRow(3, Qt::ShiftModifier);
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 1, 2, 3 }));
        clickOpen();
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("a.png"), path("b.jpg"), path("c.png") }));
    }

    void oneFileTakesOneWhateverTheKeys()
    {
        choose(OpenDialogController::OneFile, m_folder->path());
        clickRow(1);
        clickRow(3, Qt::ControlModifier);
        // With several files allowed, the same clicks would give 1 and 3. Here the modifier is
        // ignored and the later click replaces the earlier one.
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 3 }));
        clickRow(1, Qt::ShiftModifier);
        QCOMPARE(m_controller->SelectedRows(), QList<int>({ 1 }));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("a.png") }));
    }

    void aDoubleClickEntersAFolderOrOpensAFile()
    {
        choose(OpenDialogController::OneFile, m_folder->path());
        doubleClickRow(0);
        QTRY_COMPARE(m_controller->Folder(), path("album"));
        // The folder changes before its rows need to be there, so the list is waited for
        // separately. The section call cuts off the size and leaves the name.
        QTRY_COMPARE(rows().value(0).section(u'|', 0, 0), QStringLiteral("inside.png"));
        QVERIFY(m_controller->CanGoUp());
        QMetaObject::invokeMethod(item("OpenDialogUpButton"), "clicked");
        QTRY_COMPARE(m_controller->Folder(), m_folder->path());
        // album holds one row, so four rows show that the parent is listed again and that row 2 is
        // b.jpg.
        QTRY_COMPARE(rows().size(), 4);
        QTRY_COMPARE(rows().value(0), QStringLiteral("album"));
        doubleClickRow(2);
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("b.jpg") }));
    }

    void aTypedPathGoesThere()
    {
        choose(OpenDialogController::OneFile, m_folder->path());
        typeIntoPath(QStringLiteral("/no/such/place"));
        QVERIFY(!m_done);
        QCOMPARE(m_controller->Folder(), m_folder->path());
        // The path bar still has the focus and the refused text. Selecting it all makes the next
        // path replace it instead of being appended.
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : path("album"))
            QTest::keyClick(&m_scene->window(), c.toLatin1());
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_COMPARE(m_controller->Folder(), path("album"));
        QCOMPARE(item("OpenDialogPath")->property("text").toString(), path("album"));
        // A bare name is taken relative to the folder shown, here album. As it names a file,
        // Return ends the dialog without the Open button.
        typeIntoPath(QStringLiteral("inside.png"));
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("album/inside.png") }));
    }

    void theFolderDialogTakesTheSelectedOrTheShownFolder()
    {
        // Made before the dialog opens, so that the first listing already has both folders.
        m_folder->makeDir(QStringLiteral("second"));
        choose(OpenDialogController::OneFolder, m_folder->path());
        QCOMPARE(rows(), QStringList({ QStringLiteral("album"), QStringLiteral("second") }));
        QVERIFY(!item("OpenDialogFormats")->isVisible());
        clickRow(1);
        clickOpen();
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("second") }));

        // Nothing is selected this time, yet Open is enabled and gives the folder shown.
        choose(OpenDialogController::OneFolder, m_folder->path());
        clickOpen();
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ m_folder->path() }));
    }

    // A file deleted while the dialog shows it is not chosen: the dialog stays open.
    void aFileGoneMeanwhileIsNotChosen()
    {
        choose(OpenDialogController::SeveralFiles, m_folder->path());
        clickRow(1);
        QVERIFY(QFile::remove(path("a.png")));
        // Passed straight to the controller with the path the row still shows. With no existing
        // file left in the list, the dialog stays open and the coroutine stays suspended.
        m_controller->accept({ path("a.png") });
        QVERIFY(m_controller->IsOpen());
        QVERIFY(!m_done);
        // In a mixed list the missing file is dropped and the remaining one is chosen.
        m_controller->accept({ path("a.png"), path("c.png") });
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, QStringList({ path("c.png") }));
    }

    void escapeAndCancelChooseNothing()
    {
        choose(OpenDialogController::SeveralFiles, m_folder->path());
        clickRow(1);
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(m_done);
        QVERIFY(m_chosen.isEmpty());
        // Opening again after Escape also shows that a cancelled dialog can be used for another
        // choice.
        choose(OpenDialogController::SeveralFiles, m_folder->path());
        QMetaObject::invokeMethod(item("OpenDialogCancelButton"), "clicked");
        QTRY_VERIFY(m_done);
        QVERIFY(m_chosen.isEmpty());
        QVERIFY(!m_controller->IsOpen());
    }

    // A tool window's dialogs: windows of their own, wholly on the working area, the tool window
    // keeping its size.
    void dialogsShowInAWindowOfTheirOwnOnTheScreen()
    {
        // Declared before the scene, so it is destroyed after it and the files outlast the dialogs
        // that show them.
        const test::TempFolder folder;
        folder.write(QStringLiteral("shown.png"), "x");
        test::QuickScene tool(R"(
import QtQuick
import Mervane.Ui
Item {
    SaveTargetHost { objectName: "saveHost"; anchors.fill: parent }
    OpenDialogHost { objectName: "openHost"; anchors.fill: parent }
}
)",
            QSize(420, 300));
        QVERIFY2(tool.ready(), qPrintable(tool.errors()));
        const QRect area = tool.window().screen()->availableGeometry();
        // The tool window mostly past the screen's right edge.
        tool.window().setPosition(area.right() - 100, area.top() + 40);
        // A window system may apply a move later, and the dialogs' placement is to be tested from
        // the final position. On an area 1920 wide starting at 0, right() is 1919 and x becomes
        // 1819, which leaves 101 of the 420 pixels on the screen.
        QTRY_COMPARE(tool.window().position(), QPoint(area.right() - 100, area.top() + 40));
        const QSize toolSize = tool.window().size();

        auto* save
            = tool.find<QObject>(QStringLiteral("saveHost"))->property("controller").value<ui::SaveDialogController*>();
        auto* open
            = tool.find<QObject>(QStringLiteral("openHost"))->property("controller").value<OpenDialogController*>();
        QVERIFY(save && open);
        QVERIFY(!save->isMain() && !open->isMain());
        QCOMPARE(ui::SaveDialogController::hostFor(tool.root()), save);
        QCOMPARE(OpenDialogController::hostFor(tool.root()), open);

        save->open(folder.filePath(QStringLiteral("shown.png")), QStringLiteral("Save as - Mervane"), {});
        auto* saveWindow = tool.root()->findChild<QWindow*>(QStringLiteral("SaveDialogWindow"));
        QVERIFY(saveWindow);
        QTRY_VERIFY(saveWindow->isVisible());
        // Larger than the 420 by 300 tool window in both directions, so the dialog could not fit
        // inside it without resizing it.
        QCOMPARE(saveWindow->size(), QSize(600, 470));
        QVERIFY2(area.contains(saveWindow->geometry()), qPrintable(QDebug::toString(saveWindow->geometry())));
        QCOMPARE(tool.window().size(), toolSize);
        save->cancel();
        // Waits until the first dialog is hidden, so the second is tested with no other dialog
        // open.
        QTRY_VERIFY(!saveWindow->isVisible());

        open->open(OpenDialogController::OneFile, QStringLiteral("Open - Mervane"), {}, folder.path());
        auto* openWindow = tool.root()->findChild<QWindow*>(QStringLiteral("OpenDialogWindow"));
        QVERIFY(openWindow);
        QTRY_VERIFY(openWindow->isVisible());
        QVERIFY(area.contains(openWindow->geometry()));
        QCOMPARE(tool.window().size(), toolSize);
        open->cancel();
        QTRY_VERIFY(!openWindow->isVisible());
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_OpenDialog)
#include "tst_OpenDialog.moc"
