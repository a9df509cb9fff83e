// The annotation editor as a user meets it over the main view: it opens on its tool and holds the
// modal-open flag, reads the shown file into its canvas, draws with the pointer, undoes and redoes
// by key, and saves through the save-target service and the safe writer; refused targets, failed
// writes, files removed or replaced while it is open and unreadable files leave the original as it
// was and tell the user.
#include "core/Config/SettingsManager.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SafeOverwrite.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Annotation/AnnotationCanvas.h"
#include "ui/ViewModels/AnnotationEditorViewModel.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <list>
#include <memory>

// Drives the annotation editor in two ways: with mouse and key events sent to a QML scene, and
// with direct calls on its view model where the pointer path is not the point. The tests share a
// fixture of a blue 300 x 200 JPEG, a view model on that file and a fake that answers the save
// questions; red marks on blue let single pixels tell mark from picture. openWithScene opens the
// editor first and then builds the scene around the view model. Loading and saving finish later,
// so the tests wait for a state before they look at the outcome. The import below pulls in the
// statically linked QML module that the scene imports.
Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;
using Editor = ui::AnnotationEditorViewModel;

namespace {

// The required property has to be given as an initial value, which openWithScene does under the
// name "vm". The dialog reads it as parent.vm because a plain vm there would mean the dialog's own
// property and bind it to itself.
const QByteArray editorScene = R"(
import QtQuick
import Mervane.Ui
Item {
    required property MainViewModel vm
    AnnotationEditorDialog { anchors.fill: parent; vm: parent.vm }
}
)";

// Answers the save questions as a test sets them and remembers what it was asked.
class FakeSaveTarget : public ui::ISaveTargetService
{
public:
    // Runs to its end without suspending, so the request is recorded and the answer ready by the
    // time the call returns. An empty target stands for a cancelled dialog.
    QCoro::Task<std::optional<QString>> ChooseSaveTarget(ui::SaveTargetRequest request) override
    {
        requests.append(request.suggestedPath);
        co_return target;
    }
    // Answers the plain yes or no question. Path and note are stored before the answer, so a
    // declined question leaves a trace too.
    QCoro::Task<bool> ConfirmReplace(QString path, QString note, QPointer<QObject>) override
    {
        replaced.append(path);
        notes.append(note);
        co_return agree;
    }
    // Answers the three-way question. It keeps its paths apart from those of ConfirmReplace, so a
    // test can tell which of the two questions was put.
    QCoro::Task<ReplaceAnswer> AskReplaceOrSaveAs(QString path, QString note, QPointer<QObject>) override
    {
        offeredSaveAs.append(path);
        notes.append(note);
        co_return answer;
    }

    std::optional<QString> target;
    bool agree = true;
    // With Cancel as the default, a test that meets this question without expecting it does not go
    // on to replace the file.
    ReplaceAnswer answer = ReplaceAnswer::Cancel;
    QStringList requests;
    QStringList replaced;
    QStringList offeredSaveAs;
    // Filled by both questions in the order asked, so entry 0 is the first question of either
    // kind. A test that asks several times clears the list before it looks at entry 0.
    QStringList notes;
};

