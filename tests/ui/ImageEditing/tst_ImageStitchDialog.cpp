// The image stitcher as a user meets it in the main view: the tools command opens its card over the
// view with the shown file in the list, the modal layer held; the palette fills the colour box; Save
// with one picture says so in the error colour; Escape closes it and the flag and the layer go.
#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/ImageEditing/FakeSaveTarget.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"
#include "ui/Views/UC/PopUps/ImageStitchController.h"

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_ImageStitchDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_shell = std::make_unique<ui::MainWindowController>(m_vm.get());
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_shown = m_folder.filePath(QStringLiteral("shown.png"));
        QVERIFY(picture.save(m_shown));
        m_vm->Orvixer()->setFileInfo(QFileInfo(m_shown));
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
        const QVariantMap properties { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) },
            { QStringLiteral("shell"), QVariant::fromValue(m_shell.get()) } };
        m_scene = std::make_unique<test::QuickScene>(
            "import QtQuick\nimport Mervane.Ui\nMainView {}\n", QSize(1000, 760), properties);
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
    }

    void cleanup()
    {
        m_scene.reset();
        m_shell.reset();
        m_vm.reset();
    }

    void theToolsCommandOpensTheCardWithTheShownFile()
    {
        QVERIFY(!find("ImageStitchDialog"));
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
        m_vm->MainWindow()->setIsToolsMenuVisible(true);
        QVERIFY(m_vm->Tools()->OpenImageStitchCommand());
        m_vm->Tools()->OpenImageStitchCommand()->execute();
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
            QStringLiteral("1 images selected. List order is the output order."));
        auto* controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        QVERIFY(controller);
        QCOMPARE(controller->Files(), QStringList { m_shown });
        // Without the save-target service there is no saving.
        QVERIFY(!find("SaveButton")->isEnabled());
    }

    void theSwatchesFillTheColourBoxAndOnePictureIsNotEnough()
    {
        test::FakeSaveTarget targets;
        m_vm->setSaveTargetService(&targets);
        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        QQuickItem* black = find("Swatch#FF000000");
        QVERIFY(black);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(black));
        QTRY_COMPARE(find("BackgroundBox")->property("text").toString(), QStringLiteral("#FF000000"));

        QQuickItem* save = find("SaveButton");
        QVERIFY(save->isEnabled());
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(save));
        QQuickItem* status = find("StatusText");
        QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Select at least two images."));
        QCOMPARE(status->property("color").value<QColor>(),
            ui::Theme::instance()->color(QStringLiteral("EditorStatusErrorColor")));
        QVERIFY(targets.requests.isEmpty());
        m_vm->MainWindow()->setIsImageStitchOpen(false);
        QTRY_VERIFY(!find("ImageStitchDialog"));
        m_vm->setSaveTargetService(nullptr);
    }

    void escapeClosesItAndEachOpeningStartsAfresh()
    {
        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
        auto* controller = qobject_cast<ui::ImageStitchController*>(
            find("ImageStitchDialog")->property("controller").value<QObject*>());
        controller->setSpacing(40);
        controller->removeSelected();
        QTRY_VERIFY(find("ImageStitchDialog")->hasActiveFocus());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_vm->MainWindow()->IsImageStitchOpen());
        QTRY_VERIFY(!find("ImageStitchDialog"));
        QVERIFY(!core::DialogState::instance().IsDialogOpen());

        m_vm->MainWindow()->setIsImageStitchOpen(true);
        QTRY_VERIFY(find("ImageStitchDialog"));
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
    // Searched through the visual tree: Repeater delegates are children of their visual parent only.
    QQuickItem* find(const char* name) const { return itemNamed(m_scene->root(), QString::fromLatin1(name)); }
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

    test::TempFolder m_folder;
    QString m_shown;
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<ui::MainWindowController> m_shell;
    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(tst_ImageStitchDialog)
#include "tst_ImageStitchDialog.moc"
