// The image-information view as a user meets it: the rows show the shown file's data, an edited box
// confirmed with Enter writes the file, the copy buttons follow the width, formats without EXIF
// disable the metadata, and a right press opens the file menu. The window around it opens from its
// command, removes the rating from its title bar and keeps its placement when it closes.
#include "core/Config/SettingsManager.h"
#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifTags.h"
#include "core/Localization/TranslationManager.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <functional>
#include <memory>

// Pulls the statically linked QML module into the test program; without it the "import Mervane.Ui"
// of both scenes could not be resolved.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using mervane::test::findItem;

namespace {

// The view is the root object itself, so "vm" from the property map given in openScene() is set
// directly on it, and m_scene->root() is the view.
const QByteArray viewScene = R"(
import QtQuick
import Mervane.Ui
ImageInfoView {}
)";

// The stars alone, without the window around them. openStars() sets "vm" and "fullPath" on this
// root.
const QByteArray starsScene = R"(
import QtQuick
import Mervane.Ui
StarOutlineButtons { height: 30 }
)";

} // namespace

// Each test starts from the state made in init(): a view model, its EXIF and window parts, and an
// empty folder. A test then usually writes a picture with showJpeg(), opens a scene, and works
// through find() or star(). The picture comes first so that the scene opens with a current file.
// Results that arrive later are awaited with the QTRY macros, and what must not happen is checked
// after a fixed wait.
class TestImageInfoView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Settings and translation are process-wide, so they are put back before the view model is
    // built; otherwise one test's language or settings would reach the next.
    void init()
    {
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        // Kept as a plain pointer so that tests can read and set EXIF values directly; this class
        // does not delete it.
        m_exif = new core::ExifViewModel(m_vm.get());
        m_vm->setExif(m_exif);
        m_vm->setInfoWindow(new core::ImageInfoWindowViewModel(m_vm.get()));
        m_folder = std::make_unique<test::TempFolder>();
    }

    void cleanup()
    {
        // The order matters: the scene's bindings refer to the view model, so the scene goes
        // first, and the folder goes last because the view model still names a file in it.
        m_scene.reset();
        m_vm.reset();
        m_folder.reset();
    }

    void rowsShowTheFileAndAConfirmedEditIsWritten()
    {
        const QString path = showJpeg();
        openScene(QSize(1000, 700));
        // The camera maker stands in the file's EXIF data and not in what showJpeg() sets on the
        // view model, so its arrival shows that the metadata has been read.
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        QCOMPARE(find("FileNameTextBox")->property("text").toString(), QStringLiteral("photo.jpg"));
        QTRY_COMPARE(find("CameraMakerBox")->property("text").toString(), QStringLiteral("Acme"));
        QVERIFY(find("AuthorsBox")->isEnabled());

        QQuickItem* authors = find("AuthorsBox");
        m_scene->window().requestActivate();
        // An item gets active focus, and with it the key presses, only in an active window;
        // without this wait the typed letters could be lost.
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        authors->forceActiveFocus();
        for (const char c : { 'A', 'n', 'n' })
            QTest::keyClick(&m_scene->window(), c);
        // The view model follows the typing at once, before Enter; the file is checked after it.
        QCOMPARE(m_exif->Authors(), QStringLiteral("Ann"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        // Reads the file from disk again on each call, so the QTRY below polls what was really
        // written. A file without a profile or an artist gives an empty string, which counts as
        // "not yet".
        const auto artist = [&path] {
            const auto profile = core::ExifFileReader::readFile(path).Profile;
            return profile ? profile->text(core::ExifTags::Artist).value_or(QString()) : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(artist(), QStringLiteral("Ann"), 5000);
    }

    // Typing a size shows its figures (megapixels, print sizes, aspect ratio) in place of the
    // picture's own, keeps the other box to the aspect ratio, and another file shows its own again.
    void aTypedSizeShowsItsFiguresUntilAnotherFile()
    {
        showJpeg();
        openScene(QSize(1000, 700));
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        QQuickItem* width = find("PixelWidthTextBox");
        QQuickItem* height = find("PixelHeightTextBox");
        QVERIFY(width && height);
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        width->forceActiveFocus();
        // Selecting the old "40" makes the typed digits replace it instead of joining it.
        QTest::keySequence(&m_scene->window(), QKeySequence::SelectAll);
        for (const char c : { '4', '0', '0', '0' })
            QTest::keyClick(&m_scene->window(), c);
        // The picture is 40 x 30, so a width of 4000 gives a height of 4000 * 30 / 40 = 3000.
        QTRY_COMPARE(height->property("text").toString(), QStringLiteral("3000"));
        // 4000 * 3000 is 12,000,000 pixels, hence 12 megapixels; the picture's own 40 x 30 could
        // not produce this text.
        QTRY_VERIFY(hasText(m_scene->root(), QStringLiteral("12 MegaPixels")));
        QVERIFY(hasTextStartingWith(m_scene->root(), QStringLiteral("4:3")));

        // Square and of another size, so neither its width nor its ratio can be mistaken for the
        // first picture's or for the typed one.
        QImage other(20, 20, QImage::Format_RGB32);
        other.fill(Qt::darkCyan);
        const QString otherPath = m_folder->filePath(QStringLiteral("other.png"));
        QVERIFY(other.save(otherPath, "png"));
        // The size is set before the file info, so whatever reacts to the change of file finds the
        // size that belongs to it.
        m_vm->Orvixer()->setPixelWidth(20);
        m_vm->Orvixer()->setPixelHeight(20);
        m_vm->Orvixer()->setFileInfo(QFileInfo(otherPath));
        QTRY_COMPARE(width->property("text").toString(), QStringLiteral("20"));
        QTRY_VERIFY(!hasText(m_scene->root(), QStringLiteral("12 MegaPixels")));
    }

    // At the window's default size, in either language, every label reads whole, every value box
    // lies inside the view at a width that shows a value, the camera rows share their lines in pairs
    // and the rows standing alone after them line up with the pairs' columns.
    void everyFieldIsReadableAtTheDefaultSize_data()
    {
        // Each row names a language file, which the test appends to the program's own languages
        // folder; the shipped texts are measured, not samples.
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en.json");
        QTest::newRow("Chinese") << QStringLiteral("zh-CN.json");
    }
    void everyFieldIsReadableAtTheDefaultSize()
    {
        QFETCH(QString, language);
        // The language is in place before the scene opens, so the labels are laid out with its
        // texts from the start.
        test::awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
            QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/") + language));
        m_vm->Translation()->UpdateLanguage();
        showJpeg();
        openScene(QSize(850, 495));
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        QQuickItem* root = m_scene->root();
        // Positions and widths mean nothing before the layout has run; a width on this box shows
        // that it has.
        QTRY_VERIFY(find("ExifVersionBox")->width() > 0);

        int labels = 0;
        forEachItem(root, [&](QQuickItem* item) {
            // The rows' labels: 100 wide.
            if (!item->isVisible() || !item->inherits("QQuickText") || item->width() != 100)
                return;
            // Counts the labels that were really examined, for the lower limit after the loop.
            ++labels;
            const QString text = item->property("text").toString();
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(text));
            // Text can be wider than its item without being marked as truncated, so the drawn
            // width is compared as well, with half a pixel for fractional font metrics.
            QVERIFY2(item->property("contentWidth").toReal() <= item->width() + 0.5, qPrintable(text));
        });
        // Labels are recognised by their width of 100. If that width changed, the loop would match
        // nothing and pass without checking; this limit turns that into a failure.
        QVERIFY(labels >= 50);

        const QStringList boxes { "FileNameTextBox", "PixelWidthTextBox", "OrientationBox", "AuthorsBox", "TitleBox",
            "LatitudeBox", "ColorRepresentationBox", "CompressedBitsPixelBox", "CameraMakerBox", "CameraModelBox",
            "ExposureBiasBox", "ExposureTimeBox", "MaxApertureBox", "MeteringModeBox", "WhiteBalanceBox",
            "FlashModeBox", "BrightnessBox", "PhotometricInterpretationBox", "LensMakerBox", "LensModelBox",
            "ExifVersionBox" };
        for (const QString& name : boxes) {
            QQuickItem* box = find(qPrintable(name));
            QVERIFY2(box, qPrintable(name));
            // The boxes sit in nested rows, so their places are mapped to the root before they are
            // compared with its edges. In a root 850 wide, a box's right edge may reach 832.
            const QRectF place = box->mapRectToItem(root, QRectF(0, 0, box->width(), box->height()));
            QVERIFY2(place.left() >= 0 && place.right() <= root->width() - 18, qPrintable(name));
            QVERIFY2(box->width() >= 150, qPrintable(name));
        }
        // Top left corner in the root's coordinates, which makes boxes from different rows
        // comparable.
        const auto placeOf = [root, this](const char* name) {
            QQuickItem* box = find(name);
            return box->mapToItem(root, QPointF(0, 0));
        };
        // The two boxes of a pair must share a line, and their left edges must match those of the
        // camera maker and camera model boxes, which serve as the reference for both columns.
        for (const auto& [left, right] : { std::pair { "CameraMakerBox", "CameraModelBox" },
                 std::pair { "ExposureBiasBox", "ExposureTimeBox" }, std::pair { "LightSourceBox", "BrightnessBox" },
                 std::pair { "PhotometricInterpretationBox", "LensMakerBox" },
                 std::pair { "LensModelBox", "ExifVersionBox" } }) {
            QCOMPARE(placeOf(left).y(), placeOf(right).y());
            QCOMPARE(placeOf(left).x(), placeOf("CameraMakerBox").x());
            QCOMPARE(placeOf(right).x(), placeOf("CameraModelBox").x());
        }
        core::TranslationManager::InstallEmptyTranslation();
    }

    // A box the user cannot change looks read-only (the disabled fill) and keeps its text; one that
    // takes typing is framed on its own background; the lists that only show the file's value have
    // the read-only fill too.
    void readOnlyBoxesLookReadOnly()
    {
        showJpeg();
        openScene(QSize(1000, 700));
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        // The colour is taken from the theme, evaluated in the view's own QML context, so the test
        // keeps working when the theme's value changes.
        QQmlExpression expression(
            qmlContext(m_scene->root()), m_scene->root(), QStringLiteral("Theme.DisabledBackgroundColor"));
        const QColor readOnlyFill = expression.evaluate().value<QColor>();
        QVERIFY(readOnlyFill.isValid());
        // Combo boxes carry their fill in their own backgroundColor; for the other boxes it is the
        // colour of the background item. That item is dereferenced for those others alone, so a
        // combo box may lack one.
        const auto fillOf = [](QQuickItem* box) {
            const QVariant own = box->property("backgroundColor");
            QQuickItem* frame = box->property("background").value<QQuickItem*>();
            return box->inherits("QQuickComboBox") ? own.value<QColor>() : frame->property("color").value<QColor>();
        };
        for (const char* name : { "LatitudeBox", "LongitudeBox", "AltitudeBox", "CompressedBitsPixelBox" }) {
            QQuickItem* box = find(name);
            QVERIFY2(box->property("readOnly").toBool(), name);
            QCOMPARE(fillOf(box), readOnlyFill);
        }
        // For these lists the fill is the whole check; they are not asked for a readOnly property.
        for (const char* name : { "OrientationBox", "ResolutionUnitBox", "CompressionBox" })
            QCOMPARE(fillOf(find(name)), readOnlyFill);
        for (const char* name : { "FileNameTextBox", "PixelWidthTextBox", "AuthorsBox", "CommentBox", "CameraMakerBox",
                 "ExifVersionBox", "ColorRepresentationBox" }) {
            QQuickItem* box = find(name);
            QVERIFY2(!box->property("readOnly").toBool(), name);
            QVERIFY2(fillOf(box) != readOnlyFill, name);
            // The frame is required of text boxes; a combo box passes without a borderWidth.
            QVERIFY2(box->property("borderWidth").toReal() >= 1 || box->inherits("QQuickComboBox"), name);
        }

        m_exif->setLatitude(QStringLiteral("48\u00B051'24.12\"N"));
        QQuickItem* latitude = find("LatitudeBox");
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        latitude->forceActiveFocus();
        QTest::keyClick(&m_scene->window(), Qt::Key_End);
        QTest::keyClick(&m_scene->window(), '7');
        QTest::keyClick(&m_scene->window(), Qt::Key_Backspace);
        QCOMPARE(latitude->property("text").toString(), QStringLiteral("48\u00B051'24.12\"N"));
    }

    void aTurnedPhotoSelectsItsOrientation()
    {
        // -1 leaves the rating out; 6 is the EXIF orientation of a photo that needs a quarter turn
        // clockwise to stand upright.
        showJpeg(-1, 6);
        openScene(QSize(1000, 700));
        // The list's index equals the EXIF value: orientation 6 selects entry 6, whose text has to
        // mention the 90 degrees.
        QTRY_COMPARE_WITH_TIMEOUT(find("OrientationBox")->property("currentIndex").toInt(), 6, 5000);
        QVERIFY(find("OrientationBox")->property("currentText").toString().contains(QStringLiteral("90")));
    }

    // Enter in the width box asks before the file is replaced, naming the new size; Cancel keeps it,
    // and the boxes and the size's figures show the file's own size again.
    void enterInASizeBoxAsksBeforeTheFileIsResized()
    {
        const QString path = showJpeg();
        // Records the path and the note of each question, so the test can see what the user would
        // have been asked without a dialog.
        test::FakeSaveTargetService questions;
        m_vm->setSaveTargetService(&questions);
        openScene(QSize(1000, 700));
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes before the question, to be compared with the file at the end. The file is
        // closed here because an open QFile cannot be opened a second time.
        const QByteArray before = file.readAll();
        file.close();
        QQuickItem* width = find("PixelWidthTextBox");
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        width->forceActiveFocus();
        QTest::keySequence(&m_scene->window(), QKeySequence::SelectAll);
        for (const char c : { '4', '0', '0', '0' })
            QTest::keyClick(&m_scene->window(), c);
        // Waits until the typed size has taken effect, so that Enter is pressed on 4000 and not on
        // a half-typed number.
        QTRY_VERIFY(hasText(m_scene->root(), QStringLiteral("12 MegaPixels")));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_COMPARE(questions.asked, QStringList { path });
        // The width alone was typed; the 3000 in the note shows that the question uses the height
        // derived from the aspect ratio.
        QVERIFY(questions.notes.front().contains(QStringLiteral("4000 \u00D7 3000")));
        // 40 and 30 are the size given in showJpeg(), so both boxes have gone back to the file and
        // not merely been cleared.
        QTRY_COMPARE(width->property("text").toString(), QStringLiteral("40"));
        QCOMPARE(find("PixelHeightTextBox")->property("text").toString(), QStringLiteral("30"));
        QVERIFY(!hasText(m_scene->root(), QStringLiteral("12 MegaPixels")));
        // A write that came late would be missed by an immediate comparison; the pause gives it
        // time to show up in the bytes.
        QTest::qWait(200);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The fake ends with this function while m_vm lives until cleanup(), so the pointer is
        // taken back first.
        m_vm->setSaveTargetService(nullptr);
    }

    // A rename that is refused (another file has that name) leaves the file, and the name box shows
    // its name again, still following the file.
    void aRefusedRenameShowsTheFilesNameAgain()
    {
        const QString path = showJpeg();
        // The name alone matters here, so the file's content need not be a picture.
        m_folder->write(QStringLiteral("taken.jpg"), "x");
        openScene(QSize(1000, 700));
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->CameraMaker(), QStringLiteral("Acme"), 5000);
        QQuickItem* name = find("FileNameTextBox");
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        name->forceActiveFocus();
        QTest::keySequence(&m_scene->window(), QKeySequence::SelectAll);
        // Going through QByteArray leaves out the terminating zero, which a loop over the bare
        // literal would send as one more key.
        for (const char c : QByteArray("taken.jpg"))
            QTest::keyClick(&m_scene->window(), c);
        // Makes sure the box really held the new name; otherwise finding "photo.jpg" afterwards
        // would prove nothing.
        QCOMPARE(name->property("text").toString(), QStringLiteral("taken.jpg"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(name->property("text").toString(), QStringLiteral("photo.jpg"), 5000);
        QVERIFY(QFileInfo::exists(path));
        // Putting the old name back by a plain assignment could cut the box off from the view
        // model. A second file shows that it still follows.
        const QString other = m_folder->write(QStringLiteral("other.jpg"), "x");
        m_vm->Orvixer()->setFileInfo(QFileInfo(other));
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("other.jpg"));
    }

    // A file without a date taken, and one whose EXIF data was just removed, shows an empty date
    // box: no value, and no hint that could pass for one; the hints help only while typing there.
    void aFileWithoutDateTakenShowsAnEmptyDateBox()
    {
        showJpeg(-1, 0, "2021:06:05 10:20:30");
        openScene(QSize(1000, 700));
        // EXIF writes the date with colons and a space; the view model gives it in ISO form, so
        // 2021:06:05 10:20:30 becomes 2021-06-05T10:20:30.
        QTRY_COMPARE_WITH_TIMEOUT(m_exif->DateTaken(), QStringLiteral("2021-06-05T10:20:30"), 5000);
        QQuickItem* dateTaken = nullptr;
        // The object name alone may fit more than one date box, so the one showing the date taken
        // is picked by its value.
        forEachItem(m_scene->root(), [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("DateBox")
                && item->property("selectedDateTime").toString() == QLatin1String("2021-06-05T10:20:30"))
                dateTaken = item;
        });
        QVERIFY(dateTaken);
        const QList<QQuickItem*> parts = partBoxesOf(dateTaken);
        QCOMPARE(parts.size(), 5);
        // The boxes must hold something before the removal, or finding them empty later would say
        // nothing about it.
        QCOMPARE(parts.first()->property("text").toString().isEmpty(), false);

        auto* actions = m_scene->root()->property("fileActions").value<QObject*>();
        QVERIFY(actions);
        // Invoked by name through the meta-object system, so the test needs no C++ type for the
        // view's actions object.
        QMetaObject::invokeMethod(actions, "removeImageData");
        QTRY_VERIFY_WITH_TIMEOUT(m_exif->DateTaken().isEmpty(), 5000);
        // The same items as before the removal are looked at again, so a box that kept its old
        // number would be caught.
        for (QQuickItem* part : parts) {
            QCOMPARE(part->property("text").toString(), QString());
            QVERIFY2(!hintShown(part), qPrintable(part->objectName()));
        }
        // Typing there shows what each part takes.
        m_scene->window().requestActivate();
        QVERIFY(mervane::test::waitForWindowActive(&m_scene->window()));
        parts.first()->forceActiveFocus();
        // Focus in the first part has to bring out the hints of the date box as a whole, which is
        // why the last part is checked too.
        QTRY_VERIFY(hintShown(parts.first()));
        QVERIFY(hintShown(parts.last()));
    }

    void copyButtonsFollowTheWidth()
    {
        showJpeg();
        openScene(QSize(500, 600));
        auto* info = qobject_cast<core::ImageInfoWindowViewModel*>(m_vm->InfoWindow());
        QTRY_VERIFY(!info->IsCopyButtonEnabled());
        // The view's root is widened, not the window: the buttons have to follow the width of the
        // view itself. 500 is below the limit and 1200 above it.
        m_scene->root()->setWidth(1200);
        QTRY_VERIFY(info->IsCopyButtonEnabled());
        QVERIFY(info->IsExtraButtonsEnabled());
    }

    void aFormatWithoutExifDisablesTheMetadata()
    {
        QImage png(12, 8, QImage::Format_RGB32);
        png.fill(Qt::blue);
        const QString path = m_folder->filePath(QStringLiteral("a.png"));
        QVERIFY(png.save(path, "png"));
        // The format is set to PNG before the file info, so the view judges the new file by its
        // own format.
        m_vm->Orvixer()->setFormat(QStringLiteral("PNG"));
        m_vm->Orvixer()->setFileInfo(QFileInfo(path));
        openScene(QSize(900, 600));
        QTRY_VERIFY_WITH_TIMEOUT(!find("AuthorsBox")->isEnabled(), 5000);
        // The link needs a position from the metadata, so it is disabled with it, while the file
        // name below does not depend on EXIF and stays editable.
        QVERIFY(!find("GoogleLinkButton")->isEnabled());
        QVERIFY(find("FileNameTextBox")->isEnabled());
    }

    void rightPressOpensTheFileMenu()
    {
        showJpeg();
        openScene(QSize(900, 600));
        // Looked up among the QObject children instead of with find(), because the menu is needed
        // here as a QObject with properties and not as an item on screen.
        QObject* menu = m_scene->root()->findChild<QObject*>(QStringLiteral("MainContextMenu"));
        QVERIFY(menu);
        QVERIFY(!menu->property("visible").toBool());
        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, QPoint(450, 580));
        QTRY_VERIFY(menu->property("visible").toBool());
    }

    void windowOpensFromItsCommandAndRemovesTheRating()
    {
        // As in the program: the window's view models exist only while it is open.
        m_vm->setExif(nullptr);
        m_vm->setInfoWindow(nullptr);
        const QString path = showJpeg(3);
        // Points the configuration at the test's folder; that is why the window's record is looked
        // for there at the end and the user's own settings stay untouched.
        test::ConfigRootGuard configRoot(m_folder->path());
        test::CallLog log;
        test::FakeWindowService windowService(log);
        // A second view model with a window service, separate from m_vm. showJpeg() filled in m_vm
        // alone, so the size, format and file are set again for this one. Locals are destroyed in
        // reverse order, so the launcher goes before the engine and the view model it was given.
        ui::MainViewModel vm(nullptr, &windowService);
        vm.Orvixer()->setPixelWidth(40);
        vm.Orvixer()->setPixelHeight(30);
        vm.Orvixer()->setFormat(QStringLiteral("JPEG"));
        vm.Orvixer()->setFileInfo(QFileInfo(path));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        ui::WindowInitializer launcher(&vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }));
        // The command table, the window kinds and the launcher all have to be in place before the
        // command below runs, since it is found by name and opens a window of a registered kind.
        vm.setCommandTable(&ui::FunctionsMapper::instance());
        ui::ToolWindowKinds::registerAll(launcher);
        vm.Window()->setLauncher(&launcher);

        // Created before the command runs, so the signal cannot slip by even if it is sent at
        // once.
        QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
        (void)ui::FunctionsMapper::run(QStringLiteral("ImageInfoWindow"));
        QTRY_COMPARE(shown.count(), 1);
        auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(QStringLiteral("ImageInfo")));
        QVERIFY(host);
        QQuickWindow* window = host->window();
        QVERIFY(mervane::test::waitForWindowExposed(window));
        // No language file: the record has no text for the title, and the suffix stands alone.
        QCOMPARE(window->title(), QStringLiteral(" - Mervane"));
        QVERIFY(window->minimumWidth() == 400 && window->minimumHeight() == 320);
        // Nothing in this test gave the view model an EXIF part; it came with the window, and the
        // end of the test expects it to be gone again.
        auto* exif = qobject_cast<core::ExifViewModel*>(vm.Exif());
        QVERIFY(exif);
        QVERIFY(vm.InfoWindow());

        // Searches this window, as m_scene is not open in this test. A missing item ends the
        // program with its name, because the callers use the result without checking it.
        const auto item = [window](const char* name) {
            QQuickItem* found = findItem(window->contentItem(), QString::fromLatin1(name));
            if (!found)
                qFatal("no item %s", name);
            return found;
        };
        QTRY_COMPARE(item("FileNameTextBox")->property("text").toString(), QStringLiteral("photo.jpg"));
        QTRY_COMPARE_WITH_TIMEOUT(item("CameraMakerBox")->property("text").toString(), QStringLiteral("Acme"), 5000);
        QTRY_COMPARE(exif->ExifRating(), 3);
        // A JPEG can be optimised: the button runs the command.
        QTRY_VERIFY(item("OptimizeButton")->isEnabled());
        // Narrower than 900: the file buttons give way to the separator.
        window->resize(850, 495);
        QTRY_VERIFY(!item("RecycleButton")->isVisible());
        // This width is also the one expected in the saved record at the end, so the two have to
        // be changed together.
        window->resize(1200, 600);
        QTRY_VERIFY(item("OpenWithButton")->isVisible());

        QQuickItem* removeRating = item("RemoveRatingButton");
        QTRY_VERIFY(removeRating->isEnabled());
        QTest::mouseClick(window, Qt::LeftButton, {},
            removeRating->mapToScene(QPointF(removeRating->width() / 2, removeRating->height() / 2)).toPoint());
        // 0 means that the tag is there with the value 0; a tag that had been deleted would read
        // as -1.
        QTRY_COMPARE_WITH_TIMEOUT(fileRating(path), 0, 5000);
        QTRY_COMPARE(exif->ExifRating(), 0);

        // The menu's Convert to opens the convert window, its only way in besides a key of one's own.
        QObject* menu = window->findChild<QObject*>(QStringLiteral("MainContextMenu"));
        QVERIFY(menu);
        // A right press on a label (left of the file name's box).
        QQuickItem* nameBox = item("FileNameTextBox");
        QTest::mouseClick(
            window, Qt::RightButton, {}, nameBox->mapToScene(QPointF(-40, nameBox->height() / 2)).toPoint());
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem* convert = findItem(window->contentItem(), QStringLiteral("ConvertToMenuItem"));
        QVERIFY(convert && convert->isVisible() && convert->isEnabled());
        QVERIFY(findItem(window->contentItem(), QStringLiteral("WallpaperMenuItem")));
        // A fresh spy starts at zero, so the image-information window's own showing is not
        // counted.
        QSignalSpy convertShown(&launcher, &ui::WindowInitializer::windowShown);
        // Sends the item's signal directly, so the outcome does not depend on where the menu
        // happens to lie.
        QMetaObject::invokeMethod(convert, "triggered");
        QTRY_COMPARE(convertShown.count(), 1);
        QVERIFY(launcher.openWindow(QStringLiteral("Convert")));
        launcher.closeWindow(QStringLiteral("Convert"));

        window->setPosition(131, 71);
        // The new position reaches the configuration through window events. Closing before it has
        // arrived could save the old one.
        QTRY_COMPARE(vm.Window()->ImageInfoWindowConfig()->WindowProperties->Left.value_or(-1), 131);
        QSignalSpy closed(&launcher, &ui::WindowInitializer::windowClosed);
        launcher.closeWindow(QStringLiteral("ImageInfo"));
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!vm.Exif());
        QVERIFY(!vm.InfoWindow());
        QFile record(m_folder->filePath(QStringLiteral("ImageInfoWindow.json")));
        // The record may be written after the closed signal, so its appearance is awaited before
        // it is read.
        QTRY_VERIFY(record.exists());
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QByteArray saved = record.readAll();
        // The match includes the space after the colon, so it depends on how the JSON is laid out.
        // 131 and 1200 are the last position and width set above.
        QVERIFY2(saved.contains("\"Left\": 131") && saved.contains("\"Width\": 1200"), saved.constData());
    }

    // The stars show the rating, filled up to it; pointing at a star previews that many.
    void starsShowTheRatingAndPreviewUnderThePointer_data()
    {
        // "pointed" is the star under the pointer, 0 for none. "filled" is the expected count: the
        // pointed star wins over the rating, and a rating of 7 fills the five stars there are.
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("pointed");
        QTest::addColumn<int>("filled");
        QTest::newRow("unrated") << 0 << 0 << 0;
        QTest::newRow("three") << 3 << 0 << 3;
        QTest::newRow("beyond five") << 7 << 0 << 5;
        QTest::newRow("fewer under the pointer") << 4 << 2 << 2;
        QTest::newRow("more under the pointer") << 1 << 5 << 5;
    }
    void starsShowTheRatingAndPreviewUnderThePointer()
    {
        QFETCH(int, rating);
        QFETCH(int, pointed);
        QFETCH(int, filled);
        m_exif->setExifRating(rating);
        openStars(QString());
        // This point lies beside the stars, so with no star pointed at, the rating itself is what
        // shows.
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        if (pointed > 0)
            QTest::mouseMove(&m_scene->window(), test::QuickScene::centreOf(star(pointed)));
        QTRY_COMPARE(filledStars(), filled);
        // Leaving shows the rating again.
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        // The same limit as in the table: a rating of 7 leaves five stars filled, while 4 with a
        // preview of 2 goes back to 4.
        QTRY_COMPARE(filledStars(), std::min(rating, 5));
    }

    // A click on a star writes that rating into the file; the stars follow once it is written. A file
    // that is gone keeps the old rating, and a secondary press changes nothing.
    void aClickOnAStarWritesTheRating()
    {
        const QString path = showJpeg(3);
        // The stars take their rating from the view model, so it is set to match the 3 written
        // into the file.
        m_exif->setExifRating(3);
        openStars(path);
        QCOMPARE(filledStars(), 3);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(star(5)));
        // The file is checked first and the view model after it, in the order in which the rating
        // is meant to travel.
        QTRY_COMPARE_WITH_TIMEOUT(fileRating(path), 5, 5000);
        QTRY_COMPARE(m_exif->ExifRating(), 5);

        QTest::mouseClick(&m_scene->window(), Qt::RightButton, {}, test::QuickScene::centreOf(star(2)));
        // The pointer has to leave the stars, or the preview of star 2 would be counted instead of
        // the rating.
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        QTest::qWait(100);
        QCOMPARE(m_exif->ExifRating(), 5);
        QCOMPARE(fileRating(path), 5);
        QCOMPARE(filledStars(), 5);

        // Without the file the write cannot succeed, so the click on star 2 has to leave the 5
        // standing.
        QVERIFY(QFile::remove(path));
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(star(2)));
        // There is no signal to wait for when nothing should happen; the pause lets a wrong change
        // arrive before the rating is checked.
        QTest::qWait(300);
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        QCOMPARE(m_exif->ExifRating(), 5);
        QTRY_COMPARE(filledStars(), 5);
    }

    // Without the window's EXIF view model: no stars, a preview under the pointer, and no writes.
    void withoutExifTheStarsShowNoneAndWriteNothing()
    {
        const QString path = showJpeg(2);
        m_vm->setExif(nullptr);
        openStars(path);
        // The file does hold a rating of 2, so no filled star shows that the rating comes from the
        // EXIF view model and not from the path.
        QCOMPARE(filledStars(), 0);
        QTest::mouseMove(&m_scene->window(), test::QuickScene::centreOf(star(4)));
        QTRY_COMPARE(filledStars(), 4);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(star(4)));
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        QTRY_COMPARE(filledStars(), 0);
        // Gives a write that should not happen the time to reach the file before its rating is
        // read.
        QTest::qWait(200);
        QCOMPARE(fileRating(path), 2);
    }

