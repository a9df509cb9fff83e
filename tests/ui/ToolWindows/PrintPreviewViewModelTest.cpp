// The print dialog's model: its start from the default printer, the paper kept across printers, the
// throttled preview with its grey copy, and jobs (one at a time, the dialog's own image, errors shown).
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/FileOperations/FakeSaveTargetService.h"
#include "ui/Printing/PrintService.h"
#include "ui/Printing/PrintSystem.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using ui::PrintPreviewViewModel;

// Runs the print dialog's model over the real print service, so the printers and papers come from
// the machine and jobs write real PDF files. solidPicture makes the one-colour pictures the pixel
// checks rely on. The fixture starts the dialog and then gives it a red 400 x 300 picture under a
// path in a temporary folder. The tests change the settings, then either call UpdatePreview to
// draw at once or let the throttle do it, and run a print job to its end before they look at the
// signals and the file.
QImage solidPicture(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PrintDialogModel : public testing::Test
{
protected:
    PrintDialogModel()
    {
        core::TranslationManager::InstallEmptyTranslation();
        awaitTask(dialog.Initialize());
        awaitTask(dialog.setImage(solidPicture(400, 300, Qt::red), folder.filePath(QStringLiteral("red.png"))));
    }

    // Declared before dialog, so it is destroyed after it and the folder is there as long as the
    // dialog is.
    TempFolder folder;
    PrintPreviewViewModel dialog { std::make_shared<ui::PrintService>() };
};

TEST(PrintPaperChoice, KeepsTheNameThenAPrefixMatchThenTheFirst)
{
    struct PaperCase
    {
        QStringList names;
        const char* previous;
        const char* chosen;
    };
    // Unlike PrintEngine::ResolvePaper, which gives nothing, a miss falls back to the first name:
    // A3 among Letter and Legal becomes Letter. Letter Plus finds Letter although it is the longer
    // name, and an empty list gives an empty name.
    const PaperCase cases[] = {
        { { "A4 Extra", "A4" }, "A4", "A4" }, // an exact match wins over an earlier prefix match
        { { "Letter", "A4 Extra" }, "a4", "A4 Extra" },
        { { "Letter", "Legal" }, "Letter Plus", "Letter" },
        { { "Letter", "Legal" }, "A3", "Letter" },
        { {}, "A4", "" },
    };
    for (const PaperCase& c : cases)
        EXPECT_EQ(
            PrintPreviewViewModel::choosePaper(c.names, QString::fromLatin1(c.previous)), QString::fromLatin1(c.chosen))
            << c.previous;
}

TEST(PrintLabels, AMissingLanguageTextGivesAnEmptyLabelInItsPlace)
{
    core::TranslationManager::InstallEmptyTranslation();
    PrintPreviewViewModel dialog { std::make_shared<ui::PrintService>() };
    ASSERT_EQ(dialog.ScaleModes().size(), 4);
    // The fourth label is empty but present. If a missing text dropped its entry, the labels after
    // it would stand for the wrong mode.
    EXPECT_EQ(dialog.ScaleModes().at(3), QString());
    EXPECT_EQ(dialog.ColorModes().size(), 3);
    EXPECT_EQ(dialog.Orientations().size(), 2);
}

TEST_F(PrintDialogModel, StartsFromTheDefaultPrinterWithOneInchMargins)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(dialog.Printers().contains(ui::PrintSystem::pdfPrinterName()));
    // The default printer differs between machines, so it is compared with what PrintSystem says;
    // the PDF printer is expected everywhere.
    EXPECT_EQ(settings->PrinterName(), ui::PrintSystem::defaultPrinterName());
    EXPECT_TRUE(dialog.PaperSizes().contains(settings->PaperSize()));
    EXPECT_EQ(settings->MarginTop(), 25);
    EXPECT_EQ(settings->MarginRight(), 25);
    EXPECT_EQ(settings->Copies(), 1);
    EXPECT_EQ(dialog.ImageName(), QStringLiteral("red.png"));
}

TEST_F(PrintDialogModel, ThePreviewIsAnA4PageToScale)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    // The printer goes first: a change of printer chooses the paper anew and could undo a paper
    // set before it.
    settings->setPrinterName(ui::PrintSystem::pdfPrinterName());
    settings->setPaperSize(QStringLiteral("A4"));
    settings->setOrientation(0);
    // Draws now, without waiting for the throttle. The image has 793 x 1122 whole pixels, while
    // PageWidth and PageHeight keep their fractions.
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.PreviewImage().size(), QSize(793, 1122));
    EXPECT_DOUBLE_EQ(dialog.PageWidth(), 793.7007874015749);
    EXPECT_DOUBLE_EQ(dialog.PageHeight(), 1122.5196850393702);
    settings->setOrientation(1);
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.PreviewImage().size(), QSize(1122, 793));
}

