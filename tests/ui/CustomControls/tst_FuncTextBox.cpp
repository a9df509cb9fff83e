// The function text box: its context actions, first-click select-all and the numeric box's filter.
#include "tests/ui/CustomControls/QuickScene.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

// Drives a text box and its numeric sibling through real key and mouse events, and reads the
// results back as QML properties. Each test gets a fresh scene from init(). The menu tests share
// one path: openMenu() right-clicks the box and waits, entries() lists the menu's items, and
// closeMenu() waits until the menu is gone. trigger() joins these steps for a single entry.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The box's text is a binding on source, not a plain value; clearKeepsTheBinding() depends on
// that.
const QByteArray boxScene = R"(
import QtQuick
import Mervane.Ui
Item {
    property string source: "abcd"
    FuncTextBox {
        objectName: "box"
        x: 20; y: 20; width: 200; height: 30
        text: parent.source
    }
    NumTextBox {
        objectName: "numbers"
        x: 20; y: 80; width: 200; height: 30
    }
}
)";

} // namespace

class TestFuncTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so text, focus and selection start anew. A
    // failure here skips the test body.
    void init()
    {
        m_scene = std::make_unique<test::QuickScene>(boxScene);
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        m_box = m_scene->find(QStringLiteral("box"));
        QVERIFY(m_box);
    }

    // The scene owns the box, so the borrowed pointer is dropped before the scene is destroyed.
    void cleanup()
    {
        m_box = nullptr;
        m_scene.reset();
    }

    void contextMenuHasFiveEntriesBuiltOnce()
    {
        QObject* menu = openMenu();
        // Kept for the second opening, where the same pointers in the same order show that no
        // entry was built again.
        const QList<QObject*> first = entries(menu);
        QCOMPARE(first.size(), 5);
        QStringList headers;
        for (QObject* entry : first)
            headers << entry->property("text").toString();
        // No language loaded: each header is its key.
        QCOMPARE(headers, (QStringList { "SelectAll", "Cut", "Copy", "FilePaste", "Clear" }));
        for (QObject* entry : first)
            QVERIFY(entry->property("enabled").toBool());
        QVERIFY(m_box->property("menuActive").toBool());
        closeMenu(menu);
        QVERIFY(!m_box->property("menuActive").toBool());

        // A second opening reuses the same entries.
        QObject* again = openMenu();
        QCOMPARE(entries(again), first);
        closeMenu(again);
    }

    void menuKeyOpensTheMenu()
    {
        m_box->forceActiveFocus();
        QTest::keyClick(&m_scene->window(), Qt::Key_Menu);
        // openMenu() would right-click, so the menu is fetched and awaited here by hand to leave
        // the key as the only cause.
        auto* menu = m_box->property("contextMenu").value<QObject*>();
        QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 5000);
        QCOMPARE(entries(menu).size(), 5);
        closeMenu(menu);
    }

    void typingGoesOnAfterTheMenuCloses_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Select all") << false;
    }

    // Runs once per row, closing the menu either with Escape or through its first entry.
    void typingGoesOnAfterTheMenuCloses()
    {
        QFETCH(bool, byEscape);
        m_box->forceActiveFocus();
        QTest::keyClick(&m_scene->window(), Qt::Key_End);
        QObject* menu = openMenu();
        if (byEscape) {
            QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        } else {
            // value(0) gives null for an empty list, where operator[] would assert.
            QObject* selectAll = entries(menu).value(0);
            QVERIFY(selectAll);
            // Emitting the signal runs the entry's handler but is not a real click, so the menu is
            // closed by a separate call.
            QMetaObject::invokeMethod(selectAll, "triggered");
            QMetaObject::invokeMethod(menu, "close");
        }
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 5000);
        // The box has the keyboard again: keys edit it, none is swallowed until a click.
        QTRY_VERIFY_WITH_TIMEOUT(m_box->hasActiveFocus(), 5000);
        // After "Select all" the whole text is selected and X would replace it. End drops the
        // selection and puts the caret last, so both rows finish with "abcdx".
        QTest::keyClick(&m_scene->window(), Qt::Key_End);
        QTest::keyClick(&m_scene->window(), Qt::Key_X);
        QCOMPARE(m_box->property("text").toString(), QStringLiteral("abcdx"));
    }

    void readOnlyDisablesCutPasteAndClear()
    {
        m_box->setProperty("readOnly", true);
        QObject* menu = openMenu();
        QList<bool> enabled;
        for (QObject* entry : entries(menu))
            enabled << entry->property("enabled").toBool();
        // In menu order: select all and copy stay usable, while cut, paste and clear, which change
        // the text, do not.
        QCOMPARE(enabled, (QList<bool> { true, false, true, false, false }));
        closeMenu(menu);

        // Making the box writable again must bring the entries back, so they have to follow
        // readOnly rather than be fixed at the first opening.
        m_box->setProperty("readOnly", false);
        menu = openMenu();
        for (QObject* entry : entries(menu))
            QVERIFY(entry->property("enabled").toBool());
        closeMenu(menu);
    }

    void actionsWorkOnTheText()
    {
        // Starts from an empty clipboard, so that "abcd" can only have come from the copy entry.
        QGuiApplication::clipboard()->clear();
        trigger(0); // select all
        QCOMPARE(m_box->property("selectedText").toString(), QStringLiteral("abcd"));
        trigger(2); // copy
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abcd"));
        trigger(0);
        trigger(1); // cut
        QCOMPARE(m_box->property("text").toString(), QString());
        // The cut left the box empty and "abcd" on the clipboard, so pasting restores exactly the
        // old text.
        trigger(3); // paste
        QCOMPARE(m_box->property("text").toString(), QStringLiteral("abcd"));
    }

    // An ordinary assignment to text from QML would end its binding. Here the text goes from
    // "abcd" to empty, and a change of source to "xyz" must still reach the box.
    void clearKeepsTheBinding()
    {
        trigger(4);
        QCOMPARE(m_box->property("text").toString(), QString());
        m_scene->root()->setProperty("source", QStringLiteral("xyz"));
        QCOMPARE(m_box->property("text").toString(), QStringLiteral("xyz"));
    }

    void firstClickSelectsAllThenPlacesTheCaret()
    {
        // Select-all belongs to the click that brings the focus, so the box must not have it yet.
        QVERIFY(!m_box->hasActiveFocus());
        const QPoint inBox = m_box->mapToScene(QPointF(12, 15)).toPoint();
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, inBox);
        QVERIFY(m_box->hasActiveFocus());
        QCOMPARE(m_box->property("selectedText").toString(), QStringLiteral("abcd"));
        // The caret stands at the end of the four selected characters.
        QCOMPARE(m_box->property("cursorPosition").toInt(), 4);

        // A right press does not disarm; only the next left press would select all.
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, inBox, 400);
        QCOMPARE(m_box->property("selectedText").toString(), QString());
        // The second click comes 400 ms later at x = 12, near the left edge, so the caret lands
        // before the end of "abcd" and nothing stays selected.
        QVERIFY(m_box->property("cursorPosition").toInt() < 4);
    }

    void numericBoxKeepsDigits()
    {
        QQuickItem* numbers = m_scene->find(QStringLiteral("numbers"));
        numbers->forceActiveFocus();
        // Sends one key event per character, as typing would; setting the text property would not
        // exercise the key handling. Of "12a3- .," only 1, 2 and 3 remain.
        for (const char key : QByteArray("12a3- .,"))
            QTest::keyClick(&m_scene->window(), key);
        QCOMPARE(numbers->property("text").toString(), QStringLiteral("123"));
        // Ctrl+A still selects; Escape leaves the focus in the box.
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(numbers->property("selectedText").toString(), QStringLiteral("123"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QVERIFY(numbers->hasActiveFocus());
        // Editing keys reach the box.
        QTest::keyClick(&m_scene->window(), Qt::Key_End);
        // End has dropped the selection made by Ctrl+A, so Backspace removes only the 3 and not
        // the whole text.
        QTest::keyClick(&m_scene->window(), Qt::Key_Backspace);
        QCOMPARE(numbers->property("text").toString(), QStringLiteral("12"));
    }

private:
    // Right-clicks inside the box and returns its menu once fully opened. The menu stays owned by
    // the QML side.
    QObject* openMenu()
    {
        const QPoint inBox = m_box->mapToScene(QPointF(50, 15)).toPoint();
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, inBox);
        auto* menu = m_box->property("contextMenu").value<QObject*>();
        // On failure the macro executes a plain return, which a function returning a pointer
        // cannot contain; the lambda gives it a void scope. A timeout is recorded as a failure,
        // yet the menu is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 5000); }();
        return menu;
    }

    // Waits until the menu is no longer visible, because a closing transition may still run after
    // close() returns and would disturb the next opening.
    static void closeMenu(QObject* menu)
    {
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 5000);
    }

    // Asks the menu through its meta-object, so no C++ menu type is needed. The items stay owned
    // by the menu.
    static QList<QObject*> entries(QObject* menu)
    {
        QList<QObject*> items;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            items << item;
        }
        return items;
    }

    // Runs one entry by its place: 0 select all, 1 cut, 2 copy, 3 paste, 4 clear. A failed check
    // in here leaves only this helper, not the calling test.
    void trigger(int index)
    {
        QObject* menu = openMenu();
        QObject* entry = entries(menu).value(index);
        QVERIFY(entry);
        QMetaObject::invokeMethod(entry, "triggered");
        closeMenu(menu);
    }

    std::unique_ptr<test::QuickScene> m_scene;
    // Borrowed from m_scene and valid only between init() and cleanup().
    QQuickItem* m_box = nullptr;
};

QTEST_MAIN(TestFuncTextBox)
#include "tst_FuncTextBox.moc"
