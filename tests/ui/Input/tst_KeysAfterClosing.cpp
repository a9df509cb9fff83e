// The first key after a menu card, a menu or an editor closes, in the program's own main window with
// its input wired as the program wires it: the stitcher opened from the tools card and the annotation
// editor opened from the context menu have the keys while the card or the menu still fades out (for a
// minute here), and once the stitcher or the editor has closed, the window has them again - its
// content, where its own keys are heard - and the next key runs the window's command.
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/Theme/WindowScenes.h"
#include "ui/Input/MainWindowInput.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"

#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class TestKeysAfterClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_log.calls.clear();
        m_scene = std::make_unique<test::MainWindowScene>();
        QVERIFY2(m_scene->window, qPrintable(m_scene->errors));
        m_scene->vm.setNavigationService(&m_navigation);
        m_navigation.canNavigate = true;
        m_navigation.count = 2;
        m_navigation.index = 0;
        ui::MainWindowInput::attach(window(), &m_scene->vm);
        QTRY_VERIFY_WITH_TIMEOUT(core::KeybindingManager::HasCustomShortcuts(), 10000);
        window()->requestActivate();
        window()->contentItem()->forceActiveFocus();
    }

    void cleanup()
    {
        m_scene.reset();
        core::KeybindingManager::resetState();
        core::MainKeyboardShortcuts::resetState();
    }

    void theStitcherOpenedFromAFadingToolsCardHasTheKeysAndTheWindowHasThemOnceItCloses()
    {
        // The card is made when it is first asked for.
        m_scene->vm.MainWindow()->setIsToolsMenuVisible(true);
        QObject* card = nullptr;
        QTRY_VERIFY((card = m_scene->objectNamed(window()->contentItem(), QStringLiteral("ToolsMenu")))
            && card->property("opened").toBool());
        QVERIFY(fadeOutSlowly(card));

        // Its stitcher entry: the card closes and fades out, the stitcher opens over the view.
        QQuickItem* entry = drawn("ImageStitch");
        QVERIFY(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(entry));
        QTRY_VERIFY(m_scene->vm.MainWindow()->IsImageStitchOpen());
        QVERIFY(!card->property("opened").toBool());
        QVERIFY(card->property("visible").toBool());
        QQuickItem* stitcher = drawn("ImageStitchDialog");
        QVERIFY(stitcher);
        QVERIFY2(stitcher->hasActiveFocus(), qPrintable(focusName()));

        // Escape is the stitcher's: it closes; the window has the keys, and Right is its own again.
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(!m_scene->vm.MainWindow()->IsImageStitchOpen());
        QVERIFY(card->property("visible").toBool());
        QCOMPARE(window()->activeFocusItem(), window()->contentItem());
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_VERIFY2(stepsStarted() == 1, qPrintable(m_log.calls.join(u',')));
        QVERIFY(m_log.calls.first().startsWith(QStringLiteral("Iterate(1)")));
    }

    void theEditorOpenedFromAFadingContextMenuHasTheKeysAndTheWindowHasThemOnceItCloses()
    {
        QObject* menu = window()->findChild<QObject*>(QStringLiteral("ImageContextMenu"));
        QQuickItem* area = m_scene->itemNamed(window()->contentItem(), QStringLiteral("ContextMenuArea"));
        QVERIFY(menu && area);
        const QPoint middle(window()->width() / 2, window()->height() / 2);
        QTest::mouseClick(window(), Qt::RightButton, {}, middle);
        QTRY_VERIFY(menu->property("opened").toBool());
        // A menu that fades out, as a card does.
        QVERIFY(fadeOutSlowly(menu));

        QQuickItem* entry = drawn("Mosaic brush");
        QVERIFY(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(entry));
        QTRY_VERIFY(m_scene->vm.AnnotationEditor() != nullptr);
        QVERIFY(!menu->property("opened").toBool());
        QVERIFY(menu->property("visible").toBool());
        QQuickItem* editor = drawn("AnnotationEditor");
        QVERIFY(editor);
        QTRY_VERIFY2(editor->hasActiveFocus(), qPrintable(focusName()));

        m_scene->vm.AnnotationEditor()->Close();
        QTRY_VERIFY(m_scene->vm.AnnotationEditor() == nullptr);
        QVERIFY(menu->property("visible").toBool());
        QCOMPARE(window()->activeFocusItem(), window()->contentItem());
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_VERIFY2(stepsStarted() == 1, qPrintable(m_log.calls.join(u',')));
        QVERIFY(m_log.calls.first().startsWith(QStringLiteral("Iterate(1)")));
    }

private:
    QQuickWindow* window() const { return m_scene->window.get(); }

    // A shown item of the window (pop-ups included) by its object name.
    QQuickItem* drawn(const char* name) const
    {
        return m_scene->itemNamed(window()->contentItem(), QString::fromUtf8(name));
    }

    static QPoint centreOf(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    QString focusName() const
    {
        const QQuickItem* item = window()->activeFocusItem();
        return item ? QString::fromLatin1(item->metaObject()->className()) + u' ' + item->objectName()
                    : QStringLiteral("nothing");
    }

    // Gives the pop-up an exit transition of a minute.
    bool fadeOutSlowly(QObject* popUp)
    {
        QQmlComponent fade(&m_scene->engine);
        fade.setData(
            "import QtQuick\nTransition { NumberAnimation { property: \"opacity\"; to: 0; duration: 60000 } }", QUrl());
        QObject* exit = fade.create();
        if (!exit)
            return false;
        exit->setParent(popUp);
        return popUp->setProperty("exit", QVariant::fromValue(exit));
    }

    // The navigation steps that started.
    int stepsStarted() const { return int(m_log.calls.filter(QStringLiteral(" start")).size()); }

    test::CallLog m_log;
    test::FakeNavigation m_navigation { m_log };
    std::unique_ptr<test::MainWindowScene> m_scene;
};

QTEST_MAIN(TestKeysAfterClosing)
#include "tst_KeysAfterClosing.moc"