private:
    // Visits the item itself and then its children in order, hidden ones included, so a visitor
    // that cares about visibility has to test it.
    static void forEachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
    {
        visit(item);
        for (QQuickItem* child : item->childItems())
            forEachItem(child, visit);
    }

    // Compares the whole text. An item's isVisible() is also false when a parent is hidden, so
    // text in a hidden part of the view does not match.
    static bool hasText(QQuickItem* item, const QString& text)
    {
        if (item->isVisible() && item->property("text").toString() == text)
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [&text](QQuickItem* c) { return hasText(c, text); });
    }

    // For texts that continue after a known beginning, such as the aspect ratio's "4:3"; otherwise
    // it searches as hasText() does.
    static bool hasTextStartingWith(QQuickItem* item, const QString& start)
    {
        if (item->isVisible() && item->property("text").toString().startsWith(start))
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(
            children.cbegin(), children.cend(), [&start](QQuickItem* c) { return hasTextStartingWith(c, start); });
    }

    // Reads the tag with Exiv2 directly, so a fault in the program's own reader cannot hide one in
    // its writer. Returns -1 when the tag is missing, which keeps "no rating" apart from a stored
    // 0.
    static int fileRating(const QString& path)
    {
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        file->readMetadata();
        const auto rating = file->exifData().findKey(Exiv2::ExifKey("Exif.Image.Rating"));
        return rating == file->exifData().end() ? -1 : int(rating->toLong(0));
    }

    // The five number boxes of a date box, in their order on screen.
    static QList<QQuickItem*> partBoxesOf(QQuickItem* dateBox)
    {
        QList<QQuickItem*> parts;
        forEachItem(dateBox, [&](QQuickItem* item) {
            static const QStringList names { QStringLiteral("yearBox"), QStringLiteral("monthBox"),
                QStringLiteral("dayBox"), QStringLiteral("hourBox"), QStringLiteral("minuteBox") };
            // The order of the result is that of the item tree, not that of the name list.
            if (names.contains(item->objectName()))
                parts.append(item);
        });
        return parts;
    }

    // Whether an empty box shows a hint (its placeholder, in a colour that can be seen).
    static bool hintShown(QQuickItem* box)
    {
        // A hint can be hidden by making its colour transparent while the text stays set, so the
        // alpha value is checked as well.
        return box->isVisible() && box->property("text").toString().isEmpty()
            && !box->property("placeholderText").toString().isEmpty()
            && box->property("placeholderTextColor").value<QColor>().alpha() > 0;
    }

    // Writes photo.jpg, 40 x 30 and made by "Acme", and makes it the current file. The defaults
    // leave their tags out: a rating below 0, an orientation of 0 or less, and no date. A rating
    // of 0 is written as a real tag. Returns the path; a second call in the same test replaces the
    // file.
    QString showJpeg(int rating = -1, int orientation = 0, const char* dateTaken = nullptr)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        const QString path = m_folder->filePath(QStringLiteral("photo.jpg"));
        image.save(path, "jpeg");
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        file->readMetadata();
        // This is a copy of the metadata, so it has to be set on the image again and written
        // before the file changes.
        Exiv2::ExifData data = file->exifData();
        data["Exif.Image.Make"] = std::string("Acme");
        if (rating >= 0)
            data["Exif.Image.Rating"] = uint16_t(rating);
        if (orientation > 0)
            data["Exif.Image.Orientation"] = uint16_t(orientation);
        if (dateTaken)
            data["Exif.Photo.DateTimeOriginal"] = std::string(dateTaken);
        file->setExifData(data);
        file->writeMetadata();
        // Size and format are given by hand, and the file info comes last, when the metadata is on
        // disk and the other values already fit the file.
        m_vm->Orvixer()->setPixelWidth(40);
        m_vm->Orvixer()->setPixelHeight(30);
        m_vm->Orvixer()->setFormat(QStringLiteral("JPEG"));
        m_vm->Orvixer()->setFileInfo(QFileInfo(path));
        return path;
    }

    void openScene(QSize size)
    {
        {
            // A view that does not compile is reported with its errors, not as a crash.
            QQmlEngine engine;
            // The module's QML files are compiled into the program's resources, so the engine has
            // to be told to look there.
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData(viewScene, QUrl());
            QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        }
        // Replaces an earlier scene. The size is the starting size of the view, which several
        // tests choose to fall on one side of a width limit.
        m_scene = std::make_unique<test::QuickScene>(
            viewScene, size, QVariantMap { { "vm", QVariant::fromValue(m_vm.get()) } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
    }

    // The path is the file a click on a star writes to; tests that only look at the stars pass an
    // empty one.
    void openStars(const QString& path)
    {
        m_scene = std::make_unique<test::QuickScene>(starsScene, QSize(180, 30),
            QVariantMap { { "vm", QVariant::fromValue(m_vm.get()) }, { "fullPath", path } });
        QVERIFY2(m_scene->ready(), qPrintable(m_scene->errors()));
        // The pointer starts beside the stars (a new window may first see it anywhere).
        QTest::mouseMove(&m_scene->window(), QPoint(170, 15));
        QTest::qWait(50);
        // A move to a slightly different point, so that it counts as movement even if the first
        // one merely brought the pointer into the window.
        QTest::mouseMove(&m_scene->window(), QPoint(172, 16));
        QTRY_COMPARE(m_scene->root()->property("pointedStar").toInt(), 0);
    }

    // Repeated items are found in the item tree.
    QQuickItem* star(int k) const
    {
        QQuickItem* item = findItem(m_scene->root(), QStringLiteral("Star%1").arg(k));
        if (!item)
            qFatal("no star %d", k);
        return item;
    }

    // How many stars show filled; the filled ones come first.
    int filledStars() const
    {
        int filled = 0;
        for (int k = 1; k <= 5; ++k) {
            const bool full = star(k)->property("iconImage").toString() == QLatin1String("StarFilledDrawingImage");
            // Gives -1 for a gap, which no expected count equals. With stars 1 and 3 filled, the
            // count is 1 when k reaches 3, and 1 is not 3 - 1.
            if (full && filled != k - 1)
                return -1;
            filled += full ? 1 : 0;
        }
        return filled;
    }

    // Needs an open scene. A missing item gives null and a warning with its name, so the log tells
    // which one a failing test was after.
    QQuickItem* find(const char* name) const
    {
        QQuickItem* item = m_scene->find(QString::fromLatin1(name));
        if (!item)
            qWarning() << "no item" << name;
        return item;
    }

    std::unique_ptr<ui::MainViewModel> m_vm;
    // Belongs with m_vm: tests that call setExif(nullptr) do not use it afterwards, and init()
    // sets it anew.
    core::ExifViewModel* m_exif = nullptr;
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<test::QuickScene> m_scene;
};

QTEST_MAIN(TestImageInfoView)
#include "tst_ImageInfoView.moc"
