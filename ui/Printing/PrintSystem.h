// What the print dialog asks of the system's printers (CUPS through Qt Print Support): the installed
// printers, the default one, a printer's papers, default paper and orientation, and whether it prints
// in colour. Beside the installed printers there is always the PDF printer, which writes the page to
// a PDF file the user picks; it is the default when no printer is installed. Any thread.
#pragma once

#include "ui/ViewModels/Services/PrintOptions.h"

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace mervane::ui {

class PrintSystem
{
public:
    // The name under which the PDF printer is listed.
    static QString pdfPrinterName();
    static bool isPdfPrinter(const QString& printerName);

    // The installed printers in the system's order, then the PDF printer.
    static QStringList printerNames();
    // The default printer; the PDF printer when none is installed or named default.
    static QString defaultPrinterName();
    // The printer's papers in the system's order (a blank name: the default printer).
    static QList<QPageSize> paperSizes(const QString& printerName);
    static QStringList paperNames(const QString& printerName);
    static PrinterDefaults defaults(const QString& printerName);
};

} // namespace mervane::ui
