// The program's save dialog and save questions in a real scene, driven through the save-target
// service as the saving views use it: the name box filled and focused, a new name chosen, an
// existing name asked about (Cancel goes back, Replace takes it), a refused name explained, Enter
// and Escape, and the question before a file is replaced in place.
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveTargetDecision.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "ui/FileOperations/SaveDialogController.h"
#include "ui/FileOperations/SaveTargetService.h"

#include <QFile>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Runs each test against a fresh scene and temporary folder, with one SaveTargetService shared by
// them all. choose() starts a request and returns while its task is still pending; keys sent to
// the window or calls on the controller then move the dialog between its modes, and the answer
// lands in m_chosen with m_done. Mode and focus changes are waited for before the next key,
// because a key goes to whatever has the focus at that moment. The QML plugin import lets the
// scene's own "import Mervane.Ui" resolve.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using ui::SaveDialogController;

namespace {

// The objectName is what init() searches for, and the root Item is what the tests pass as the
// context of each request.
const QByteArray saveHostScene = R"(
import QtQuick
import Mervane.Ui
Item {
    SaveTargetHost {
        objectName: "host"
        anchors.fill: parent
        main: true
    }
}
)";

// Turns a pending task into two values a test can poll with QTRY_VERIFY. The result is stored
// before the flag, so a set flag means the result can be read. Both pointers are written when the
// task ends, so what they point to must live until then.
QCoro::Task<void> keepSaveChoice(QCoro::Task<std::optional<QString>> task, std::optional<QString>* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}

QCoro::Task<void> keepSaveAnswer(QCoro::Task<bool> task, bool* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}

} // namespace

