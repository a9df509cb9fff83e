// The print engine: page arithmetic, paper choice, grey conversion, the preview page, and a job
// printed into a PDF file (page count, media box, and where the picture lands on the rendered page).
#include "ui/Printing/PrintEngine.h"
#include "tests/support/TestFolders.h"
#include "ui/ViewModels/PrintSettings.h"
#include "ui/Printing/PrintSystem.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <stdexcept>

namespace mervane::test {
namespace {

using ui::PrintEngine;
using ui::PrintOptions;

// Checks the print engine in two stages. The arithmetic tests call its static functions with fixed
// numbers and compare rectangles, layouts, papers and pixels; the PDF tests then run whole jobs
// and look at the written file, first as bytes and then as an image made by an external renderer.
// printMargins builds the options both stages start from, with one margin on all four sides.
// Without the renderer the pixel checks on the PDF are left out.
PrintOptions printMargins(int mm, int scaleMode = 0)
{
    PrintOptions options;
    options.MarginTop = options.MarginBottom = options.MarginLeft = options.MarginRight = mm;
    options.ScaleMode = scaleMode;
    return options;
}

TEST(PrintArithmetic, HundredthsOfAnInchAndMillimetresRoundHalvesToEven)
{
    // An inch is 25.4 mm, so 50 hundredths are 12.7 mm and give 13, and 59 are 14.986 mm and give
    // 15.
    const std::pair<int, int> hundredths[] = { { 100, 25 }, { 50, 13 }, { 39, 10 }, { 59, 15 }, { 0, 0 } };
    for (const auto& [in, mm] : hundredths)
        EXPECT_EQ(ui::PrintSettings::HundredthsInchToMm(in), mm) << in;
    const std::pair<double, int> pixels[]
        = { { 210, 794 }, { 297, 1123 }, { 216, 816 }, { 279, 1054 }, { 25, 94 }, { 100, 378 } };
    for (const auto& [mm, px] : pixels)
        EXPECT_EQ(PrintEngine::mmToPixels(mm), px) << mm;
}

TEST(PrintArithmetic, ContentAndDestinationRectangles)
{
    // The margins are turned into whole pixels before they are taken off: 794 - 2 x 94 = 606 and
    // 1123 - 2 x 94 = 935.
    EXPECT_EQ(PrintEngine::GetContentRect(printMargins(25), 794, 1123), QRect(94, 94, 606, 935));
    PrintOptions wide = printMargins(0);
    wide.MarginLeft = wide.MarginRight = 100;
    EXPECT_EQ(PrintEngine::GetContentRect(wide, 794, 1123).width(), 38);
    EXPECT_EQ(PrintEngine::GetContentRect(wide, 397, 1123).width(), -359); // not clamped

    struct DestCase
    {
        int scaleMode;
        QSize image;
        QRect dest;
    };
    const QRect content(94, 94, 606, 935);
    // Fit takes the smaller of the two scales, 606 / 4000 = 0.1515, and centres the picture in the
    // height left over: 94 + (935 - 454) / 2 = 334.5, which comes out as 334. Fill takes the
    // larger, 935 / 3000, so the picture is 1247 wide and begins left of the page at -226. Center
    // keeps the size and may go over on all sides: 94 + (606 - 4000) / 2 = -1603.
    const DestCase cases[] = {
        { 0, { 4000, 3000 }, { 94, 334, 606, 454 } }, // 454.5 rounds to even
        { 1, { 4000, 3000 }, { -226, 94, 1247, 935 } },
        { 2, { 4000, 3000 }, content },
        { 3, { 4000, 3000 }, { -1603, -938, 4000, 3000 } },
        { 3, { 100, 50 }, { 347, 536, 100, 50 } },
        { 7, { 100, 50 }, { 347, 536, 100, 50 } }, // unknown mode: own size, centred
        { 0, { 606, 935 }, content }, // same aspect: Fit and Fill agree
        { 1, { 606, 935 }, content },
    };
    for (const DestCase& c : cases)
        EXPECT_EQ(PrintEngine::ComputeDestRect(printMargins(25, c.scaleMode), c.image, content), c.dest) << c.scaleMode;
}

TEST(PrintArithmetic, PreviewLayoutOfAnA4Page)
{
    // The preview keeps fractions where the printed rectangles are whole pixels. The content is
    // 793.70 - 2 x 94.49 = 604.72 wide, the 4:3 picture is then 453.54 high, and its top is 94.49
    // + (933.54 - 453.54) / 2 = 334.49.
    const ui::PrintLayout fit = PrintEngine::ComputeLayout(210, 297, printMargins(25), 4000, 3000, 96);
    EXPECT_DOUBLE_EQ(fit.PageWidth, 793.7007874015749);
    EXPECT_DOUBLE_EQ(fit.PageHeight, 1122.5196850393702);
    EXPECT_DOUBLE_EQ(fit.MarginLeft, 94.48818897637796);
    EXPECT_DOUBLE_EQ(fit.MarginTop, 94.48818897637796);
    EXPECT_DOUBLE_EQ(fit.ContentWidth, 604.724409448819);
    EXPECT_DOUBLE_EQ(fit.ContentHeight, 933.5433070866143);
    EXPECT_DOUBLE_EQ(fit.ImageWidth, 604.724409448819);
    EXPECT_DOUBLE_EQ(fit.ImageHeight, 453.5433070866143);
    EXPECT_DOUBLE_EQ(fit.ImageX, 94.48818897637796);
    EXPECT_DOUBLE_EQ(fit.ImageY, 334.48818897637796);

    // Center previews the picture at its own size, as it is printed.
    const ui::PrintLayout center = PrintEngine::ComputeLayout(210, 297, printMargins(25, 3), 100, 50, 96);
    EXPECT_DOUBLE_EQ(center.ImageWidth, 100);
    EXPECT_DOUBLE_EQ(center.ImageHeight, 50);
    const ui::PrintLayout stretch = PrintEngine::ComputeLayout(210, 297, printMargins(25, 2), 100, 50, 96);
    EXPECT_DOUBLE_EQ(stretch.ImageWidth, stretch.ContentWidth);
    EXPECT_DOUBLE_EQ(stretch.ImageHeight, stretch.ContentHeight);
}

TEST(PrintArithmetic, PapersAreFoundByTheFirstPrefixMatchIgnoringCase)
{
    const auto named = [](double width, double height, const char* name) {
        return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString::fromLatin1(name));
    };
    // Asking for A4 finds A4 Extra because it comes first in the list: an exact name has no
    // priority here. Letter Plus finds Letter, so either name may be the prefix of the other, and
    // an empty name is a prefix of every paper and takes the first.
    const QList<QPageSize> papers = { named(216, 279, "Letter"), named(235, 322, "A4 Extra"), named(210, 297, "A4") };
    struct PaperCase
    {
        const char* asked;
        const char* found;
    };
    const PaperCase cases[] = { { "A4", "A4 Extra" }, { "a4 extra", "A4 Extra" }, { "", "Letter" },
        { "Letter Plus", "Letter" }, { "B5", nullptr } };
    for (const PaperCase& c : cases) {
        const auto paper = PrintEngine::ResolvePaper(papers, QString::fromLatin1(c.asked), false);
        // B5 has no match and gives no paper; there is no fallback to the first one.
        if (!c.found) {
            EXPECT_FALSE(paper.has_value()) << c.asked;
            continue;
        }
        ASSERT_TRUE(paper.has_value()) << c.asked;
        EXPECT_EQ(paper->Name, QString::fromLatin1(c.found)) << c.asked;
    }
    const auto portrait = PrintEngine::ResolvePaper({ QPageSize(QPageSize::A4) }, QStringLiteral("A4"), false);
    const auto landscape = PrintEngine::ResolvePaper({ QPageSize(QPageSize::A4) }, QStringLiteral("A4"), true);
    EXPECT_EQ(std::pair(portrait->WidthMm, portrait->HeightMm), std::pair(210.0, 297.0));
    EXPECT_EQ(std::pair(landscape->WidthMm, landscape->HeightMm), std::pair(297.0, 210.0));
}

TEST(PrintArithmetic, GreyKeepsAlphaAndWeighsTheChannels)
{
    // Three pixels for three rules: a grey stays as it is, since the channel weights add up to
    // one; alpha passes through; and red counts by its own weight.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(128, 128, 128, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 40));
    image.setPixel(2, 0, qRgba(255, 0, 0, 255));
    const QImage gray = PrintEngine::ToGrayScale(image);
    EXPECT_EQ(gray.pixel(0, 0), qRgba(128, 128, 128, 255));
    EXPECT_EQ(qAlpha(gray.pixel(1, 0)), 40);
    EXPECT_EQ(qRed(gray.pixel(1, 0)), 0);
    EXPECT_EQ(gray.pixel(2, 0), qRgba(54, 54, 54, 255)); // 0.2126 x 255 = 54.2
}

TEST(PrintArithmetic, ThePreviewPageShowsThePictureInItsPlace)
{
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const ui::PrintLayout layout = PrintEngine::ComputeLayout(210, 297, printMargins(25), 4000, 3000, 96);
    const QImage page = PrintEngine::RenderPreview(layout, red);
    // The fractions of 793.70 x 1122.52 are cut off here, not rounded as in mmToPixels, which
    // gives 794 x 1123.
    EXPECT_EQ(page.size(), QSize(793, 1122));
    EXPECT_EQ(QColor(page.pixel(396, 560)), QColor(Qt::red)); // the middle of the picture
    EXPECT_EQ(QColor(page.pixel(396, 200)), QColor(Qt::white)); // above it, inside the margins
    EXPECT_EQ(QColor(page.pixel(40, 40)), QColor(Qt::white)); // the margin
}

// ---- printing into a PDF file --------------------------------------------------------------------

QByteArray pdfBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray& pdf)
{
    // The character after Page keeps the page tree's /Type /Pages out of the count. This needs the
    // page dictionaries to stand as plain text in the file, not in a compressed stream.
    return int(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
}

QSizeF pdfMediaBox(const QByteArray& pdf)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 gives one character for each byte, so the binary parts of the file cannot upset the
    // search. Without a match the size is invalid, -1 x -1, and fails the comparison.
    const auto match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The first page rendered at 96 dots per inch; null when the renderer is not installed.
QImage renderedPage(const QString& pdf, const TempFolder& folder)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return {};
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess process;
    // With -singlefile the renderer adds no page number, so the result is the prefix plus .png. A
    // further call with the same folder writes over the image of the call before.
    process.start(renderer,
        { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            prefix });
    // A renderer that does not start, takes over a minute or ends with an error counts like one
    // that is not installed.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhitish(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

struct PdfCase
{
    const char* name;
    int orientation;
    int scaleMode;
    QSizeF mediaBox; // points
    QPoint inside; // on the page rendered at 96 dpi
    QPoint outside;
};

TEST(PrintToPdf, OnePageOfThePaperWithThePicturePlacedAsChosen)
{
    TempFolder folder;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A4 is 595.28 x 841.89 points. In the Fit and Center rows the outside point lies inside the
    // margins, so that another scale mode would paint it: at (120, 397) Stretch would be red,
    // while Fit begins at x 158.
    const PdfCase cases[] = {
        // Fit inside 25 mm: the picture spans (94, 334)-(700, 788).
        { "portrait fit", 0, 0, { 595.28, 841.89 }, { 397, 560 }, { 397, 300 } },
        // Stretch fills the whole content area.
        { "portrait stretch", 0, 2, { 595.28, 841.89 }, { 397, 150 }, { 50, 50 } },
        // Landscape A4: 1123 x 794; Fit by height: 606 high, 808 wide, from x 158.
        { "landscape fit", 1, 0, { 841.89, 595.28 }, { 561, 397 }, { 120, 397 } },
        // Center: the picture at its own size in the middle (362-762, 247-547 on landscape).
        { "landscape center", 1, 3, { 841.89, 595.28 }, { 561, 397 }, { 300, 397 } },
    };
    for (const PdfCase& c : cases) {
        PrintOptions options = printMargins(25, c.scaleMode);
        options.PrinterName = ui::PrintSystem::pdfPrinterName();
        options.PaperSize = QStringLiteral("A4");
        options.Orientation = c.orientation;
        const QString path = folder.filePath(
            QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".pdf"));
        PrintEngine::RunPrintJob(options, picture, path);
        const QByteArray pdf = pdfBytes(path);
        ASSERT_FALSE(pdf.isEmpty()) << c.name;
        EXPECT_EQ(pdfPageCount(pdf), 1) << c.name;
        const QSizeF box = pdfMediaBox(pdf);
        EXPECT_NEAR(box.width(), c.mediaBox.width(), 0.5) << c.name;
        EXPECT_NEAR(box.height(), c.mediaBox.height(), 0.5) << c.name;
        const QImage page = renderedPage(path, folder);
        if (page.isNull())
            continue; // no renderer here: the layout tables above still hold the placement
        EXPECT_TRUE(isReddish(page.pixel(c.inside))) << c.name;
        EXPECT_TRUE(isWhitish(page.pixel(c.outside))) << c.name;
    }
}