TEST_F(PrintDialogModel, ManyChangesWithinTheThrottleRedrawOnceWithTheLastValues)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    const int before = dialog.previewRenderCount();
    for (int margin = 1; margin <= 5; ++margin)
        settings->setMarginLeft(margin);
    // The loop above never returns to the event loop, so the throttle cannot have fired yet and
    // the spy made next cannot miss the signal.
    EXPECT_EQ(dialog.previewRenderCount(), before);
    QSignalSpy updated(&dialog, &PrintPreviewViewModel::previewUpdated);
    ASSERT_TRUE(updated.wait(mervane::test::scaled(2000)));
    // Two more intervals give a second drawing time to appear; without the wait a redraw for each
    // change could go unseen.
    QTest::qWait(PrintPreviewViewModel::PreviewThrottleMs * 2);
    EXPECT_EQ(dialog.previewRenderCount(), before + 1);
    // Copies and the printer are no part of the page.
    settings->setCopies(3);
    QTest::qWait(PrintPreviewViewModel::PreviewThrottleMs * 2);
    EXPECT_EQ(dialog.previewRenderCount(), before + 1);
}

TEST_F(PrintDialogModel, BlackAndWhitePreviewsGrey)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    settings->setColorMode(2);
    dialog.UpdatePreview();
    const QImage& page = dialog.PreviewImage();
    const QRgb middle = page.pixel(page.width() / 2, page.height() / 2);
    EXPECT_EQ(qRed(middle), qGreen(middle));
    // Red comes back from the same picture, so the grey preview was made from a copy and did not
    // change the dialog's image.
    settings->setColorMode(0);
    dialog.UpdatePreview();
    EXPECT_EQ(QColor(dialog.PreviewImage().pixel(page.width() / 2, page.height() / 2)), QColor(Qt::red));
}

TEST_F(PrintDialogModel, PrintingToPdfWritesTheDialogsImageAndClosesTheDialog)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    settings->setPrinterName(ui::PrintSystem::pdfPrinterName());
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    dialog.setPdfPath(pdf);
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(dialog.IsProcessing());
    EXPECT_EQ(dialog.ErrorText(), QString());
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrintDialogModel, AFailedJobIsShownAndTheDialogStaysOpen)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    settings->setPrinterName(ui::PrintSystem::pdfPrinterName());
    dialog.setPdfPath(folder.filePath(QStringLiteral("no/such/folder/out.pdf")));
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(closing.count(), 0);
    EXPECT_FALSE(dialog.IsProcessing());
    // The rest of the message comes from the job, so only the dialog's own words in front are
    // compared.
    EXPECT_TRUE(dialog.ErrorText().startsWith(QStringLiteral("Printing failed: "))) << dialog.ErrorText().toStdString();
}

TEST_F(PrintDialogModel, ATypedPathOfAnExistingPdfIsReplacedOnlyAfterTheQuestion)
{
    FakeSaveTargetService service;
    dialog.setSaveTargetService(&service);
    dialog.PrintSettings()->setPrinterName(ui::PrintSystem::pdfPrinterName());
    const QByteArray original("%PDF-1.4 someone else's document");
    const QString pdf = folder.write(QStringLiteral("report.pdf"), original);
    dialog.setPdfPath(pdf);
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    // A refusal asks once, keeps the bytes of the file and leaves the dialog open; the same
    // command may then be tried again.
    service.agree = false;
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(service.asked, QStringList { pdf });
    EXPECT_EQ(closing.count(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("report.pdf")), original);
    service.agree = true;
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_NE(folder.read(QStringLiteral("report.pdf")), original);
}

TEST_F(PrintDialogModel, TheSaveAsChooserTakesANewNameInThePdfFormat)
{
    FakeSaveTargetService service;
    dialog.setSaveTargetService(&service);
    dialog.PrintSettings()->setPrinterName(ui::PrintSystem::pdfPrinterName());
    service.chosen = folder.filePath(QStringLiteral("typed name.pdf"));
    awaitTask(dialog.ChoosePdfTargetAsync(nullptr));
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(service.requests.first().nameFilters, QStringList { QStringLiteral("PDF (*.pdf)") });
    // The suggestion is the picture's own path with the ending changed, red.png to red.pdf.
    EXPECT_EQ(service.requests.first().suggestedPath, folder.filePath(QStringLiteral("red.pdf")));
    EXPECT_EQ(dialog.PdfPath(), *service.chosen);
    // Chosen (and, for an existing file, agreed to) in the dialog: no second question.
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_TRUE(service.asked.isEmpty());
    EXPECT_TRUE(QFile::exists(*service.chosen));
}

TEST_F(PrintDialogModel, AClickDuringAJobStartsNoSecondJob)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    settings->setPrinterName(ui::PrintSystem::pdfPrinterName());
    dialog.setPdfPath(folder.filePath(QStringLiteral("once.pdf")));
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    // The task is kept and not awaited yet. IsProcessing is true as soon as the call returns, and
    // that is what the second call meets.
    auto first = dialog.RunPrintAsync();
    EXPECT_TRUE(dialog.IsProcessing());
    awaitTask(dialog.RunPrintAsync()); // ignored while the first runs
    awaitTask(std::move(first));
    // A job that succeeds asks to close once, so a second job would show as a count of 2.
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(PrintDialogModel, NothingPrintableMeansPrintDoesNothing)
{
    // A null image replaces the fixture's picture, so the command has nothing to print and ends
    // without a close request.
    awaitTask(dialog.setImage(QImage(), QString()));
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(closing.count(), 0);
    EXPECT_FALSE(dialog.IsProcessing());
}

} // namespace
} // namespace mervane::test
