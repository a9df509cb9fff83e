// The image stitcher as a user meets it in the main view: the tools command opens its card over the
// view with the shown file in the list, the modal layer held; the list is built with the card's own
// buttons (add through the picker, remove, move up and down), the direction, spacing and background
// are set through their controls, and Save asks the save-target service, writes the joined picture
// and hands it to the viewer; Save with one picture says so in the error colour; Escape closes it and
// the flag and the layer go.
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/ImageEditing/FakeSaveTarget.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"
#include "ui/Views/UC/PopUps/ImageStitchController.h"

#include <QImage>
#include <QImageReader>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

// Qt Test runs init() and cleanup() around each test function, so each gets its own view model,
// shell and scene, while the folder is shared by them all.
class tst_ImageStitchDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The settings are shared by the whole process, so each test starts again from the
        // defaults.
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_shown = m_folder.filePath(QStringLiteral("shown.png"));
        // A failed check here makes Qt Test skip the test function, so no test runs without its
        // shown picture.
        QVERIFY(picture.save(m_shown));
        m_vm->Orvixer()->setFileInfo(QFileInfo(m_shown));
        // The shown file and the view are set before the scene is built, so the main view comes up
        // on the picture from the start.
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        const QVariantMap properties { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) },
            { QStringLiteral("shell"), QVariant::fromValue(m_shell.get()) } };
        // The window is larger than the 816 x 676 the stitcher claims for its card, so the whole
        // card can be clicked.
        m_scene = std::make_unique<test::QuickScene>(
            "import QtQuick\nimport Mervane.Ui\nMainView {}\n", QSize(1000, 760), properties);
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
    }

    void cleanup()
    {
        // Reverse order of creation: the items in the scene use the shell and the view model, and
        // the shell was built on the view model.
        m_scene.reset();
        m_shell.reset();
        m_vm.reset();
    }

    void theToolsCommandOpensTheCardWithTheShownFile()
    {
        // The dialog does not exist until it is opened, so later tests can take its absence from
        // the tree as closed.
        QVERIFY(!find("ImageStitchDialog"));
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
        // Opened first so that the test can see the command close it again.
        m_vm->MainWindow()->setIsToolsMenuVisible(true);
        QVERIFY(m_vm->Tools()->OpenImageStitchCommand());
        m_vm->Tools()->OpenImageStitchCommand()->execute();
        // The QTRY checks keep the event loop running until they hold or time out, which gives the
        // QML bindings and loaders time to follow the view model.
        QTRY_VERIFY(m_vm->MainWindow()->IsImageStitchOpen());
        QVERIFY(!m_vm->MainWindow()->IsToolsMenuVisible());
        QTRY_VERIFY(find("ImageStitchDialog"));
        QVERIFY(core::DialogState::instance().IsDialogOpen());
        QQuickItem* card = find("ImageStitchCard");
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->property("color").value<QColor>(),
            ui::Theme::instance()->color(QStringLiteral("MainBackgroundColor")));
        QCOMPARE(find("TitleText")->property("text").toString(), QStringLiteral("Image stitch"));
        QCOMPARE(find("CountText")->property("text").toString(),
            QStringLiteral("1 image selected. List order is the output order."));
        // The dialog makes its own controller, so the test reads it from the QML property. The
        // cast gives null if the property holds something else.
        auto* controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        QVERIFY(controller);
        QCOMPARE(controller->Files(), QStringList { m_shown });
        // Without the save-target service there is no saving.
        QVERIFY(!find("SaveButton")->isEnabled());
    }

    void theSwatchesFillTheColourBoxAndOnePictureIsNotEnough()
    {
        // The view model gets only a pointer to this local, so the service is taken out again at
        // the end, once the dialog has gone.
        test::FakeSaveTarget targets;
        m_vm->setSaveTargetService(&targets);
        // Sets the flag directly; the way through the tools menu has a test of its own.
        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        // The swatches carry their colour in the object name, which is how a test picks one.
        QQuickItem* black = find("Swatch#FF000000");
        QVERIFY(black);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(black));
        QTRY_COMPARE(find("BackgroundBox")->property("text").toString(), QStringLiteral("#FF000000"));

        QQuickItem* save = find("SaveButton");
        // One picture does not disable the button: the entries are counted when Save is pressed,
        // so that the user gets a message.
        QVERIFY(save->isEnabled());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(save));
        QQuickItem* status = find("StatusText");
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Select at least two images."));
        QCOMPARE(status->property("color").value<QColor>(),
            ui::Theme::instance()->color(QStringLiteral("EditorCardErrorColor")));
        QVERIFY(targets.requests.isEmpty());
        m_vm->MainWindow()->setIsImageStitchOpen(false);
        QTRY_VERIFY(!find("ImageStitchDialog"));
        m_vm->setSaveTargetService(nullptr);
    }

    void theCardsControlsBuildTheListAndSaveTheJoinedPicture()
    {
        // Declared before the navigation fake, which writes into it, so that it also outlives it.
        test::CallLog log;
        test::FakeNavigation navigation { log };
        test::FakeSaveTarget targets;
        m_vm->setSaveTargetService(&targets);
        m_vm->setNavigationService(&navigation);
        QImage square(10, 10, QImage::Format_RGB32);
        square.fill(Qt::blue);
        const QString second = m_folder.filePath(QStringLiteral("second.png"));
        QVERIFY(square.save(second));
        // Only a path; nothing is ever saved there.
        const QString missing = m_folder.filePath(QStringLiteral("gone.png"));

        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        auto* controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        QVERIFY(controller);
        // The picker answers with a file twice and one that is not there.
        controller->setFileSelector([second, missing]() -> QCoro::Task<QStringList> {
            co_return QStringList { second, missing, second };
        });
        click("AddButton");
        // The shown picture stays first, the missing file is left out and the doubled one comes in
        // twice.
        QTRY_COMPARE(controller->Files(), (QStringList { m_shown, second, second }));
        QCOMPARE(find("CountText")->property("text").toString(),
            QStringLiteral("3 images selected. List order is the output order."));

        // Nothing selected: the list buttons are off. The last entry goes, its neighbour is selected.
        QVERIFY(!find("RemoveButton")->isEnabled());
        // The list view creates its rows some time after the model changes, so the test waits for
        // the row before it takes its position.
        QTRY_VERIFY(entry(2));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(entry(2)));
        QTRY_COMPARE(controller->SelectedIndex(), 2);
        // Row 2 is the last of three, so there is nowhere further down to go.
        QVERIFY(!find("MoveDownButton")->isEnabled());
        click("RemoveButton");
        QTRY_COMPARE(controller->Files(), (QStringList { m_shown, second }));
        // With row 2 gone the selection moves to the new last row, so the next click on a list
        // button has an entry to act on.
        QCOMPARE(controller->SelectedIndex(), 1);
        QCOMPARE(find("CountText")->property("text").toString(),
            QStringLiteral("2 images selected. List order is the output order."));
        click("MoveUpButton");
        QTRY_COMPARE(controller->Files(), (QStringList { second, m_shown }));
        // The selection follows the picture it was on, which is now the first, and that in turn
        // switches the up button off.
        QCOMPARE(controller->SelectedIndex(), 0);
        QVERIFY(!find("MoveUpButton")->isEnabled());
        click("MoveDownButton");
        QTRY_COMPARE(controller->Files(), (QStringList { m_shown, second }));
        QCOMPARE(controller->SelectedIndex(), 1);

        // Top to bottom, a gap typed as 7.9 (its whole part counts), the dark slate swatch.
        click("VerticalRadio");
        QTRY_VERIFY(!controller->IsHorizontal());
        QQuickItem* spacing = find("SpacingBox");
        // Searched from the spacing box and not from the root, so that a text field of the same
        // name in another control is not taken.
        QQuickItem* spacingText = itemNamed(spacing, QStringLiteral("textBox"));
        QVERIFY(spacingText);
        spacingText->forceActiveFocus();
        // Key events go to the item with active focus, so the typing has to wait for it.
        QTRY_VERIFY(spacingText->hasActiveFocus());
        // Selects the old value, so that the typed digits replace it instead of being added to it.
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : { '7', '.', '9' })
            QTest::keyClick(&m_scene->window(), key);
        // Return commits the text to the controller.
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_COMPARE(controller->Spacing(), 7);
        // The box must also show the number that was kept, not the 7.9 that was typed.
        QCOMPARE(spacing->property("value").toInt(), 7);
        click("Swatch#FF1E293B");
        QTRY_COMPARE(find("BackgroundBox")->property("text").toString(), QStringLiteral("#FF1E293B"));

        // Cancelling the save dialog changes nothing.
        click("SaveButton");
        // The fake has no answer yet, so this request ends as a cancelled dialog.
        QTRY_COMPARE(targets.requests.size(), 1);
        QCOMPARE(targets.requests.first().suggestedPath, m_folder.filePath(QStringLiteral("shown-stitched.png")));
        QVERIFY(targets.requests.first().context);
        // Waits for the first save to end, since the button has to be enabled for the second
        // click.
        QTRY_VERIFY(find("SaveButton")->isEnabled());
        QVERIFY(find("StatusText")->property("text").toString().isEmpty());

        const QString target = m_folder.filePath(QStringLiteral("joined.png"));
        targets.answer = target;
        click("SaveButton");
        QQuickItem* status = find("StatusText");
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Saved: ") + target);
        QCOMPARE(status->property("color").value<QColor>(),
            ui::Theme::instance()->color(QStringLiteral("EditorCardStatusColor")));
        // The fake navigation logs the call by which the viewer is told to load the written file.
        QTRY_VERIFY(log.calls.contains(QStringLiteral("LoadPicFromFile(%1)").arg(target)));
        QVERIFY(find("SaveButton")->isEnabled());
        QVERIFY(find("ImageStitchDialog"));

        // 30 × 20 red over 10 × 10 blue, 7 rows of slate between them, the blue centred.
        const QImage written = QImageReader(target).read();
        // The width is that of the wider picture, 30, and the height 20 + 7 + 10 = 37. Red takes
        // rows 0 to 19, slate rows 20 to 26 and blue rows 27 to 36. Blue starts at column (30 -
        // 10) / 2 = 10 and ends at 19, so columns 9 and 20 are the first background pixels on
        // either side.
        QCOMPARE(written.size(), QSize(30, 37));
        QCOMPARE(written.pixel(15, 10), QColor(Qt::red).rgb());
        QCOMPARE(written.pixel(15, 23), 0xFF1E293Bu);
        QCOMPARE(written.pixel(15, 31), QColor(Qt::blue).rgb());
        QCOMPARE(written.pixel(9, 31), 0xFF1E293Bu);
        QCOMPARE(written.pixel(20, 31), 0xFF1E293Bu);
        // The sources are as they were.
        QCOMPARE(QImageReader(m_shown).read().size(), QSize(30, 20));

        // The dialog goes first, then the services, so that no open controller is left when the
        // local fakes are destroyed.
        m_vm->MainWindow()->setIsImageStitchOpen(false);
        QTRY_VERIFY(!find("ImageStitchDialog"));
        m_vm->setSaveTargetService(nullptr);
        m_vm->setNavigationService(nullptr);
    }

    void escapeClosesItAndEachOpeningStartsAfresh()
    {
        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        auto* controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        // Changes a value away from its default, so that the second opening can show it was not
        // carried over.
        controller->setSpacing(40);
        controller->removeSelected();
        // Escape reaches the dialog only while it has the focus, which it takes some time after it
        // appears.
        QTRY_VERIFY(find("ImageStitchDialog")->hasActiveFocus());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_vm->MainWindow()->IsImageStitchOpen());
        QTRY_VERIFY(!find("ImageStitchDialog"));
        QVERIFY(!core::DialogState::instance().IsDialogOpen());

        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        // Read anew, because the first controller belonged to the dialog that has closed.
        controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        QCOMPARE(controller->Spacing(), 0);
        QCOMPARE(controller->Files(), QStringList { m_shown });
        // The close button closes it as well.
        QTRY_VERIFY(find("CloseButton")->isVisible());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(find("CloseButton")));
        QTRY_VERIFY(!m_vm->MainWindow()->IsImageStitchOpen());
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
    }

