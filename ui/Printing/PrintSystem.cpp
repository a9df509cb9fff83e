/*
 * Combines the printers Qt reports with a PDF printer that exists only as a name in this class.
 * Names decide everything: isPdfPrinter sends a query either to the fixed answers for PDF output
 * or, through infoOf, to QPrinterInfo.
 */
#include "ui/Printing/PrintSystem.h"

#include <QPrinterInfo>

namespace mervane::ui {

namespace {

// The papers offered for PDF output: the common sheets.
QList<QPageSize> pdfPapers()
{
    QList<QPageSize> papers;
    for (const QPageSize::PageSizeId id : { QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5,
             QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::Executive }) {
        papers.append(QPageSize(id));
    }
    return papers;
}

QPrinterInfo infoOf(const QString& printerName)
{
    // A name no printer has gives a null QPrinterInfo, which lists no papers.
    return printerName.trimmed().isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
}

} // namespace

QString PrintSystem::pdfPrinterName()
{
    return QStringLiteral("PDF file");
}

bool PrintSystem::isPdfPrinter(const QString& printerName)
{
    // Exact comparison: another case or a stray space makes it an ordinary printer name.
    return printerName == pdfPrinterName();
}

QStringList PrintSystem::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // An installed printer of the same name is dropped, since isPdfPrinter could not tell the two
    // apart; the entry thus appears once, at the end.
    names.removeAll(pdfPrinterName());
    names.append(pdfPrinterName());
    return names;
}

QString PrintSystem::defaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? pdfPrinterName() : name;
}

QList<QPageSize> PrintSystem::paperSizes(const QString& printerName)
{
    // A blank name means the default printer, which may itself be the PDF one; without the second
    // test infoOf would return a null printer and the list would be empty.
    if (isPdfPrinter(printerName) || (printerName.trimmed().isEmpty() && isPdfPrinter(defaultPrinterName())))
        return pdfPapers();
    return infoOf(printerName).supportedPageSizes();
}

QStringList PrintSystem::paperNames(const QString& printerName)
{
    QStringList names;
    for (const QPageSize& paper : paperSizes(printerName))
        names.append(paper.name());
    return names;
}

PrinterDefaults PrintSystem::defaults(const QString& printerName)
{
    if (isPdfPrinter(printerName))
        return { QPageSize(QPageSize::A4).name(), false, true };
    const QPrinterInfo info = infoOf(printerName);
    // Reached for an unknown name, or a blank one when the system has no default printer.
    if (info.isNull())
        return { QPageSize(QPageSize::A4).name(), false, true };
    PrinterDefaults result;
    result.PaperName
        = info.defaultPageSize().isValid() ? info.defaultPageSize().name() : QPageSize(QPageSize::A4).name();
    result.IsColor = info.supportedColorModes().contains(QPrinter::Color);
    return result;
}

} // namespace mervane::ui
