// The print dialog's model over a fake print service with two printers: it starts from the default
// printer's defaults, a change of printer asks that printer's papers and keeps the paper by name or
// prefix, the PDF flag follows the printer, and a job gets the dialog's options and its own image;
// a failure of the job is shown and the dialog stays open.
#include "core/Localization/TranslationManager.h"
#include "tests/support/AwaitTask.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include "ui/ViewModels/Services/IPrintService.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace mervane::test {
namespace {

using ui::PrintPreviewViewModel;

// Drives the print dialog's model against a scripted service, so the answers about printers and
// papers are known in advance. The fake answers from fixed tables, and RunPrintJob stores what it
// was given before it may throw. The fixture and the dialog share one fake through a shared
// pointer, which lets a test set the failure text or read the recorded jobs from outside. The
// fixture's tests begin after Initialize and setImage have finished, and jobs is read once the
// awaited print command has ended.
class FakePrinters : public ui::IPrintService
{
public:
    ui::PrinterChoices QueryPrinters() const override
    {
        ui::PrinterChoices choices;
        choices.Printers = { QStringLiteral("Office"), QStringLiteral("Photo"), QStringLiteral("PDF") };
        choices.Printer = QStringLiteral("Office");
        choices.Papers = PaperNames(choices.Printer);
        choices.Defaults = { QStringLiteral("A4"), true, false };
        return choices;
    }
    bool IsPdfPrinter(const QString& printerName) const override { return printerName == QStringLiteral("PDF"); }
    QStringList PaperNames(const QString& printerName) const override
    {
        if (printerName == QStringLiteral("Office"))
            return { QStringLiteral("Letter"), QStringLiteral("A4") };
        if (printerName == QStringLiteral("Photo"))
            return { QStringLiteral("10x15"), QStringLiteral("A4 borderless") };
        return { QStringLiteral("A3") };
    }
    QImage ToGrayScale(const QImage& image) const override { return image.convertToFormat(QImage::Format_Grayscale8); }
    std::optional<ui::PrintPreviewPage> RenderPreview(
        const ui::PrintOptions& options, QSize, const QImage&) const override
    {
        if (options.PaperSize.isEmpty())
            return std::nullopt;
        QImage page(10, 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        // The page size carries a fraction that the 10 x 20 image cannot, so a test can tell the
        // reported width of 10.5 from the image's width in pixels.
        return ui::PrintPreviewPage { page, 10.5, 20.5 };
    }
    void RunPrintJob(const ui::PrintOptions& options, const QImage& image, const QString& pdfFile) const override
    {
        QMutexLocker lock(&mutex);
        // The job is recorded before the failure is thrown, so a failed job is in the list too.
        jobs.append({ options, image.size(), pdfFile });
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
    }

    struct Job
    {
        ui::PrintOptions options;
        QSize imageSize;
        QString pdfFile;
    };
    // The interface's RunPrintJob is const, hence the mutable mutex and record.
    mutable QMutex mutex;
    mutable QList<Job> jobs;
    // Empty lets jobs succeed; any other text becomes the message of the exception RunPrintJob
    // throws.
    QString failure;
};

class PrintDialogPrinters : public testing::Test
{
protected:
    PrintDialogPrinters()
    {
        core::TranslationManager::InstallEmptyTranslation();
        awaitTask(dialog.Initialize());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        awaitTask(dialog.setImage(picture, QStringLiteral("/pictures/blue.png")));
    }