// The bounds are loose because the picture goes through lossy JPEG: a pixel of (3, 2, 250) still
// counts as blue, while the red of a mark or a green replacement does not.
bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// Loose for the same reason as isBlue. All three channels are tested, so white, with its full red
// channel, does not pass.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, and init and cleanup run around each row, so rows do not share a file or a view
// model.
class tst_AnnotationEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the state the tests start from: default settings, a new folder with photo.jpg, and a
    // view model that shows that file and asks the fake.
    void init()
    {
        // Settings are global to the process. A test that sets another language would otherwise
        // pass it on to the tests after it.
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        m_folder = std::make_unique<test::TempFolder>();
        // The size matters beyond this method: drag and other helpers divide the canvas width by
        // 300 to turn picture pixels into canvas units.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        m_photo = m_folder->filePath(QStringLiteral("photo.jpg"));
        QVERIFY(picture.save(m_photo, "JPEG", 95));
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        m_vm->setSaveTargetService(&m_saveTarget);
        m_vm->Orvixer()->setFileInfo(QFileInfo(m_photo));
        // Clears the answers and lists left by the previous test. Assigning to the member keeps
        // its address, so the pointer given to the view model above still holds.
        m_saveTarget = FakeSaveTarget();
    }

    // Also runs after a test that stopped at a failed check, so it must cope with an editor that
    // is still open and hooks that are still set.
    void cleanup()
    {
        // The hooks are static. Left in place, the one that truncates written files would break
        // the saves of later tests.
        core::SafeOverwrite::setTestHooks({});
        // The scene goes first because its items are bound to the view model and to the editor,
        // which are destroyed next.
        m_scene.reset();
        // Several tests end with the editor open. The cast gives null when there is none, and the
        // delete is then skipped.
        if (auto* editor = qobject_cast<Editor*>(m_vm->AnnotationEditor()))
            delete editor;
        m_vm.reset();
        m_folder.reset();
        // The flag belongs to a process-wide singleton and would leak into the next test. The
        // check also covers editors deleted above without Close, so destroying an editor has to
        // release the flag as well.
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
    }

    void opensOnItsToolAndHoldsTheModalFlag()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Mosaic);
        QVERIFY(editor);
        // Mosaic is tool number 1; Select is 0, the number drawsWithThePointerAndUndoesByKey
        // passes to selectTool.
        QCOMPARE(editor->CurrentTool(), 1);
        QVERIFY(core::DialogState::instance().IsDialogOpen());
        // At most one editor at a time.
        QVERIFY(!Editor::Open(m_vm.get(), core::AnnotationTool::Select));
        // The file is read after Open has returned, hence the wait. If it runs out, the status
        // text is printed and tells why the picture did not load.
        QTRY_VERIFY2(editor->IsLoaded(), qPrintable(editor->StatusText()));
        QCOMPARE(editor->ImageWidth(), 300.0);
        QCOMPARE(editor->ImageHeight(), 200.0);
        QCOMPARE(editor->StatusText(), QStringLiteral("Choose a tool and drag on the image."));
        QVERIFY(editor->MosaicGroupShown());
        // The style column is made just after the picture shows.
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("MosaicStylePanel")));
        // The pointer is waited for before this line uses it: find gives null until the panel has
        // been made.
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("MosaicStylePanel"))->isVisible());
        // The panel for shapes exists at this point too and is merely hidden; the tool switches
        // visibility, not existence.
        QVERIFY(!m_scene->find<QQuickItem>(QStringLiteral("ShapeStylePanel"))->isVisible());

        // Escape closes it and clears the flag.
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_vm->AnnotationEditor());
        QVERIFY(!core::DialogState::instance().IsDialogOpen());
    }

    // The editor's own texts, in the language chosen when it opened, on its buttons and groups.
    // Escape with a list or a flyout open closes only that; the marks stay, and the canvas has the
    // keys again.
    void escapeWithAPopUpOpenClosesOnlyThePopUp()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        // Presses made before the picture is loaded are ignored, so a test that draws has to wait
        // here first.
        QTRY_VERIFY(editor->IsLoaded());
        // Gives the editor one mark, so that the count below shows whether Escape or a stray key
        // reached the document.
        drawRectangle(editor);
        auto* combo = m_scene->find<QQuickItem>(QStringLiteral("ToolCombo"));
        QVERIFY(combo);
        click(combo);
        // The list has to be open before Escape is sent, or the key would go to the editor
        // instead.
        QTRY_VERIFY(combo->property("open").toBool());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->property("open").toBool());
        QVERIFY(m_vm->AnnotationEditor());
        QCOMPARE(int(editor->document().annotations().size()), 1);

        // The mosaic colour's flyout alike; then Ctrl+Z reaches the editor.
        editor->selectTool(int(core::AnnotationTool::Mosaic));
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("OpenMosaicColorPickerButton")));
        click(m_scene->find<QQuickItem>(QStringLiteral("OpenMosaicColorPickerButton")));
        QTRY_VERIFY(m_scene->find<QObject>(QStringLiteral("MosaicColorFlyout")));
        // Looked up again after the wait, since the flyout object exists only once its button has
        // been clicked.
        QObject* flyout = m_scene->find<QObject>(QStringLiteral("MosaicColorFlyout"));
        // A Popup reports opened when its enter transition is over, so from here on Escape is
        // meant for the flyout.
        QTRY_VERIFY(flyout->property("opened").toBool());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        // visible turns false only after the exit transition. Waiting for it makes sure that the
        // next key no longer lands in the flyout.
        QTRY_VERIFY(!flyout->property("visible").toBool());
        QVERIFY(m_vm->AnnotationEditor());
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        // The undo proves that the canvas has the keys. It also leaves nothing unsaved, so the
        // Escape below closes the editor without the discard question.
        QVERIFY(editor->document().annotations().empty());

        // With nothing open, Escape closes the editor.
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_vm->AnnotationEditor());
    }

    // A number typed without Enter counts once the box is left: by an action button, by drawing, by
    // choosing another mark (which then shows its own value).
    void typedNumbersCountWithoutEnter()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("ApplyStyleButton")));
        // The number box is a composite control. Focus, keys and the text property belong to the
        // text field inside it, which is found by its name.
        QQuickItem* input = m_scene->find<QQuickItem>(QStringLiteral("LineWidthBox"))
                                ->findChild<QQuickItem*>(QStringLiteral("textBox"));
        QVERIFY(input);
        drawRectangle(editor); // width 8, selected
        type(input, QStringLiteral("10"));
        // Typing alone must not touch the selected mark: it keeps the 8 from drawRectangle until
        // the box is left.
        QCOMPARE(editor->document().selected()->StrokeWidth, 8.0);
        // The click does two things in order: leaving the box takes the typed 10 as the width,
        // then the button applies that width to the selected mark.
        click(m_scene->find<QQuickItem>(QStringLiteral("ApplyStyleButton")));
        QCOMPARE(editor->document().selected()->StrokeWidth, 10.0);

        // Drawing takes the typed width.
        type(input, QStringLiteral("12"));
        // Starts beside the first rectangle, which spans (100, 50) to (200, 150), so the press
        // begins a new mark. The press also has to take over the 12 before the mark gets its
        // width.
        drag(QPointF(20, 120), QPointF(90, 180));
        QCOMPARE(int(editor->document().annotations().size()), 2);
        QCOMPARE(editor->document().annotations().back().StrokeWidth, 12.0);

        // The font size box alike.
        editor->selectTool(int(core::AnnotationTool::Text));
        QQuickItem* fontInput = m_scene->find<QQuickItem>(QStringLiteral("FontSizeBox"))
                                    ->findChild<QQuickItem*>(QStringLiteral("textBox"));
        QTRY_VERIFY(fontInput->isVisible());
        type(fontInput, QStringLiteral("40"));
        // Start and end are the same point, so this is a click. The text tool places a mark from a
        // click, which the rectangle tool does not.
        drag(QPointF(200, 20), QPointF(200, 20));
        QCOMPARE(editor->document().annotations().back().FontSize, 40.0);

        // Text typed then another mark chosen: the box shows that mark's width.
        editor->selectTool(int(core::AnnotationTool::Select));
        type(input, QStringLiteral("30"));
        // The point lies inside the rectangle, 10 pixels below its top edge at y = 50. The press
        // leaves the box and selects the mark at once, so the pending 30 must not end up on the
        // mark being selected.
        drag(QPointF(150, 60), QPointF(150, 60)); // on the first rectangle's edge
        // The rectangle keeps the 10 applied to it earlier, and the box drops the typed 30 in
        // favour of that value.
        QCOMPARE(editor->document().selected()->StrokeWidth, 10.0);
        QCOMPARE(input->property("text").toString(), QStringLiteral("10"));
    }

    // After a box was typed in, a press on the picture gives the keys back to the canvas: Ctrl+Z
    // undoes the last mark, not the typing.
    void theCanvasTakesTheKeysBack()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("LineWidthBox")));
        QQuickItem* input = m_scene->find<QQuickItem>(QStringLiteral("LineWidthBox"))
                                ->findChild<QQuickItem*>(QStringLiteral("textBox"));
        // The two rectangles do not overlap, so the second press starts a mark of its own and
        // later clicks hit one of them clearly.
        drag(QPointF(20, 20), QPointF(120, 90));
        drag(QPointF(150, 100), QPointF(250, 180));
        QCOMPARE(int(editor->document().annotations().size()), 2);
        // Leaves the keyboard focus in the box, which has an undo of its own for typed text.
        type(input, QStringLiteral("6"));
        // A press on the picture beside the marks (the rectangle tool draws nothing from a click).
        drag(QPointF(280, 10), QPointF(280, 10));
        // If the box still had the focus, the Ctrl+Z below would undo the typing and leave both
        // marks in place.
        QVERIFY(!input->hasActiveFocus());
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        // The 6 is still there, so the undo went to the document and not to the text field.
        QCOMPARE(input->property("text").toString(), QStringLiteral("6"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 2);

        // A pop-up of the style (here a question of the save dialog's kind) that had the keys gives
        // them back as it closes.
        editor->selectTool(int(core::AnnotationTool::Select));
        // (200, 140) is the centre of the second rectangle, which runs from (150, 100) to (250,
        // 180). A click inside a mark selects it, not just one on its outline.
        drag(QPointF(200, 140), QPointF(200, 140));
        QVERIFY(editor->document().selected());
        // Uses the engine of the scene, so that the pop-up can be placed among the scene's items.
        QQmlComponent component(qmlEngine(m_scene->root()));
        component.setData("import QtQuick.Controls\nPopup { modal: true; closePolicy: Popup.CloseOnEscape }", QUrl());
        // The pop-up is created without an owner. The pointer destroys it when the test ends,
        // before cleanup takes the scene down.
        std::unique_ptr<QObject> question(component.create());
        QVERIFY2(question, qPrintable(component.errorString()));
        // A Popup shows in the window of its parent item. Without a parent it could not open here.
        question->setProperty("parent", QVariant::fromValue(m_scene->root()));
        QMetaObject::invokeMethod(question.get(), "open");
        QTRY_VERIFY(question->property("opened").toBool());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question->property("visible").toBool());
        QVERIFY(m_vm->AnnotationEditor());
        // Delete acts on the selected mark only if the canvas has the keys again, so the smaller
        // count proves both the returned focus and the kept selection.
        QTest::keyClick(&m_scene->window(), Qt::Key_Delete);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 2);
    }

    // An invalid hex colour confirmed by Enter: the box shows the colour that was restored.
    void anInvalidHexColourShowsTheRestoredColour()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Mosaic);
        QTRY_VERIFY(editor->IsLoaded());
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("MosaicColorHexBox")));
        QQuickItem* hex = m_scene->find<QQuickItem>(QStringLiteral("MosaicColorHexBox"));
        QTRY_VERIFY(hex->isVisible());
        // Colours are written with alpha first: #FF000000 is opaque black.
        QCOMPARE(hex->property("text").toString(), QStringLiteral("#FF000000"));
        // The click brings the focus, Ctrl+A selects the old text, and the first typed letter then
        // replaces all of it.
        click(hex);
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("zzz"));
        // Bad text may stand in the box while it is typed; it is judged when Enter confirms it.
        QCOMPARE(hex->property("text").toString(), QStringLiteral("zzz"));
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QCOMPARE(editor->StatusText(), QStringLiteral("Invalid color; restored the last valid color."));
        QVERIFY(editor->StatusIsError());
        // The colour in the view model is the same before and after, so the box cannot count on a
        // changed value to get its text back.
        QCOMPARE(hex->property("text").toString(), QStringLiteral("#FF000000"));
        QCOMPARE(editor->MosaicColor(), QStringLiteral("#FF000000"));
    }

    void showsItsTextsInTheEditorsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("thinBrush");
        QTest::newRow("English") << "en"
                                 << "Undo one"
                                 << "Save as"
                                 << "Thin";
        QTest::newRow("Chinese") << "zh-CN" << QStringLiteral("撤销一步") << QStringLiteral("另存为")
                                 << QStringLiteral("细");
    }
    void showsItsTextsInTheEditorsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, undo);
        QFETCH(QString, saveAs);
        QFETCH(QString, thinBrush);
        // Has to come before the editor is opened, as the editor takes its language at that
        // moment. init puts the default back for the next test.
        ui::settings::ui().UserLanguage = language;
        Editor* editor = openWithScene(core::AnnotationTool::Mosaic);
        QVERIFY(editor);
        QCOMPARE(editor->IsChinese(), language.startsWith(QStringLiteral("zh")));
        // The buttons are there as soon as the scene is. The brush list sits in the style column,
        // which is made later, so it is waited for below.
        QCOMPARE(m_scene->find<QQuickItem>(QStringLiteral("UndoButton"))->property("text").toString(), undo);
        QCOMPARE(m_scene->find<QQuickItem>(QStringLiteral("SaveAsButton"))->property("text").toString(), saveAs);
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("MosaicBrushSizeCombo")));
        const QStringList brushes
            = m_scene->find<QQuickItem>(QStringLiteral("MosaicBrushSizeCombo"))->property("model").toStringList();
        // The four entries match the four brush indices tested in
        // theBrushBarFollowsTheChosenWidth.
        QCOMPARE(brushes.size(), 4);
        QCOMPARE(brushes.first(), thinBrush);
    }

    // The chosen brush width's sample bar is as thick as the brush draws.
    void theBrushBarFollowsTheChosenWidth()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Mosaic);
        QVERIFY(editor);
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("MosaicBrushChosenBar")));
        QQuickItem* bar = m_scene->find<QQuickItem>(QStringLiteral("MosaicBrushChosenBar"));
        // Indexed by brush, from thin to thick; the radius is half the height, so the 14 high bar
        // has round ends of radius 7.
        const double heights[] = { 4, 8, 14, 20 };
        for (int width = 3; width >= 0; --width) {
            editor->brushIndexChosen(width);
            QCOMPARE(editor->BrushIndex(), width);
            // Read straight after the choice with no wait, so the bar has to take its new height
            // at once and not through an animation.
            QCOMPARE(bar->height(), heights[width]);
            QCOMPARE(bar->property("radius").toDouble(), heights[width] / 2);
        }
    }

    void drawsWithThePointerAndUndoesByKey()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Select);
        QTRY_VERIFY(editor->IsLoaded());
        editor->selectTool(int(core::AnnotationTool::Rectangle));
        QVERIFY(editor->ShapeGroupShown());
        QQuickItem* canvas = m_scene->find<QQuickItem>(QStringLiteral("EditorCanvas"));
        QVERIFY(canvas);
        // The canvas has no size until the layout has run. A scale taken before that would be 0
        // and put every point in the same corner.
        QTRY_VERIFY(canvas->width() > 0);
        const double scale = canvas->width() / 300.0;
        // Turns picture pixels into whole window pixels. On a canvas 600 wide the scale is 2, so
        // picture point (60, 50) is canvas point (120, 100), which mapToScene then shifts by the
        // canvas's place in the window.
        const auto at = [&](double x, double y) { return canvas->mapToScene(QPointF(x * scale, y * scale)).toPoint(); };
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, at(60, 50));
        QTest::mouseMove(&m_scene->window(), at(120, 100));
        QTest::mouseMove(&m_scene->window(), at(180, 150));
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, at(180, 150));
        QCOMPARE(int(editor->document().annotations().size()), 1);
        const core::ImageAnnotation drawn = editor->document().annotations()[0];
        QCOMPARE(drawn.Tool, core::AnnotationTool::Rectangle);
        // The 2 pixel allowance covers the rounding to whole window pixels on the way in and the
        // scaling back to picture pixels.
        QVERIFY(qAbs(drawn.X1 - 60) < 2 && qAbs(drawn.Y2 - 150) < 2);
        QVERIFY(editor->CanUndo());

        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor->document().annotations().empty());
        QTest::keyClick(&m_scene->window(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        // Alt held along with Ctrl still means undo, while Shift with Ctrl, below, turns the same
        // key into redo.
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(editor->document().annotations().empty());
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        // Shift+Z alone does nothing; Delete removes the selected mark.
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        editor->selectTool(0);
        // (60, 100) lies on the left edge of the drawn rectangle, halfway between its corners at y
        // = 50 and y = 150.
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, at(60, 100));
        QVERIFY(editor->document().selectedId().has_value());
        QTest::keyClick(&m_scene->window(), Qt::Key_Delete);
        QVERIFY(editor->document().annotations().empty());
    }

    // The four tools stand for different ways to draw: an outline, a pointed line, a freehand
    // stroke over the picture and a text.
    void aDragRedrawsOnlyTheDraggedAnnotation_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << int(core::AnnotationTool::Rectangle);
        QTest::newRow("arrow") << int(core::AnnotationTool::Arrow);
        QTest::newRow("mosaic stroke") << int(core::AnnotationTool::Mosaic);
        QTest::newRow("text") << int(core::AnnotationTool::Text);
    }
    void aDragRedrawsOnlyTheDraggedAnnotation()
    {
        QFETCH(int, tool);
        Editor* editor = openWithScene(core::AnnotationTool::Select);
        QTRY_VERIFY(editor->IsLoaded());
        // The drawing is split over two items: this one holds the finished marks, the live one
        // just the mark being dragged, so that a move need not repaint the rest.
        auto* settled = m_scene->find<ui::AnnotationCanvas>(QStringLiteral("AnnotationLayer"));
        auto* live = m_scene->find<ui::AnnotationCanvas>(QStringLiteral("LiveAnnotationLayer"));
        QVERIFY(settled && live);
        QTRY_VERIFY(settled->width() > 0);
        // One annotation already there, then one drawn by the pointer.
        drawRectangle(editor);
        editor->selectTool(tool);
        // Calls the view model instead of the pointer, which lets the test hold the drag open
        // while it paints both layers by hand.
        editor->press(40, 120, true);
        editor->move(80, 150);
        editor->move(140, 170);
        QVERIFY(editor->dragged());
        QVERIFY(live->isVisible());
        const QRectF whole(0, 0, settled->width(), settled->height());
        // The live layer must stay within the settled one, or the part outside would be lost in
        // the comparison below.
        QVERIFY(whole.contains(QRectF(live->position(), live->size())));
        // The drag spans 100 x 50 of 300 x 200 picture pixels, a twelfth of the area, so a limit
        // of one half leaves ample room for stroke widths and the arrow head. Text is not held to
        // this limit.
        if (tool != int(core::AnnotationTool::Text))
            QVERIFY2(live->width() * live->height() < whole.width() * whole.height() / 2,
                qPrintable(QStringLiteral("the live layer covers %1 x %2").arg(live->width()).arg(live->height())));

        // The two layers during the drag show what the settled layer alone shows once it has ended.
        QImage during(whole.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined memory. Without the fill, leftover bytes would count as
        // differences.
        during.fill(Qt::transparent);
        {
            QPainter painter(&during);
            // paint may change the painter's transform or clip. Restoring the state lets the live
            // part be placed in plain canvas coordinates afterwards.
            painter.save();
            settled->paint(&painter);
            painter.restore();
            // The live layer paints from its own origin, so it gets an image of its own size that
            // is then laid down at the item's position.
            QImage part(live->size().toSize(), QImage::Format_ARGB32_Premultiplied);
            part.fill(Qt::transparent);
            QPainter livePainter(&part);
            live->paint(&livePainter);
            // The painter has to be finished before the image it paints on is drawn into the other
            // one.
            livePainter.end();
            painter.drawImage(live->position(), part);
        }
        editor->release();
        QVERIFY(!editor->dragged());
        QVERIFY(!live->isVisible());
        QImage after(whole.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        after.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels of the image are read.
            QPainter painter(&after);
            settled->paint(&painter);
        }
        QCOMPARE(int(editor->document().annotations().size()), 2);
        int differing = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QRgb a = during.pixel(x, y), b = after.pixel(x, y);
                // Up to 8 levels per channel are let through, because blending a separate layer
                // rounds soft edges differently from painting straight onto one. A mark that is
                // shifted or missing differs by far more.
                if (qAbs(qRed(a) - qRed(b)) > 8 || qAbs(qGreen(a) - qGreen(b)) > 8 || qAbs(qBlue(a) - qBlue(b)) > 8
                    || qAbs(qAlpha(a) - qAlpha(b)) > 8)
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
    }

    void numberBoxesTakeDecimalsAndMayBeEmptied()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Text);
        QTRY_VERIFY(editor->IsLoaded());
        QTRY_VERIFY(m_scene->find<QQuickItem>(QStringLiteral("LineWidthBox")));
        QQuickItem* box = m_scene->find<QQuickItem>(QStringLiteral("LineWidthBox"));
        QQuickItem* input = box->findChild<QQuickItem*>(QStringLiteral("textBox"));
        QVERIFY(input);
        QCOMPARE(input->property("text").toString(), QStringLiteral("4"));
        // Hides the member of the same name. It sets the text in one go and confirms with Enter,
        // which also works for an empty text; the member selects the old text and would then have
        // no key to type over it.
        const auto type = [&](const QString& text) {
            input->forceActiveFocus();
            input->setProperty("text", text);
            QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        };

        // A decimal width.
        type(QStringLiteral("2.5"));
        QCOMPARE(editor->LineWidth(), 2.5);
        // A width with a fraction is shown with two decimals, a whole one without any, as the 4
        // above and the 8 below show.
        QCOMPARE(input->property("text").toString(), QStringLiteral("2.50"));

        // An emptied box stays empty and counts as 4.
        type(QString());
        // Empty is a state apart from the number: the box shows nothing, while drawing falls back
        // to 4.
        QVERIFY(editor->LineWidthEmpty());
        QCOMPARE(input->property("text").toString(), QString());
        editor->selectTool(int(core::AnnotationTool::Line));
        editor->press(10, 10, true);
        editor->move(90, 90);
        editor->release();
        QCOMPARE(editor->document().annotations().back().StrokeWidth, 4.0);

        // Selecting a mark shows its width again, even after the box was typed into.
        editor->lineWidthEdited(8);
        editor->selectTool(int(core::AnnotationTool::Rectangle));
        editor->press(120, 40, true);
        editor->move(200, 120);
        editor->release();
        // Empties the box again while the new rectangle keeps its 8, because an edited box does
        // not change a mark that is already drawn.
        type(QString());
        editor->selectTool(int(core::AnnotationTool::Select));
        // (120, 80) is on the left edge of the rectangle from (120, 40) to (200, 120).
        editor->press(120, 80, true);
        editor->release();
        QVERIFY(!editor->LineWidthEmpty());
        QCOMPARE(input->property("text").toString(), QStringLiteral("8"));

        // The font size box alike: empty counts as 32.
        QQuickItem* fontBox = m_scene->find<QQuickItem>(QStringLiteral("FontSizeBox"));
        QQuickItem* fontInput = fontBox->findChild<QQuickItem*>(QStringLiteral("textBox"));
        fontInput->forceActiveFocus();
        fontInput->setProperty("text", QString());
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QVERIFY(editor->FontSizeEmpty());
        editor->selectTool(int(core::AnnotationTool::Text));
        // A press and release without a move is enough to place a text mark.
        editor->press(20, 150, true);
        editor->release();
        QCOMPARE(editor->document().annotations().back().FontSize, 32.0);
    }

    void showsTheViewersCopyWhileItReadsItsOwn_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("readable") << true;
        QTest::newRow("unreadable") << false;
    }
    void showsTheViewersCopyWhileItReadsItsOwn()
    {
        QFETCH(bool, readable);
        // The file is spoilt before the editor opens, while its name and path stay valid, so the
        // failure comes from decoding and not from a missing file.
        if (!readable)
            m_folder->write(QStringLiteral("photo.jpg"), QByteArray("junk"));
        // The main view shows a copy of the picture (red here, the file itself is blue).
        QImage shown(150, 100, QImage::Format_RGB32);
        shown.fill(Qt::red);
        m_vm->Orvixer()->setImageSource(QVariant::fromValue(shown));
        // The copy is half the size of the picture. The editor has to take its dimensions from
        // these two values, or marks would be placed at half scale.
        m_vm->Orvixer()->setPixelWidth(300);
        m_vm->Orvixer()->setPixelHeight(200);
        // Opens without a scene, since everything checked here is state of the view model.
        Editor* editor = Editor::Open(m_vm.get(), core::AnnotationTool::Rectangle);
        QVERIFY(editor);
        // At once, before the file has been read: the viewer's copy, at the picture's size.
        QCOMPARE(editor->DisplayImage().value<QImage>().size(), QSize(150, 100));
        QCOMPARE(editor->ImageWidth(), 300.0);
        QVERIFY(!editor->IsLoaded());
        // The surface already shows something but is not loaded yet; a press in this phase must
        // not leave a mark.
        editor->press(10, 10, true);
        editor->release();
        QVERIFY(editor->document().annotations().empty());
        // Waits for either outcome, so that a wrong one fails at the checks below and not by
        // running out of time.
        QTRY_VERIFY(editor->IsLoaded() || editor->StatusIsError());
        if (readable) {
            const QImage own = editor->DisplayImage().value<QImage>();
            QCOMPARE(own.size(), QSize(300, 200));
            // Blue proves that the editor replaced the viewer's red copy with what it read from
            // the file.
            QVERIFY(isBlue(own.pixel(10, 10)));
        } else {
            // A file that cannot be read leaves the surface empty.
            QVERIFY(!editor->DisplayImage().isValid());
            QCOMPARE(editor->ImageWidth(), 0.0);
        }
        editor->Close();
    }

    void keyRules_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saving");
        // The discard question is shown: it has every key.
        QTest::addColumn<bool>("asking");
        QTest::addColumn<int>("action");
        using A = Editor::KeyAction;
        // Kept as an int, so that it can be combined with other modifiers and put into an int
        // column.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << false << false << int(A::Undo);
        QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << (ctrl | int(Qt::AltModifier)) << false << false
                                    << int(A::Undo);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | int(Qt::ShiftModifier)) << false << false
                                      << int(A::Redo);
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << false << false << int(A::Redo);
        QTest::newRow("Shift+Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << false << false << int(A::None);
        // Delete does not look at Ctrl, unlike Z and Y, which do nothing without it.
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << false << false << int(A::Delete);
        QTest::newRow("Delete while saving") << int(Qt::Key_Delete) << 0 << true << false << int(A::None);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << false << int(A::Close);
        QTest::newRow("Escape while saving") << int(Qt::Key_Escape) << 0 << true << false << int(A::None);
        // Saving blocks Delete and Escape but not undo.
        QTest::newRow("Ctrl+Z while saving") << int(Qt::Key_Z) << ctrl << true << false << int(A::Undo);
        QTest::newRow("Escape in the question") << int(Qt::Key_Escape) << 0 << false << true << int(A::KeepEditing);
        QTest::newRow("Enter in the question") << int(Qt::Key_Return) << 0 << false << true << int(A::Discard);
        // Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad
        // (Key_Enter), so both need a row.
        QTest::newRow("keypad Enter in the question") << int(Qt::Key_Enter) << 0 << false << true << int(A::Discard);
        // While the question is shown, a key it has no use for yields Swallow and not None, which
        // sets it apart from a key that merely has no action.
        QTest::newRow("Ctrl+Z in the question") << int(Qt::Key_Z) << ctrl << false << true << int(A::Swallow);
        QTest::newRow("Delete in the question") << int(Qt::Key_Delete) << 0 << false << true << int(A::Swallow);
    }
    // keyAction is static and depends on its arguments alone, so the rules are tested without an
    // open editor or a scene.
    void keyRules()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, saving);
        QFETCH(bool, asking);
        QFETCH(int, action);
        QCOMPARE(int(Editor::keyAction(key, Qt::KeyboardModifiers(modifiers), saving, asking)), action);
    }

    void savesAsThroughTheSaveTarget()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        const QString target = m_folder->filePath(QStringLiteral("chosen.png"));
        // Has to be set before saveAs, because the fake answers during that call.
        m_saveTarget.target = target;
        editor->saveAs();
        // A finished save closes the editor, so its absence is the sign of success. The long limit
        // allows for slow encoding and disk work.
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->AnnotationEditor(), 20000);
        // The suggestion keeps the folder and base name and changes the rest: photo.jpg becomes
        // photo-annotated.png.
        QCOMPARE(m_saveTarget.requests.value(0), m_folder->filePath(QStringLiteral("photo-annotated.png")));
        const QImage saved(target);
        QCOMPARE(saved.size(), QSize(300, 200));
        // (100, 50) is the corner of the rectangle, (150, 100) its unfilled middle and (20, 20) a
        // point outside. Together they show a mark that has the right size and is not filled.
        QVERIFY(isRed(saved.pixel(100, 50)));
        QVERIFY(isBlue(saved.pixel(150, 100)));
        QVERIFY(isBlue(saved.pixel(20, 20)));
        // The original is left as it was.
        QVERIFY(isBlue(QImage(m_photo).pixel(100, 50)));
    }

    void cancelledAndRefusedSavesChangeNothing()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        // Bytes are compared, not pixels, so even a rewrite that looks the same would be noticed.
        const QByteArray original = fileBytes(m_photo);

        // The dialog cancelled, the replacement question declined: nothing happens, no message.
        const QString status = editor->StatusText();
        m_saveTarget.target = std::nullopt;
        editor->saveAs();
        m_saveTarget.agree = false;
        // The question is asked and recorded, then declined, and the editor has to stop there.
        editor->overwrite();
        QCOMPARE(m_saveTarget.replaced.value(0), m_photo);
        QCOMPARE(editor->StatusText(), status);
        // No wait is needed: the fake answers within the call, so a save that was going to start
        // would show by now.
        QVERIFY(!editor->IsSaving());

        // A write that does not verify (a full disk leaves a short file): the original stays whole.
        m_saveTarget.agree = true;
        // Cuts the temporary file to 40 bytes after it was written and before it is checked, which
        // is far too short for the encoded picture.
        core::SafeOverwrite::setTestHooks(
            { .afterWrite = [](const QString& temporary) { QFile(temporary).resize(40); }, .beforeCommitCheck = {} });
        editor->overwrite();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving(), 20000);
        QCOMPARE(editor->StatusText(), QStringLiteral("Save failed; the original remains unchanged."));
        QVERIFY(editor->StatusIsError());
        QCOMPARE(fileBytes(m_photo), original);
        // The mark and the enabled button are kept, so that the user can try another target
        // without drawing again.
        QCOMPARE(int(editor->document().annotations().size()), 1);
        QVERIFY(editor->SaveAsEnabled());
        QVERIFY(m_vm->AnnotationEditor());
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // be found.
        const QStringList left = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList { QStringLiteral("photo.jpg") });
    }

    void aFileChangedSinceOpeningIsNotOverwritten()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        QImage other(300, 200, QImage::Format_RGB32);
        other.fill(Qt::green);
        // The format argument wins over the .jpg ending. The file now differs from the one read at
        // opening in content, size and kind.
        QVERIFY(other.save(m_photo, "PNG"));
        const QByteArray replaced = fileBytes(m_photo);
        editor->overwrite();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving() && editor->StatusIsError(), 20000);
        QVERIFY(editor->StatusText().startsWith(QStringLiteral("Save failed: the image file was changed")));
        // What the other program wrote stays, byte for byte, and is not replaced by the editor's
        // older picture.
        QCOMPARE(fileBytes(m_photo), replaced);
    }

    void aFullDiskIsSaidSoAndTheOriginalStays()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        const QByteArray original = fileBytes(m_photo);
        {
            // Works for the length of this block. The wait has to stay inside it, since overwrite
            // returns before the write is over.
            const test::FullDisk disk;
            editor->overwrite();
            QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving() && editor->StatusIsError(), 20000);
        }
        QCOMPARE(editor->StatusText(), QStringLiteral("Save failed: the disk is full; nothing was changed."));
        QCOMPARE(fileBytes(m_photo), original);
        // A write that broke off for lack of space must not leave its partial file in the folder.
        QCOMPARE(
            QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("photo.jpg") });
        QVERIFY(m_vm->AnnotationEditor());
    }

    void overwritesAfterTheOneQuestion()
    {
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        QVERIFY(editor->OverwriteEnabled());
        drawRectangle(editor);

        // A read-only file is not replaced, even when the question was answered yes.
        QFile(m_photo).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const QByteArray original = fileBytes(m_photo);
        editor->overwrite();
        QTRY_VERIFY(editor->StatusIsError());
        QVERIFY(editor->StatusText().contains(QStringLiteral("read-only")));
        QCOMPARE(fileBytes(m_photo), original);

        // New permissions are a change of the file since the editor read it (its change time): the
        // editor says so; one opened on the file as it now is replaces it.
        QFile(m_photo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        editor->overwrite();
        // Waits for the text and not for StatusIsError, which is still set from the read-only
        // refusal and would be true at once.
        QTRY_VERIFY_WITH_TIMEOUT(
            editor->StatusText().startsWith(QStringLiteral("Save failed: the image file was changed")), 20000);
        QCOMPARE(fileBytes(m_photo), original);
        QTRY_VERIFY(!editor->IsSaving());
        editor->Close();
        // The mark is still unsaved after the two failed attempts, so Close asks and does not yet
        // close.
        QVERIFY(editor->IsDiscardQuestionShown());
        editor->discardAndClose();
        QTRY_VERIFY(!m_vm->AnnotationEditor());
        // The closed editor is gone and its pointer must not be used again. The helper returns a
        // new one and replaces the scene as well.
        editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        // Drops the entries of the two earlier attempts, so that the comparison below can demand
        // exactly one question.
        m_saveTarget.replaced.clear();
        m_saveTarget.notes.clear();
        editor->overwrite();
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->AnnotationEditor(), 20000);
        // One question, the service's own, with the safe writer's promise as its note.
        QCOMPARE(m_saveTarget.replaced, QStringList { m_photo });
        QVERIFY(m_saveTarget.offeredSaveAs.isEmpty());
        QVERIFY(m_saveTarget.notes.value(0).contains(QStringLiteral("failures preserve the original")));
        QVERIFY(m_saveTarget.requests.isEmpty());
        const QImage saved(m_photo);
        // (100, 100) is on the left edge of the rectangle, away from its corners.
        QVERIFY(isRed(saved.pixel(100, 100)));
        QVERIFY(isBlue(saved.pixel(150, 100)));
        QVERIFY(isBlue(saved.pixel(20, 20)));
    }

    void withoutASaveDialogNothingSaves()
    {
        // Done before the editor opens, so that it starts out without a way to ask for a target.
        m_vm->setSaveTargetService(nullptr);
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        QVERIFY(!editor->SaveAsEnabled());
        QVERIFY(!editor->OverwriteEnabled());
        drawRectangle(editor);
        const QByteArray original = fileBytes(m_photo);
        // Called directly although the buttons are disabled: the methods themselves have to refuse
        // when there is no service.
        editor->overwrite();
        editor->saveAs();
        QVERIFY(!editor->IsSaving());
        QCOMPARE(fileBytes(m_photo), original);
        // Escape asks before the unsaved mark goes; Enter lets it go.
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(editor->IsDiscardQuestionShown());
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_VERIFY(!m_vm->AnnotationEditor());
    }

    // Escape, Back and the close button with marks that were not saved ask once before the marks go:
    // Escape in the question (or Keep editing) keeps them and hands the keys back to the canvas;
    // Discard closes. With nothing drawn (or everything undone) the editor closes at once.
    void closingWithUnsavedMarksAsksFirst_data()
    {
        // Holds the object name of the button to click; an empty name means the Escape key.
        QTest::addColumn<QString>("closer");
        QTest::newRow("Escape") << QString();
        QTest::newRow("Back") << QStringLiteral("CancelButton");
        QTest::newRow("close button") << QStringLiteral("CloseButton");
    }
    void closingWithUnsavedMarksAsksFirst()
    {
        QFETCH(QString, closer);
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        // Reused for each attempt below, so that one row closes in the same way throughout.
        const auto close = [&] {
            if (closer.isEmpty())
                QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
            else
                click(m_scene->find<QQuickItem>(closer));
        };
        drag(QPointF(40, 40), QPointF(160, 120));
        QCOMPARE(int(editor->document().annotations().size()), 1);
        close();
        QTRY_VERIFY(editor->IsDiscardQuestionShown());
        auto* question = m_scene->find<QObject>(QStringLiteral("AnnotationDiscardQuestion"));
        QVERIFY(question);
        // Keys sent during the enter transition might miss the question, so the test waits until
        // it is fully open.
        QTRY_VERIFY(question->property("opened").toBool());
        QCOMPARE(m_vm->AnnotationEditor(), editor);
        // Keys meant for the editor do nothing while it asks.
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        // Escape keeps the mark; the canvas has the keys again.
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question->property("visible").toBool());
        QVERIFY(!editor->IsDiscardQuestionShown());
        QCOMPARE(m_vm->AnnotationEditor(), editor);
        QCOMPARE(int(editor->document().annotations().size()), 1);
        // Undo followed by redo shows that the keys are back with the canvas and leaves one
        // unsaved mark for the next part.
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor->document().annotations().empty());
        QTest::keyClick(&m_scene->window(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(editor->document().annotations().size()), 1);

        // Asked again, Keep editing keeps it too; then Discard closes.
        close();
        // The question is one object that is shown again, so the pointer found the first time can
        // still be used.
        QTRY_VERIFY(question->property("opened").toBool());
        click(m_scene->find<QQuickItem>(QStringLiteral("KeepEditingButton")));
        QTRY_VERIFY(!editor->IsDiscardQuestionShown());
        QCOMPARE(m_vm->AnnotationEditor(), editor);
        close();
        QTRY_VERIFY(question->property("opened").toBool());
        // Set up before the click, because the editor may be gone as soon as it has closed. The
        // spy keeps its own record of the signal.
        QSignalSpy closed(editor, &Editor::closed);
        click(m_scene->find<QQuickItem>(QStringLiteral("DiscardButton")));
        QTRY_VERIFY(!m_vm->AnnotationEditor());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!core::DialogState::instance().IsDialogOpen());

        // Every mark undone: nothing to lose, no question.
        editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drag(QPointF(40, 40), QPointF(160, 120));
        // The mark could still be brought back by redo, but that does not count as unsaved work.
        QTest::keyClick(&m_scene->window(), Qt::Key_Z, Qt::ControlModifier);
        close();
        QTRY_VERIFY(!m_vm->AnnotationEditor());
    }

    // The main window asked to close while marks are unsaved: the editor asks and the window waits;
    // Keep editing keeps both, Discard closes the editor and then asks the window to close again.
    void theWindowsCloseAsksForUnsavedMarks()
    {
        // Declared before the fake window that writes to it, so it is destroyed after it.
        test::CallLog log;
        test::FakeWindowService window(log);
        // Replaces the view model from init by one with a window service. The save target and the
        // file therefore have to be set again.
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, &window);
        m_vm->setSaveTargetService(&m_saveTarget);
        m_vm->Orvixer()->setFileInfo(QFileInfo(m_photo));
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        // Nothing drawn: the window closes without a question.
        QVERIFY(!editor->askBeforeWindowCloses());
        QVERIFY(!editor->IsDiscardQuestionShown());

        drawRectangle(editor);
        // True tells the window to hold its close for now; false, as above with nothing drawn,
        // lets it go ahead.
        QVERIFY(editor->askBeforeWindowCloses());
        QVERIFY(editor->IsDiscardQuestionShown());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!editor->IsDiscardQuestionShown());
        QCOMPARE(log.count(QStringLiteral("CloseMainWindow")), 0);
        QCOMPARE(m_vm->AnnotationEditor(), editor);
        // Back asked after a kept-back window close closes only the editor.
        QVERIFY(editor->askBeforeWindowCloses());
        QTest::keyClick(&m_scene->window(), Qt::Key_Escape);
        QTRY_VERIFY(!editor->IsDiscardQuestionShown());
        editor->Close();
        QVERIFY(editor->IsDiscardQuestionShown());
        // The window's request was called off by Escape just before. Discarding now must not bring
        // it back, which the count of 0 below confirms.
        editor->discardAndClose();
        QTRY_VERIFY(!m_vm->AnnotationEditor());
        QCOMPARE(log.count(QStringLiteral("CloseMainWindow")), 0);

        editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        drawRectangle(editor);
        QVERIFY(editor->askBeforeWindowCloses());
        QTRY_VERIFY(m_scene->find<QObject>(QStringLiteral("AnnotationDiscardQuestion"))->property("opened").toBool());
        // This time the window's request is still pending, so Discard first closes the editor and
        // then asks the window to close, exactly once.
        QTest::keyClick(&m_scene->window(), Qt::Key_Return);
        QTRY_VERIFY(!m_vm->AnnotationEditor());
        QCOMPARE(log.count(QStringLiteral("CloseMainWindow")), 1);
        // The window service goes with this test.
        m_scene.reset();
        // The fake window is a local of this test, so the view model that points to it has to go
        // first. A new one takes its place because cleanup still uses m_vm.
        m_vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
    }

    void filesThatCannotBeEdited_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("status");
        // An empty content means that the file is removed and not written again.
        QTest::newRow("removed") << QString() << QStringLiteral("There is no editable local image file.");
        // Only the start of the message is compared, as the text after the colon is not fixed
        // here.
        QTest::newRow("not a picture") << QStringLiteral("junk") << QStringLiteral("Unable to open image: ");
    }
    void filesThatCannotBeEdited()
    {
        QFETCH(QString, content);
        QFETCH(QString, status);
        // Happens after the view model was given the path, as when a file vanishes while it is
        // being shown.
        QFile::remove(m_photo);
        if (!content.isEmpty())
            m_folder->write(QStringLiteral("photo.jpg"), content.toUtf8());
        Editor* editor = openWithScene(core::AnnotationTool::Select);
        QTRY_VERIFY(editor->StatusIsError());
        QVERIFY2(editor->StatusText().startsWith(status), qPrintable(editor->StatusText()));
        QVERIFY(!editor->ToolComboEnabled());
        QVERIFY(!editor->SaveAsEnabled());
        QVERIFY(!editor->OverwriteEnabled());
        QVERIFY(!editor->ApplyStyleEnabled());
        // The surface ignores presses.
        editor->press(10, 10, true);
        editor->release();
        QVERIFY(editor->document().annotations().empty());
        // With no marks there is no question, and the editor is gone as soon as the call returns.
        editor->Close();
        QVERIFY(!m_vm->AnnotationEditor());
    }

    void overwritingAnAnimationOffersSaveAs_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("written");
        using Answer = ui::ISaveTargetService::ReplaceAnswer;
        // An empty name means that nothing may be written at all.
        QTest::newRow("cancel") << int(Answer::Cancel) << QString();
        QTest::newRow("save as") << int(Answer::SaveAs) << QStringLiteral("kept.png");
        QTest::newRow("replace") << int(Answer::Replace) << QStringLiteral("moving.gif");
    }
    void overwritingAnAnimationOffersSaveAs()
    {
        QFETCH(int, answer);
        QFETCH(QString, written);
        // A two-frame GIF: the one question says that only the first frame would be kept and offers
        // Save as, which goes on to the save dialog instead.
        const QString gif = m_folder->filePath(QStringLiteral("moving.gif"));
        QVERIFY(writeTwoFrameGif(gif));
        const QByteArray original = fileBytes(gif);
        m_vm->Orvixer()->setFileInfo(QFileInfo(gif));
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        m_saveTarget.answer = ui::ISaveTargetService::ReplaceAnswer(answer);
        // Set for every row, though it matters just for "save as"; the other answers must not
        // reach the save dialog.
        m_saveTarget.target = m_folder->filePath(QStringLiteral("kept.png"));
        editor->overwrite();
        QCOMPARE(m_saveTarget.offeredSaveAs, QStringList { gif });
        // The plain question must not come on top of the three-way one.
        QVERIFY(m_saveTarget.replaced.isEmpty());
        QVERIFY(m_saveTarget.notes.value(0).contains(QStringLiteral("keeps only the first one")));
        QVERIFY(m_saveTarget.notes.value(0).contains(QStringLiteral("Save as")));
        // The cancel row ends here with the editor still open. The other two go on to a save.
        if (written.isEmpty()) {
            QVERIFY(m_saveTarget.requests.isEmpty());
            QVERIFY(m_vm->AnnotationEditor());
            QCOMPARE(fileBytes(gif), original);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->AnnotationEditor(), 20000);
        // The save dialog is asked once for "save as" and not at all for "replace".
        QCOMPARE(m_saveTarget.requests.size(), written == QStringLiteral("kept.png") ? 1 : 0);
        if (written != QStringLiteral("moving.gif"))
            QCOMPARE(fileBytes(gif), original);
        const QImage saved(m_folder->filePath(written));
        QCOMPARE(saved.size(), QSize(16, 16));
        // No mark is drawn in this test. The red centre comes from the first frame; the second
        // frame is blue and would fail here.
        QVERIFY(isRed(saved.pixel(8, 8)));
    }

    void overwritingATiffOfPagesKeepsTheOtherPages()
    {
        // A TIFF of two pages: the first one is written again, the second stays, and the one
        // question is the plain one, which says so.
        core::ensureMagickInitialized();
        const QString tiff = m_folder->filePath(QStringLiteral("pages.tif"));
        std::list<Magick::Image> pages { Magick::Image(Magick::Geometry(16, 16), Magick::Color("red")),
            Magick::Image(Magick::Geometry(16, 16), Magick::Color("yellow")) };
        // The prefix fixes the format whatever the file name ends in, and the two images become
        // two pages of one file.
        Magick::writeImages(pages.begin(), pages.end(), "TIFF:" + tiff.toStdString());
        m_vm->Orvixer()->setFileInfo(QFileInfo(tiff));
        Editor* editor = openWithScene(core::AnnotationTool::Rectangle);
        QTRY_VERIFY(editor->IsLoaded());
        m_saveTarget.agree = true;
        editor->overwrite();
        QCOMPARE(m_saveTarget.replaced, QStringList { tiff });
        QVERIFY(m_saveTarget.offeredSaveAs.isEmpty());
        QVERIFY(m_saveTarget.notes.value(0).contains(QStringLiteral("the other pages stay as they are")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->AnnotationEditor(), 20000);
        std::vector<Magick::Image> written;
        Magick::readImages(&written, tiff.toStdString());
        QCOMPARE(int(written.size()), 2);
        // The second page is read back from the rewritten file, which shows that it was carried
        // over and not dropped.
        QCOMPARE(written[1].pixelColor(8, 8), Magick::Color("yellow"));
        // QImage reads the first page of the file, the one the editor wrote.
        QVERIFY(isRed(QImage(tiff).pixel(8, 8)));
    }

private:
    // Opens the editor before the scene is built, so the dialog finds it when it is created. Gives
    // null when an editor is already open or the scene fails to load. A scene from an earlier call
    // is destroyed when the new one is assigned.
    Editor* openWithScene(core::AnnotationTool tool)
    {
        Editor* editor = Editor::Open(m_vm.get(), tool);
        m_scene = std::make_unique<test::QuickScene>(
            editorScene, QSize(1100, 760), QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(m_vm.get()) } });
        // Prints the QML errors, since the caller sees no more than a null editor.
        if (!m_scene->ready())
            qWarning() << m_scene->errors();
        return m_scene->ready() ? editor : nullptr;
    }

    void click(QQuickItem* item)
    {
        // In a helper QVERIFY returns from the helper alone: the failure is recorded, but the
        // calling test runs on.
        QVERIFY(item);
        QTest::mouseClick(&m_scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(item));
    }

    // Types into a box as a user does (its text selected first), without Enter.
    void type(QQuickItem* input, const QString& text)
    {
        click(input);
        QVERIFY(input->hasActiveFocus());
        QTest::keyClick(&m_scene->window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
        // Checks the text at once, so a lost key shows up here and not later as a wrong width.
        QCOMPARE(input->property("text").toString(), text);
    }

    // Sends one key click per character. The conversion limits it to Latin-1, which is enough for
    // the digits and letters used here.
    void typeKeys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(&m_scene->window(), c.toLatin1());
    }

    // A press, moves and a release on the canvas, in picture pixels.
    void drag(QPointF from, QPointF to)
    {
        QQuickItem* canvas = m_scene->find<QQuickItem>(QStringLiteral("EditorCanvas"));
        QVERIFY(canvas && canvas->width() > 0);
        // Tied to the 300 pixel wide picture from init; with a picture of another width the points
        // would land elsewhere.
        const double scale = canvas->width() / 300.0;
        const auto at = [&](QPointF p) { return canvas->mapToScene(p * scale).toPoint(); };
        QTest::mousePress(&m_scene->window(), Qt::LeftButton, {}, at(from));
        // Moves in quarter steps as a hand would: from (20, 120) to (90, 180) the first move is at
        // (37.5, 135). When both points are equal this stays a plain click.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(&m_scene->window(), at(from + (to - from) * i / 4.0));
        QTest::mouseRelease(&m_scene->window(), Qt::LeftButton, {}, at(to));
    }

    // Draws through the view model and needs a loaded picture. The outline is opaque red, 8 wide,
    // from (100, 50) to (200, 150); the pixel checks of the save tests rely on these numbers. The
    // rectangle tool stays chosen afterwards.
    static void drawRectangle(Editor* editor)
    {
        editor->selectTool(int(core::AnnotationTool::Rectangle));
        editor->strokeColorEdited(QStringLiteral("#FFFF0000"));
        editor->lineWidthEdited(8);
        editor->press(100, 50, true);
        editor->move(200, 150);
        editor->release();
    }

    // Gives an empty array when the file cannot be opened.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool writeTwoFrameGif(const QString& path)
    {
        // Must run before the first Magick image is made.
        core::ensureMagickInitialized();
        // The order matters: red first, then blue, so that the colour tells which frame was kept.
        std::list<Magick::Image> frames { Magick::Image(Magick::Geometry(16, 16), Magick::Color("red")),
            Magick::Image(Magick::Geometry(16, 16), Magick::Color("blue")) };
        Magick::writeImages(frames.begin(), frames.end(), "GIF:" + path.toStdString());
        return QFileInfo(path).size() > 0;
    }

    // Held by value and declared first, so it outlives the view model, which keeps a pointer to
    // it.
    FakeSaveTarget m_saveTarget;
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<ui::MainViewModel> m_vm;
    // Declared after the view model and thus destroyed before it, the same order that cleanup
    // follows.
    std::unique_ptr<test::QuickScene> m_scene;
    // Full path of the picture that init writes; the save tests compare it with the paths the fake
    // was asked about.
    QString m_photo;
};

// Supplies main with the application object that the scene needs. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_AnnotationEditor)
#include "tst_AnnotationEditor.moc"