private:
    // Clicks a control in its centre with real mouse events. A missing, hidden or disabled control
    // fails the check under its own name, where the click would otherwise have no effect and only
    // a later wait would time out.
    void click(const char* name)
    {
        QQuickItem* item = find(name);
        QVERIFY2(item && item->isVisible() && item->isEnabled(), name);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(item));
    }
    // The list's row at `index`, found by its text and place among the rows shown.
    QQuickItem* entry(int index) const
    {
        // The list control hands out its inner view through a property; until both exist there is
        // no row to find.
        QQuickItem* list = find("FilesList");
        auto* view = list ? list->property("listView").value<QQuickItem*>() : nullptr;
        if (!view)
            return nullptr;
        QQuickItem* row = nullptr;
        // Called by name because the list view's C++ class is not part of Qt's public API. The
        // answer is null for a row the view has not created, so callers wait until they get one.
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        return row;
    }
    // Searched through the visual tree: Repeater delegates are children of their visual parent only.
    QQuickItem* find(const char* name) const { return itemNamed(m_scene->root(), QString::fromLatin1(name)); }
    // Searches depth first and returns the first item with the name, the starting item included. A
    // null start gives null, so a lookup inside a control that was not found is harmless.
    static QQuickItem* itemNamed(QQuickItem* item, const QString& name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children) {
            if (QQuickItem* found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }

    // Outlives the single tests, so init() writes the shown picture to the same path each time.
    test::TempFolder m_folder;
    QString m_shown;
    // These three are declared in the order they depend on each other; members are destroyed in
    // reverse, which matches cleanup().
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<ui::MainWindowController> m_shell;
    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(tst_ImageStitchDialog)
#include "tst_ImageStitchDialog.moc"