// Qt Test calls init() and cleanup() around each test slot, and the members below carry the state
// between them.
class tst_SaveDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::QuickScene> m_scene;
    // Belongs to the scene's side, not to the test: init() fetches it anew from the host of each
    // new scene.
    SaveDialogController* m_controller = nullptr;
    ui::SaveTargetService m_service;
    std::unique_ptr<test::TempFolder> m_folder;
    // Empty both before an answer and after a cancel; only m_done tells the two apart.
    std::optional<QString> m_chosen;
    bool m_done = false;
    // Holds the wrapper task of the latest choose(); it stays empty in a test that never calls
    // choose().
    std::optional<QCoro::Task<void>> m_running;

    // Pop-ups show in the window's overlay: the items are searched in the scene as drawn.
    QQuickItem* item(const char* name) const { return m_scene->findDrawn(QString::fromLatin1(name)); }
    QObject* object(const char* name) const { return item(name); }
    // Returns with the dialog open, the name box focused and no answer yet, so a test can type at
    // once.
    void choose(const QString& suggested, const QStringList& nameFilters = {})
    {
        m_chosen.reset();
        m_done = false;
        ui::SaveTargetRequest request;
        request.suggestedPath = suggested;
        request.nameFilters = nameFilters;
        request.title = QStringLiteral("Save as - Mervane");
        request.context = m_scene->root();
        QCoro::Task<std::optional<QString>> choosing = m_service.ChooseSaveTarget(request);
        // The result and flag were cleared above, before the task starts: it writes both, and an
        // old true in m_done would let a later wait pass too early.
        m_running.emplace(keepSaveChoice(std::move(choosing), &m_chosen, &m_done));
        QTRY_VERIFY(m_controller->IsDialogOpen());
        QTRY_VERIFY(item("SaveDialogNameBox"));
        // Being drawn is not enough: type() sends its keys to the window, and they reach the box
        // only once it has the focus. On failure the item that has it is printed.
        QTRY_VERIFY2(item("SaveDialogNameBox")->hasActiveFocus(),
            qPrintable(QDebug::toString(m_scene->window().activeFocusItem())));
    }
    // Replaces the whole name. Characters go through toLatin1(), so names must stay within
    // Latin-1.
    void type(const QString& name)
    {
        QQuickItem* box = item("SaveDialogNameBox");
        QVERIFY(box);
        // The dialog opens with only "photo" of "photo.png" selected; without this, typing
        // "other.png" would leave "other.png.png".
        QMetaObject::invokeMethod(box, "selectAll");
        for (const QChar c : name)
            QTest::keyClick(&m_scene->window(), c.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(&m_scene->window(), key); }
    QString path(const char* name) const { return m_folder->filePath(QString::fromUtf8(name)); }

private Q_SLOTS:
    // The tests compare English words such as "Save" and "Cancel", so the English texts are loaded
    // once before any of them runs.
    void initTestCase()
    {
        QVERIFY(QCoreApplication::instance());
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/en.json")));
    }
    // Both files exist in every test: photo.png is the usual suggestion and other.png the name
    // already taken.
    void init()
    {
        m_folder = std::make_unique<test::TempFolder>();
        m_folder->write(QStringLiteral("photo.png"), "shown");
        m_folder->write(QStringLiteral("other.png"), "someone else's picture");
        m_scene = std::make_unique<test::QuickScene>(saveHostScene, QSize(800, 600));
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        // The tests check key focus and send keys, so the window has to be active first.
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        QObject* host = m_scene->find<QObject>(QStringLiteral("host"));
        QVERIFY(host);
        m_controller = host->property("controller").value<SaveDialogController*>();
        QVERIFY(m_controller);
        // Requests carry the root as their context, so it must lead to the same controller the
        // tests watch.
        QCOMPARE(SaveDialogController::hostFor(m_scene->root()), m_controller);
    }
    // Several tests end with the dialog still open. Cancelling lets the pending task finish while
    // the members it writes to and the scene still exist; then task, scene and folder go in that
    // order.
    void cleanup()
    {
        if (m_controller && m_controller->isBusy())
            m_controller->cancel();
        QTRY_VERIFY(!m_running || m_done);
        m_running.reset();
        m_scene.reset();
        m_folder.reset();
    }

    void opensInTheFileFolderWithItsNameAndSaysSave()
    {
        choose(path("photo.png"));
        QCOMPARE(m_controller->Folder(), m_folder->path());
        QQuickItem* box = item("SaveDialogNameBox");
        QCOMPARE(box->property("text").toString(), QStringLiteral("photo.png"));
        QCOMPARE(box->property("selectedText").toString(), QStringLiteral("photo"));
        QQuickItem* save = item("SaveDialogSaveButton");
        QVERIFY(save && save->isVisible());
        QCOMPARE(save->property("text").toString(), QStringLiteral("Save"));
        QCOMPARE(item("SaveDialogCancelButton")->property("text").toString(), QStringLiteral("Cancel"));
        QCOMPARE(item("SaveDialogPath")->property("text").toString(), m_folder->path());
    }

    void aNewNameTypedAndEnterIsChosen()
    {
        choose(path("photo.png"));
        type(QStringLiteral("fresh"));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_done);
        // The suggested name's extension is added to a name typed without one.
        QCOMPARE(m_chosen, std::optional<QString>(path("fresh.png")));
        QVERIFY(!m_controller->IsDialogOpen());
    }

    void anExistingNameAsksAndCancelGoesBackToTheDialog()
    {
        choose(path("photo.png"));
        type(QStringLiteral("other.png"));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Asking));
        QObject* question = object("SaveQuestionText");
        QVERIFY(question);
        QTRY_VERIFY(question->property("text").toString().contains(QStringLiteral("other.png")));
        QVERIFY(item("SaveQuestionReplaceButton")->isVisible());
        QVERIFY(!m_done);
        // The focus must have left the name box first, or Escape could reach the dialog instead of
        // the question.
        QTRY_VERIFY(!item("SaveDialogNameBox")->hasActiveFocus()); // the question has the keys
        press(Qt::Key_Escape); // the question's Cancel
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Browsing));
        QVERIFY(m_controller->IsDialogOpen());
        QTRY_VERIFY(item("SaveDialogNameBox")->hasActiveFocus());
        press(Qt::Key_Escape); // the dialog's Cancel
        QTRY_VERIFY(m_done);
        // A cancelled dialog gives an empty optional, not an empty path.
        QCOMPARE(m_chosen, std::nullopt);
    }

    void replaceTakesTheExistingName()
    {
        choose(path("photo.png"));
        type(QStringLiteral("other.png"));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Asking));
        QTRY_VERIFY(!item("SaveDialogNameBox")->hasActiveFocus()); // the question has the keys
        press(Qt::Key_Return); // Replace
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, std::optional<QString>(path("other.png")));
    }

    void everyTypedNameIsDecidedOnThePathItStandsFor()
    {
        // The question is asked for exactly the file that would be written, and a name that is
        // another file here (another letter case) is chosen as it was typed.
        const struct
        {
            // With photo.png suggested, "other.png " loses its trailing space and "other" gains
            // ".png", so both ask about other.png. "other.PNG" differs in case and counts as a new
            // file, which expects a file system that tells case apart.
            const char* typed;
            const char* asksAbout; // null: no question
            const char* chosen;
        } cases[] = {
            { "other.png", "other.png", "other.png" },
            { "other.png ", "other.png", "other.png" },
            { "other", "other.png", "other.png" },
            { "other.PNG", nullptr, "other.PNG" },
            { "other.Png", nullptr, "other.Png" },
            { "OTHER.png", nullptr, "OTHER.png" },
            { "..png", nullptr, "..png" },
        };
        // Every case opens a dialog of its own, since a chosen name ends the request.
        for (const auto& c : cases) {
            choose(path("photo.png"));
            type(QString::fromLatin1(c.typed));
            press(Qt::Key_Return);
            if (c.asksAbout) {
                QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Asking));
                QCOMPARE(m_controller->QuestionText(),
                    core::SaveTargetDecision::replaceQuestion(QString::fromLatin1(c.asksAbout)));
                QTRY_VERIFY(!item("SaveDialogNameBox")->hasActiveFocus());
                press(Qt::Key_Return); // Replace
            }
            // Without a question the one Return must be enough; an unexpected question would keep
            // m_done false until this times out.
            QTRY_VERIFY2(m_done, c.typed);
            QCOMPARE(m_chosen, std::optional<QString>(path(c.chosen)));
        }
    }

    void cancelChoosesNothing()
    {
        choose(path("photo.png"));
        // Emits the button's signal directly, so the test does not depend on where the button is
        // drawn.
        QMetaObject::invokeMethod(item("SaveDialogCancelButton"), "clicked");
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, std::nullopt);
    }

    void aRefusedNameSaysWhyAndStaysInTheDialog()
    {
        choose(path("photo.png"));
        type(QStringLiteral("notes.txt"));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Telling));
        QVERIFY(m_controller->MessageText().contains(QStringLiteral("notes.txt")));
        QTRY_VERIFY(!item("SaveDialogNameBox")->hasActiveFocus()); // the message has the keys
        press(Qt::Key_Return); // Close
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Browsing));
        // A refusal leaves the request unanswered, so another name can still be typed.
        QVERIFY(!m_done);
    }

    void aNameWithNothingToAddAnExtensionToSaysWhy()
    {
        choose(path("photo.png"));
        const struct
        {
            const char* typed;
            const char* says;
        } cases[] = { { "x.", "“x.” ends with a dot" }, { "x..", "“x..” ends with a dot" },
            { ".png", "“.png” is only an extension" } };
        // One dialog serves all three names, because each refusal returns to Browsing. Inside the
        // loop "item" is the case and hides the item() lookup.
        for (const auto& item : cases) {
            // Never "x..png", nor a hidden ".png.png".
            QCOMPARE(m_controller->resolve(QString::fromUtf8(item.typed)), path(item.typed));
            type(QString::fromUtf8(item.typed));
            press(Qt::Key_Return);
            QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Telling));
            QVERIFY2(m_controller->MessageText().startsWith(QString::fromUtf8(item.says)),
                qPrintable(m_controller->MessageText()));
            press(Qt::Key_Return); // Close
            QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Browsing));
        }
        QVERIFY(!m_done);
        // A hidden name with an extension is a name.
        QCOMPARE(m_controller->resolve(QStringLiteral(".cat.png")), path(".cat.png"));
    }

    void anExtensionOfAnotherFormatThanTheChosenOneSaysSo()
    {
        // The filter allows only .jpg and .jpeg, so other.png is refused here although the tests
        // without a filter accept it.
        choose(path("photo.jpg"), { QStringLiteral("JPEG (*.jpg *.jpeg)") });
        type(QStringLiteral("other.png"));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Telling));
        const QString message = m_controller->MessageText();
        QVERIFY2(message.contains(QStringLiteral("“other.png” does not have the extension of the chosen format (.jpg, "
                                                 ".jpeg)")),
            qPrintable(message));
        // The reason must be the chosen format, not that the program is unable to write PNG.
        QVERIFY2(!message.contains(QStringLiteral("cannot write")), qPrintable(message));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Browsing));
        // The second pattern of the filter counts as well: .jpeg passes though the suggestion ends
        // in .jpg.
        type(QStringLiteral("other.jpeg"));
        press(Qt::Key_Return);
        QTRY_VERIFY(m_done);
        QCOMPARE(m_chosen, std::optional<QString>(path("other.jpeg")));
    }

    // A typed name that is a folder opens it: "album" gets no ".png" and the request stays open.
    void foldersAreEnteredAndLeft()
    {
        m_folder->makeDir(QStringLiteral("album"));
        choose(path("photo.png"));
        type(QStringLiteral("album"));
        press(Qt::Key_Return);
        QTRY_COMPARE(m_controller->Folder(), path("album"));
        QVERIFY(!m_done);
        m_controller->goUp();
        QCOMPARE(m_controller->Folder(), m_folder->path());
    }

    void theQuestionBeforeAReplacementInPlace()
    {
        // Starts as the opposite of the expected answer, so the false checked after Escape must
        // come from the question. That false then serves the second part, which expects true.
        bool agreed = true;
        bool done = false;
        QCoro::Task<bool> question
            = m_service.ConfirmReplace(path("photo.png"), QStringLiteral("A note."), m_scene->root());
        QCoro::Task<void> asking = keepSaveAnswer(std::move(question), &agreed, &done);
        QTRY_COMPARE(m_controller->Mode(), int(SaveDialogController::Asking));
        QVERIFY(!m_controller->IsDialogOpen());
        QCOMPARE(m_controller->NoteText(), QStringLiteral("A note."));
        QTRY_VERIFY(item("SaveQuestionText") && item("SaveQuestionText")->isVisible());
        // No name box is open here whose loss of focus could be waited for, so a short pause comes
        // before the key.
        QTest::qWait(50);
        press(Qt::Key_Escape);
        QTRY_VERIFY(done);
        QVERIFY(!agreed);
        // A name that names no file has nothing to replace: no question.
        done = false;
        // new.png is not in the folder, so the answer must arrive as true with no key pressed.
        QCoro::Task<bool> none = m_service.ConfirmReplace(path("new.png"), {}, m_scene->root());
        QCoro::Task<void> fresh = keepSaveAnswer(std::move(none), &agreed, &done);
        QTRY_VERIFY(done);
        QVERIFY(agreed);
    }
};

// Makes the main() that runs the slots. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_SaveDialog)
#include "tst_SaveDialog.moc"
