// Crop mode as a user meets it: "Crop" puts the overlay in place of the viewer with a centred
// selection, the handles and the border move and resize it inside the image, the label shows the
// pixel size, keys go to crop mode only, and Escape brings the viewer back.
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/Crop/CropFunctions.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/ImageCropperViewModel.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICopyFeedback.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

#include <Magick++.h>

#include <qcoro/qcorotask.h>

#include <memory>

// A statically linked QML module has to be referenced like this, or the linker may drop its plugin
// and the scene's import of Mervane.Ui fails.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

// The property vm is required, so each test that loads this scene must pass a value under exactly
// that name, or the root item is not created.
const QByteArray overlayScene = R"(
import QtQuick
import Mervane.Ui
Item {
    required property MainViewModel vm
    CropControl { objectName: "Overlay"; vm: parent.vm }
}
)";

// 40 x 30, three frames of solid colours.
QByteArray threeFrameGif()
{
    test::GifLayout layout;
    layout.width = 40;
    layout.height = 30;
    layout.globalTable = { qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    layout.loopCount = 0;
    // Each frame is filled with one palette index, giving red, green and blue in turn; black at
    // index 0 stays unused.
    for (int index : { 1, 2, 3 }) {
        test::GifFrameLayout frame;
        frame.width = 40;
        frame.height = 30;
        frame.indexes = std::vector<int>(40 * 30, index);
        frame.delay = 10;
        layout.frames.push_back(frame);
    }
    return test::writeGif(layout);
}

// Repeater delegates are children of their visual parent only.
QQuickItem* cropItemNamed(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Depth first: an item is compared before its children, and the first match ends the search. A
    // name that occurs twice therefore gives the earlier item.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = cropItemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, so every test starts with a fresh
// view model and crop service and with the viewer showing. Tests that need the overlay itself load
// it into m_scene; the others drive the crop objects directly.
class tst_CropMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Settings are shared by the whole process, so they are reset here and a value changed by
        // one test does not reach the next.
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_crop = std::make_unique<ui::CropFunctions>(m_vm.get());
        // The two objects point at each other: the service was built with the view model, and now
        // the view model learns of the service. Cleanup has to undo both links.
        m_vm->setCropService(m_crop.get());
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        m_vm->Orvixer()->setImageSource(picture);
        // No file is loaded, so the sizes a loader would supply are set by hand to match the
        // picture.
        m_vm->Orvixer()->setPixelWidth(800);
        m_vm->Orvixer()->setPixelHeight(600);
        m_vm->Orvixer()->setImageWidth(800);
        m_vm->Orvixer()->setImageHeight(600);
        // With a ratio of 1 a unit on the overlay equals one image pixel, so the tests can compare
        // selection and pixel numbers directly.
        m_vm->Orvixer()->setAspectRatio(1);
        m_vm->MainWindow()->setCurrentView(ui::MainWindowViewModel::ViewKind::ImageViewer);
    }

    void cleanup()
    {
        // The order matters. The scene goes first because its QML uses the view model, then the
        // view model lets go of the service before that is destroyed, and the view model goes last
        // because the service was given a plain pointer to it.
        m_scene.reset();
        m_vm->setCropService(nullptr);
        m_crop.reset();
        m_vm.reset();
    }

    void startShowsTheOverlayAndEscapeLeaves()
    {
        QVERIFY(m_crop->DetermineIfShouldBeEnabled());
        // The call runs the event loop until the coroutine has finished, so the checks below see
        // the completed switch of views.
        QCoro::waitFor(m_crop->StartCropControlAsync());
        QVERIFY(m_crop->IsCropping());
        QCOMPARE(m_vm->MainWindow()->CurrentView(), ui::MainWindowViewModel::ViewKind::CropView);
        QVERIFY(qobject_cast<ui::ImageCropperViewModel*>(m_vm->Crop()));
        // A second start while cropping does nothing.
        QObject* first = m_vm->Crop();
        QCoro::waitFor(m_crop->StartCropControlAsync());
        // Comparing the pointer shows that the running cropper, and with it the user's selection,
        // was not replaced.
        QCOMPARE(m_vm->Crop(), first);

        // An arrow key comes first, to show that crop mode does not end on just any key.
        QCoro::waitFor(m_crop->KeyDownHandler(core::Key::Right));
        QVERIFY(m_crop->IsCropping());
        QCoro::waitFor(m_crop->KeyDownHandler(core::Key::Escape));
        QVERIFY(!m_crop->IsCropping());
        QVERIFY(!m_vm->Crop());
        QCOMPARE(m_vm->MainWindow()->CurrentView(), ui::MainWindowViewModel::ViewKind::ImageViewer);
    }

    void theBottomGalleryMakesRoomForTheOverlayAndComesBack()
    {
        using Mode = ui::GalleryViewModel::Mode;
        struct Case
        {
            const char* name;
            bool shownByView; // false: preview mode or the hidden interface keep it out of sight
            Mode whileCropping;
            Mode afterwards;
        };
        const Case cases[] = {
            { "shown", true, Mode::Closed, Mode::ClosedToBottom },
            { "kept out of sight", false, Mode::BottomNoAnimation, Mode::BottomNoAnimation },
        };
        for (const Case& c : cases) {
            ui::settings::gallery().IsBottomGalleryShown = true;
            // Two flags are involved: the user's setting, on in both rows, and what the view
            // really shows, which comes from the row. Only a gallery that is on screen has to
            // close and reopen.
            m_vm->Gallery()->setIsBottomGalleryShown(c.shownByView);
            // Both rows share one view model, so the mode the first row left behind is put back.
            // From this same start, an unchanged mode in the second row shows that cropping left
            // the gallery alone.
            m_vm->Gallery()->setGalleryMode(Mode::BottomNoAnimation);
            QCoro::waitFor(m_crop->StartCropControlAsync());
            QVERIFY2(m_crop->IsCropping(), c.name);
            QCOMPARE(m_vm->Gallery()->GalleryMode(), c.whileCropping);
            // Only the layout changes: the setting keeps its value.
            QVERIFY2(ui::settings::gallery().IsBottomGalleryShown, c.name);
            QCoro::waitFor(m_crop->KeyDownHandler(core::Key::Escape));
            QVERIFY2(!m_crop->IsCropping(), c.name);
            QCOMPARE(m_vm->Gallery()->GalleryMode(), c.afterwards);
            QVERIFY2(ui::settings::gallery().IsBottomGalleryShown, c.name);
        }
    }

    void rotatedOrMirroredImagesCannotBeCropped()
    {
        m_vm->Orvixer()->setRotationAngle(90);
        QVERIFY(!m_crop->DetermineIfShouldBeEnabled());
        QVERIFY(!m_vm->Orvixer()->ShouldCropBeEnabled());
        // The angle is put back before the mirror is tried, so each condition is seen to block
        // cropping by itself.
        m_vm->Orvixer()->setRotationAngle(0);
        m_vm->Orvixer()->setScaleX(-1);
        QVERIFY(!m_crop->DetermineIfShouldBeEnabled());
        m_vm->Orvixer()->setScaleX(1);
        // With both undone cropping is possible again, which shows that the refusals came from the
        // rotation and the mirroring and not from the picture.
        QVERIFY(m_crop->DetermineIfShouldBeEnabled());
        QVERIFY(m_vm->Orvixer()->ShouldCropBeEnabled());
        // The source is now text instead of a QImage. This comes last because the picture is not
        // put back.
        m_vm->Orvixer()->setImageSource(QStringLiteral("<svg/>"));
        QVERIFY(!m_crop->DetermineIfShouldBeEnabled());
    }

    void handlesAndBorderMoveTheSelectionInsideTheImage()
    {
        QCoro::waitFor(m_crop->StartCropControlAsync());
        auto* cropper = qobject_cast<ui::ImageCropperViewModel*>(m_vm->Crop());
        QVERIFY(cropper);
        m_scene = std::make_unique<test::QuickScene>(
            overlayScene, QSize(800, 600), QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));

        // The first selection: 200 × 200, centred.
        QCOMPARE(cropper->SelectionX(), 300);
        QCOMPARE(cropper->SelectionY(), 200);
        QCOMPARE(cropper->PixelSelectionWidth(), 200u);
        QQuickItem* bottomRight = cropItemNamed(m_scene->root(), QStringLiteral("CropHandle3"));
        QVERIFY(bottomRight);
        // The selection ends at (500, 400) and the handle is centred on that corner, so its own
        // corner lies 10 before it each way. The check retries because the overlay may need a few
        // turns of the event loop to lay itself out.
        QTRY_COMPARE(bottomRight->position(), QPointF(490, 390));

        // The bottom-right handle dragged by (50, 30).
        const QPoint from = test::QuickScene::centreOf(bottomRight);
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, from);
        // Two moves, so the drag passes through a middle position. The offset counts from the
        // press: the result must be 200 + 50 = 250 wide, whereas adding up both moves would give
        // 275.
        QTest::mouseMove(&m_scene->window(), from + QPoint(25, 15));
        QTest::mouseMove(&m_scene->window(), from + QPoint(50, 30));
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, from + QPoint(50, 30));
        QTRY_COMPARE(cropper->SelectionWidth(), 250.0);
        QCOMPARE(cropper->SelectionHeight(), 230.0);
        QCOMPARE(cropper->PixelSelectionWidth(), 250u);
        // The dragged corner is now at (550, 430), and the handle again starts 10 before it.
        QTRY_COMPARE(bottomRight->position(), QPointF(540, 420));
        QVERIFY(m_scene->find("SizeText")->property("text").toString().contains(QStringLiteral("250")));

        // The border dragged far to the right and down stops at the image's edges.
        QQuickItem* border = m_scene->find("MainRectangle");
        const QPoint inside = test::QuickScene::centreOf(border);
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(&m_scene->window(), inside + QPoint(100, 100));
        // This point is far outside the window. The pressed item still gets the move, as Qt keeps
        // sending the mouse to the item that holds the grab.
        QTest::mouseMove(&m_scene->window(), inside + QPoint(900, 900));
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, inside + QPoint(900, 900));
        // The size stays 250 x 230, so the last possible position is 800 - 250 = 550 and 600 - 230
        // = 370.
        QTRY_COMPARE(cropper->SelectionX(), 550);
        QCOMPARE(cropper->SelectionY(), 370);
        QCOMPARE(cropper->RightShade().width(), 0.0);
        QCOMPARE(cropper->pixelRect(), QRect(550, 370, 250, 230));
    }

    void pixelSizesFollowTheDisplayScale()
    {
        m_vm->Orvixer()->setAspectRatio(0.5);
        QCoro::waitFor(m_crop->StartCropControlAsync());
        auto* cropper = qobject_cast<ui::ImageCropperViewModel*>(m_vm->Crop());
        cropper->SetSelectionWidth(300);
        // Pixels are the selection divided by the ratio: 300 / 0.5 = 600.
        QCOMPARE(cropper->PixelSelectionWidth(), 600u);
        m_vm->Orvixer()->setAspectRatio(2);
        // Built directly and without an image, since the size calculation needs only the geometry
        // given on the next line.
        auto other = std::make_unique<ui::ImageCropperViewModel>(m_vm.get(), QVariant());
        other->setGeometry(800, 600, 2, false);
        other->SetSelectionWidth(5);
        // 5 / 2 = 2.5 becomes 2 and, below, 7 / 2 = 3.5 becomes 4: halves go to the even number,
        // as in CropResizer::roundToEven.
        QCOMPARE(other->PixelSelectionWidth(), 2u);
        other->SetSelectionWidth(7);
        QCOMPARE(other->PixelSelectionWidth(), 4u);
    }

    void copyingTheSelectionPutsItOnTheClipboardAndPlaysTheFeedback()
    {
        struct CountingFeedback : ui::ICopyFeedback
        {
            QCoro::Task<> CopyAnimation() override
            {
                // Counted in the body of the coroutine, so it rises only when the animation is
                // really run and not merely prepared.
                ++plays;
                co_return;
            }
            int plays = 0;
        } feedback;
        m_crop->setCopyFeedback(&feedback);
        QCoro::waitFor(m_crop->StartCropControlAsync());
        auto* cropper = qobject_cast<ui::ImageCropperViewModel*>(m_vm->Crop());
        QVERIFY(cropper);
        cropper->SetSelectionWidth(200);
        cropper->SetSelectionHeight(100);
        QCoro::waitFor(cropper->CopyCroppedImageAsync());
        QCOMPARE(feedback.plays, 1);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(200, 100));
        // The size alone would also fit a blank image; the colour shows that the pixels come from
        // the source picture.
        QCOMPARE(QColor(copied.pixel(0, 0)), QColor(Qt::darkGreen));
        QCoro::waitFor(m_crop->KeyDownHandler(core::Key::Escape));
    }

    void overwritingAFileOfSeveralFramesAsksTheSaveQuestionWithWhatIsLost()
    {
        using Answer = ui::ISaveTargetService::ReplaceAnswer;
        test::TempFolder folder;
        const QString gif = folder.write(QStringLiteral("anim.gif"), threeFrameGif());
        // The bytes are kept, not just the frame count, so that a file rewritten with the same
        // three frames would also be noticed.
        const QByteArray original = folder.read(QStringLiteral("anim.gif"));
        test::FakeSaveTargetService saveTarget;
        m_vm->setSaveTargetService(&saveTarget);
        m_vm->Orvixer()->setFileInfo(QFileInfo(gif));
        // The 800 x 600 from init would not fit this file, so the sizes are set to those of the
        // GIF.
        m_vm->Orvixer()->setPixelWidth(40);
        m_vm->Orvixer()->setPixelHeight(30);
        // The cropper is handed back so that a caller can keep it alive while a save is still
        // running. Where the result is ignored, it is destroyed at once.
        const auto overwrite = [&] {
            auto cropper = std::make_unique<ui::ImageCropperViewModel>(
                m_vm.get(), QVariant(QImage(40, 30, QImage::Format_RGB32)));
            cropper->setGeometry(40, 30, 1, true);
            cropper->SetSelectionWidth(20);
            cropper->SetSelectionHeight(10);
            QCoro::waitFor(cropper->OverwriteCroppedImageAsync());
            return cropper;
        };

        // Cancelled: the file keeps its three frames.
        saveTarget.answer = Answer::Cancel;
        overwrite();
        // The list grows with each question and is not cleared between the answers, which is why
        // the count is 3 after the third overwrite.
        QCOMPARE(saveTarget.asked, QStringList { gif });
        QCOMPARE(saveTarget.notes, QStringList { core::SaveTargetDecision::framesLostNote(false) });
        QCOMPARE(folder.read(QStringLiteral("anim.gif")), original);

        // Save as instead: the crop goes to the chosen file, the animation stays whole.
        saveTarget.answer = Answer::SaveAs;
        saveTarget.chosen = folder.filePath(QStringLiteral("part.png"));
        {
            // The save goes on after the choice: the cropper stays until it is written.
            const auto cropper = overwrite();
            // Both conditions are needed: the file may exist while it is still being written, and
            // the flag alone does not show that anything was saved.
            QTRY_VERIFY(!cropper->IsSaving() && QFileInfo::exists(folder.filePath(QStringLiteral("part.png"))));
        }
        QCOMPARE(saveTarget.requests.size(), 1);
        QCOMPARE(QImage(folder.filePath(QStringLiteral("part.png"))).size(), QSize(20, 10));
        QCOMPARE(folder.read(QStringLiteral("anim.gif")), original);
        QCOMPARE(core::SourceFrames::count(gif), 3);

        // Agreed to: the file holds the crop alone, as the question said.
        saveTarget.answer = Answer::Replace;
        overwrite();
        QCOMPARE(saveTarget.asked.size(), 3);
        // One frame instead of three: this answer is the only one of the three that changes the
        // original.
        QCOMPARE(core::SourceFrames::count(gif), 1);
        QCOMPARE(QImage(gif).size(), QSize(20, 10));

        // The bar learns that a file holds several frames, and asks this question instead of its own
        // warning.
        folder.write(QStringLiteral("anim.gif"), threeFrameGif());
        ui::ImageCropperViewModel cropper(m_vm.get(), QVariant(QImage(40, 30, QImage::Format_RGB32)));
        cropper.setGeometry(40, 30, 1, true);
        // Retried because the flag is not set at once: the number of frames becomes known only
        // some time after the geometry is given.
        QTRY_VERIFY(cropper.OverwriteLosesFrames());
        // The fake service is a local variable while the view model lives on until cleanup, so the
        // pointer is taken back before it dangles.
        m_vm->setSaveTargetService(nullptr);
    }

    void overwritingATiffOfSeveralPagesKeepsTheOthersAndTheWarningSaysSo()
    {
        test::TempFolder folder;
        // ImageMagick must be set up before the first Magick::Image is created.
        core::ensureMagickInitialized();
        std::vector<Magick::Image> pages;
        for (const char* colour : { "red", "blue", "yellow" }) {
            Magick::Image page(Magick::Geometry(40, 30), Magick::Color(colour));
            page.magick("TIFF");
            pages.push_back(page);
        }
        const QString tiff = folder.filePath(QStringLiteral("pages.tif"));
        // The last argument joins the pages into one file; without it each page could end up in a
        // file of its own.
        Magick::writeImages(pages.begin(), pages.end(), tiff.toStdString(), true);
        QCOMPARE(core::SourceFrames::count(tiff), 3);
        test::FakeSaveTargetService saveTarget;
        m_vm->setSaveTargetService(&saveTarget);
        m_vm->Orvixer()->setFileInfo(QFileInfo(tiff));
        m_vm->Orvixer()->setPixelWidth(40);
        m_vm->Orvixer()->setPixelHeight(30);
        auto cropper
            = std::make_unique<ui::ImageCropperViewModel>(m_vm.get(), QVariant(QImage(40, 30, QImage::Format_RGB32)));
        cropper->setGeometry(40, 30, 1, true);
        // The note has to be waited for. Only once it is there does a false flag on the next line
        // mean that no frames are lost, and not that the answer is still open.
        QTRY_VERIFY(!cropper->OverwriteNote().isEmpty());
        QVERIFY(!cropper->OverwriteLosesFrames());

        // The bar's own warning is the question, and it says the other pages stay.
        m_vm->setCrop(cropper.get());
        m_scene = std::make_unique<test::QuickScene>(
            overlayScene, QSize(800, 600), QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        QObject* confirmation = m_scene->root()->findChild<QObject*>(QStringLiteral("OverwriteCropConfirmation"));
        QVERIFY(confirmation);
        const QString warning = confirmation->property("warning").toString();
        QVERIFY2(warning.contains(QStringLiteral("other pages stay")), qPrintable(warning));
        // The scene is dropped before the crop is cleared, so no QML is left bound to it. The view
        // model got a plain pointer to a cropper this test owns, hence the reset to null.
        m_scene.reset();
        m_vm->setCrop(nullptr);

        cropper->SetSelectionWidth(20);
        cropper->SetSelectionHeight(10);
        QCoro::waitFor(cropper->OverwriteCroppedImageAsync());
        // No question reached the service, although the file has several pages: nothing is lost,
        // so the warning in the bar is enough.
        QVERIFY(saveTarget.asked.isEmpty());
        std::vector<Magick::Image> written;
        Magick::readImages(&written, tiff.toStdString());
        QCOMPARE(written.size(), std::size_t(3));
        // The first page holds the crop. That there are still three pages and the last is yellow
        // shows that the others were carried over.
        QCOMPARE(QSize(int(written[0].columns()), int(written[0].rows())), QSize(20, 10));
        QVERIFY(written[2].pixelColor(5, 5) == Magick::Color("yellow"));
        m_vm->setSaveTargetService(nullptr);
    }

    void overwritingAStillFileAsksNothingMoreButRefusesAReadOnlyOneAndSaysADiskIsFull()
    {
        test::TempFolder folder;
        QImage still(40, 30, QImage::Format_RGB32);
        still.fill(Qt::red);
        const QString png = folder.filePath(QStringLiteral("still.png"));
        QVERIFY(still.save(png));
        test::FakeSaveTargetService saveTarget;
        m_vm->setSaveTargetService(&saveTarget);
        // Connects the messages to this view model, so that the texts of the failed saves can be
        // read from its tooltip.
        ui::TooltipHelper::StartTooltipSubscription(m_vm.get());
        m_vm->Orvixer()->setFileInfo(QFileInfo(png));
        m_vm->Orvixer()->setPixelWidth(40);
        m_vm->Orvixer()->setPixelHeight(30);
        const auto overwrite = [&] {
            ui::ImageCropperViewModel cropper(m_vm.get(), QVariant(QImage(40, 30, QImage::Format_RGB32)));
            cropper.setGeometry(40, 30, 1, true);
            cropper.SetSelectionWidth(20);
            cropper.SetSelectionHeight(10);
            QCoro::waitFor(cropper.OverwriteCroppedImageAsync());
            // QVERIFY returns from the function it stands in, here only the lambda. A failure is
            // recorded, but the test itself carries on with its next line.
            QVERIFY(!cropper.OverwriteLosesFrames());
        };

        // Nobody may write to the file now, so the overwrite has to be refused: the picture keeps
        // its 40 x 30 and the message names the file.
        QFile::setPermissions(png, QFile::ReadOwner | QFile::ReadGroup);
        overwrite();
        QCOMPARE(QImage(png).size(), QSize(40, 30));
        QVERIFY2(
            m_vm->ToolTip()->Message().contains(QStringLiteral("still.png")), qPrintable(m_vm->ToolTip()->Message()));

        // Write permission returns first, so that the next failure can only come from the full
        // disk.
        QFile::setPermissions(png, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // A full disk is said so, and the file stays whole.
        {
            // The full disk lasts as long as this object. The inner block ends it before the final
            // overwrite, which has to succeed.
            const test::FullDisk disk;
            overwrite();
        }
        QCOMPARE(QImage(png).size(), QSize(40, 30));
        QCOMPARE(m_vm->ToolTip()->Message(), core::WriteFailure::message(core::WriteProblem::DiskFull));
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show up here.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("still.png") });
        overwrite();
        // The bar's warning was the question: no other one.
        QVERIFY(saveTarget.asked.isEmpty());
        QCOMPARE(QImage(png).size(), QSize(20, 10));
        m_vm->setSaveTargetService(nullptr);
    }

    void suggestedNamesAndKeyActions()
    {
        using VM = ui::ImageCropperViewModel;
        const QString crop = QStringLiteral("Crop");
        const QString picture = QStringLiteral("Cropped image");
        QCOMPARE(VM::GetSuggestedCroppedFileName("/p/cat.jpg", crop, picture), QStringLiteral("/p/cat - Crop.jpg"));
        // Only the last dot starts the extension, so "a.b" remains the name. A file without one,
        // as in the next case, gets none added.
        QCOMPARE(VM::GetSuggestedCroppedFileName("/p/a.b.png", crop, picture), QStringLiteral("/p/a.b - Crop.png"));
        QCOMPARE(VM::GetSuggestedCroppedFileName("/p/README", crop, picture), QStringLiteral("/p/README - Crop"));
        // A name of blanks counts as no name: the fallback text is used instead, with .png as its
        // extension.
        QCOMPARE(VM::GetSuggestedCroppedFileName(" ", crop, picture), QStringLiteral("Cropped image.png"));
        QCOMPARE(VM::GetSuggestedCroppedFileName("", crop, QString()), QStringLiteral(".png"));
        using Action = ui::CropFunctions::KeyAction;
        QCOMPARE(ui::CropFunctions::actionForCommand("GalleryClick"), Action::Save);
        QCOMPARE(ui::CropFunctions::actionForCommand("SaveAs"), Action::Save);
        QCOMPARE(ui::CropFunctions::actionForCommand("CopyImage"), Action::Copy);
        // A command that means nothing in crop mode is mapped to Nothing and so has no effect
        // while the overlay is open.
        QCOMPARE(ui::CropFunctions::actionForCommand("Next"), Action::Nothing);
    }

private:
    // Members are destroyed from the last to the first, which gives the same order as cleanup:
    // scene, service, view model. Keep it when adding members.
    std::unique_ptr<ui::MainViewModel> m_vm;
    std::unique_ptr<ui::CropFunctions> m_crop;
    std::unique_ptr<test::QuickScene> m_scene;
};

// Creates the Qt application that the windows and the clipboard need, then runs the slots. The
// include after it brings in the code moc generates for a Q_OBJECT class declared in a source
// file.
QTEST_MAIN(tst_CropMode)
#include "tst_CropMode.moc"