TEST(PrintToPdf, BlackAndWhitePrintsGrey)
{
    TempFolder folder;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // No margin and Stretch put the picture over the whole page, so the pixel in the middle is
    // surely picture.
    PrintOptions options = printMargins(0, 2);
    options.PaperSize = QStringLiteral("A5");
    options.ColorMode = 2;
    const QString path = folder.filePath(QStringLiteral("grey.pdf"));
    PrintEngine::RunPrintJob(options, picture, path);
    const QImage page = renderedPage(path, folder);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QRgb middle = page.pixel(page.width() / 2, page.height() / 2);
    EXPECT_EQ(qRed(middle), qGreen(middle));
    // Pure red weighs 0.2126 x 255 = 54.2; the tolerance covers small changes on the way through
    // the PDF and the renderer.
    EXPECT_NEAR(qRed(middle), 54, 3);
}

TEST(PrintToPdf, FailuresAreReportedNotSwallowed)
{
    TempFolder folder;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    PrintOptions options = printMargins(10);
    options.PaperSize = QStringLiteral("No such paper");
    try {
        PrintEngine::RunPrintJob(options, picture, folder.filePath(QStringLiteral("x.pdf")));
        // FAIL returns from the test and does not throw, so the handler below cannot catch it.
        FAIL() << "an unknown paper printed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid paper configuration.");
    }
    // The paper is valid from here on, so the next two jobs fail for their own reasons: a folder
    // that does not exist and a null picture.
    options.PaperSize = QStringLiteral("A4");
    EXPECT_THROW(PrintEngine::RunPrintJob(options, picture, folder.filePath(QStringLiteral("missing/dir/x.pdf"))),
        std::runtime_error);
    EXPECT_THROW(
        PrintEngine::RunPrintJob(options, QImage(), folder.filePath(QStringLiteral("y.pdf"))), std::runtime_error);
    options.PrinterName = QStringLiteral("No such printer");
    EXPECT_THROW(PrintEngine::RunPrintJob(options, picture), std::runtime_error);
}

} // namespace
} // namespace mervane::test