    // Declared before dialog because members are initialised in order of declaration and dialog's
    // initialiser takes this pointer.
    std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
    PrintPreviewViewModel dialog { printers };
};

TEST_F(PrintDialogPrinters, StartsFromTheDefaultPrintersDefaults)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(dialog.Printers().size(), 3);
    EXPECT_EQ(settings->PrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(settings->PaperSize(), QStringLiteral("A4"));
    EXPECT_EQ(settings->Orientation(), 1); // landscape
    EXPECT_EQ(settings->ColorMode(), 2); // a printer without colour starts in black and white
    EXPECT_FALSE(dialog.IsPdfPrinter());
    EXPECT_EQ(dialog.PageWidth(), 10.5);
    EXPECT_EQ(dialog.PreviewImage().size(), QSize(10, 20));
}

TEST_F(PrintDialogPrinters, AnotherPrinterBringsItsPapersAndKeepsThePaperByPrefix)
{
    struct Switch
    {
        const char* printer;
        const char* paper;
        bool pdf;
    };
    // The rows run in this order on one dialog, each starting from the paper the row before left.
    // A4 becomes A4 borderless, which begins with it; A4 borderless becomes A4, so a prefix counts
    // in both directions; A4 has no relative among the PDF printer's papers, so the first one, A3,
    // is taken.
    const Switch switches[] = {
        { "Photo", "A4 borderless", false },
        { "Office", "A4", false },
        { "PDF", "A3", true },
    };
    ui::PrintSettings* settings = dialog.PrintSettings();
    for (const Switch& row : switches) {
        settings->setPrinterName(QString::fromLatin1(row.printer));
        EXPECT_EQ(dialog.PaperSizes(), printers->PaperNames(QString::fromLatin1(row.printer))) << row.printer;
        EXPECT_EQ(settings->PaperSize(), QString::fromLatin1(row.paper)) << row.printer;
        EXPECT_EQ(dialog.IsPdfPrinter(), row.pdf) << row.printer;
    }
}

TEST_F(PrintDialogPrinters, AJobGetsTheDialogsOptionsAndImage)
{
    ui::PrintSettings* settings = dialog.PrintSettings();
    settings->setCopies(3);
    settings->setMarginLeft(7);
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    ASSERT_EQ(printers->jobs.size(), 1);
    EXPECT_EQ(printers->jobs.first().options, settings->options());
    // 40 x 30 is the fixture's picture; the fake's preview page is 10 x 20, so a job fed from the
    // preview would show here.
    EXPECT_EQ(printers->jobs.first().imageSize, QSize(40, 30));
    EXPECT_EQ(printers->jobs.first().pdfFile, QString());
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(PrintDialogPrinters, AFailedJobShowsThePrintersMessage)
{
    printers->failure = QStringLiteral("The printer is out of paper.");
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(closing.count(), 0);
    EXPECT_FALSE(dialog.IsProcessing());
    EXPECT_EQ(dialog.ErrorText(), QStringLiteral("Printing failed: The printer is out of paper."));

    // In the Chinese interface the words before the printer's message are Chinese.
    awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(
        QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages/zh-CN.json")));
    // The failure text is still set, so this second job fails as the first did and only the words
    // around the message change.
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(dialog.ErrorText(), QStringLiteral("打印失败：The printer is out of paper."));
    // The translation is shared by the whole process: without this the Chinese texts would stay
    // for tests that run after.
    core::TranslationManager::InstallEmptyTranslation();
}

// With a null service the start, the picture and the print command must all finish without
// throwing. PrintSettings stays null, so code that uses it has to check first.
TEST(PrintDialogWithoutPrinters, OffersNothingAndPrintsNothing)
{
    core::TranslationManager::InstallEmptyTranslation();
    PrintPreviewViewModel dialog { nullptr };
    awaitTask(dialog.Initialize());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    awaitTask(dialog.setImage(picture, QStringLiteral("/pictures/blue.png")));
    QSignalSpy closing(&dialog, &PrintPreviewViewModel::closeRequested);
    awaitTask(dialog.PrintCommand()->executeAsync());
    EXPECT_EQ(dialog.PrintSettings(), nullptr);
    EXPECT_TRUE(dialog.Printers().isEmpty());
    EXPECT_EQ(closing.count(), 0);
}

} // namespace
} // namespace mervane::test
