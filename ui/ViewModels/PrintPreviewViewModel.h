// The print dialog's state (MainViewModel.PrintPreview): the printers and papers it offers, the labels
// of the orientation, scale and colour lists (taken from the language once), the job's settings, the
// preview page with its size, a busy flag, the error of the last job, and the Print and Cancel
// commands.
//
// The printers, the preview page and the job come from the print service it is made with.
//
// The dialog prints the image it was opened for (setImage), never whatever the main window shows by
// the time Print is clicked; opening the dialog again for another image hands it that image. The
// preview draws a reduced copy of it, made off the GUI thread.
//
// Initialize (once) reads the printers on the thread pool, then fills the lists and the settings from
// the default printer (paper, orientation, colour when the printer has it, else black and white,
// 25 mm margins). From then on a change of printer refreshes the paper list (keeping the paper by
// name when the new printer has it, else the first paper whose name starts with it or with which it
// starts, else the first), and a change of anything that changes the page redraws the preview at
// most once per 100 ms. Print runs one job at a time on the thread pool (a click during a job is
// ignored); it asks closeRequested when the job is done and shows the printer's error otherwise. The
// PDF printer's file is chosen in the program's save dialog or typed; an existing file is replaced
// only after the replace question (asked when the job starts for a typed path).
// GUI thread.
#pragma once

#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/PrintSettings.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>

namespace mervane::ui {

class IPrintService;
class ISaveTargetService;

class PrintPreviewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tool-window launcher makes the print dialog's model.")

    MERVANE_READONLY_PROPERTY(QStringList, Printers)
    // The printers as the list shows them: the PDF printer (the last) by the name Qt's printing gives
    // it, in the interface language.
    MERVANE_READONLY_PROPERTY(QStringList, PrinterTitles)
    MERVANE_READONLY_PROPERTY(QStringList, PaperSizes)
    Q_PROPERTY(QStringList ScaleModes READ ScaleModes CONSTANT FINAL)
    Q_PROPERTY(QStringList ColorModes READ ColorModes CONSTANT FINAL)
    Q_PROPERTY(QStringList Orientations READ Orientations CONSTANT FINAL)
    MERVANE_READONLY_PROPERTY(mervane::ui::PrintSettings*, PrintSettings, nullptr)
    MERVANE_READONLY_PROPERTY(QImage, PreviewImage)
    MERVANE_READONLY_PROPERTY(double, PageWidth, 0)
    MERVANE_READONLY_PROPERTY(double, PageHeight, 0)
    MERVANE_READONLY_PROPERTY(bool, IsProcessing, false)
    MERVANE_READONLY_PROPERTY(double, Opacity, 1.0)
    // The message of the last failed job; empty after a job starts.
    MERVANE_READONLY_PROPERTY(QString, ErrorText)
    // The file the PDF printer writes.
    MERVANE_PROPERTY(QString, PdfPath)
    MERVANE_READONLY_PROPERTY(bool, IsPdfPrinter, false)
    // The file name of the image the dialog prints.
    MERVANE_READONLY_PROPERTY(QString, ImageName)
    // An item of the dialog's window: its save dialog and questions show there.
    Q_PROPERTY(QObject* View READ view WRITE setView NOTIFY ViewChanged FINAL)
    Q_PROPERTY(mervane::core::Command* PrintCommand READ PrintCommand CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* CancelCommand READ CancelCommand CONSTANT FINAL)

public:
    // The dialog shares `printing` with its jobs on the thread pool; without one it offers nothing.
    explicit PrintPreviewViewModel(std::shared_ptr<const IPrintService> printing, QObject* parent = nullptr);
    ~PrintPreviewViewModel() override;

    QStringList ScaleModes() const { return m_scaleModes; }
    QStringList ColorModes() const { return m_colorModes; }
    QStringList Orientations() const { return m_orientations; }
    core::Command* PrintCommand() const { return m_printCommand; }
    core::Command* CancelCommand() const { return m_cancelCommand; }

    // The image to print and its file; the preview copy is made on the thread pool. An empty path
    // with a null image means nothing printable is shown.
    QCoro::Task<void> setImage(QImage image, QString path);
    const QImage& image() const { return m_image; }
    const QString& imagePath() const { return m_imagePath; }

    // The file chosen in the dialog's picker.
    Q_INVOKABLE void choosePdfFile(const QUrl& file);
    // The PDF printer's "Save as": the save dialog of the window of `context` (a new name may be
    // typed; an existing file is taken only after the replace question).
    Q_INVOKABLE void choosePdfTarget(QObject* context);
    QCoro::Task<void> ChoosePdfTargetAsync(QPointer<QObject> context);
    // Where the save dialog and the questions show.
    void setSaveTargetService(ISaveTargetService* service) { m_saveTarget = service; }
    QObject* view() const { return m_view; }
    void setView(QObject* view);
    // The filter of the PDF printer's file.
    static QStringList pdfFilters();
    // The list entry of a printer, and the printer of a list entry.
    Q_INVOKABLE int printerIndex(const QString& name) const { return Printers().indexOf(name); }
    Q_INVOKABLE QString printerAt(int index) const { return Printers().value(index); }
    // What a failed print job tells the user: "Printing failed:" in the interface language, then why.
    static QString printingFailed(const QString& why);

    QCoro::Task<void> Initialize();
    void UpdatePrinter();
    void UpdatePreview();
    QCoro::Task<void> RunPrintAsync();

    // The paper kept for a printer's list: `previous` itself when listed, else the first name that
    // starts with it or with which it starts (ignoring case), else the first name; "" for no names.
    static QString choosePaper(const QStringList& names, const QString& previous);
    // The preview copy's longest side at most.
    static constexpr int PreviewSourceSide = 1600;
    // How often the preview is redrawn at most.
    static constexpr int PreviewThrottleMs = 100;

    // The number of preview redraws so far (tests).
    int previewRenderCount() const { return m_previewRenders; }

Q_SIGNALS:
    // The dialog's window should close (Cancel, or a finished job).
    void closeRequested();
    void previewUpdated();
    void initialized();
    void ViewChanged();

private:
    void schedulePreview();

    std::shared_ptr<const IPrintService> m_printing;
    QStringList m_scaleModes;
    QStringList m_colorModes;
    QStringList m_orientations;
    core::Command* m_printCommand = nullptr;
    core::Command* m_cancelCommand = nullptr;
    QImage m_image;
    QString m_imagePath;
    QImage m_previewSource;
    QImage m_cachedGrayscale;
    QTimer m_throttle;
    int m_imageGeneration = 0;
    ISaveTargetService* m_saveTarget = nullptr;
    QPointer<QObject> m_view;
    // The PDF file the user agreed to (chosen in the save dialog, or confirmed when printing).
    QString m_agreedPdfPath;
    int m_previewRenders = 0;
};

} // namespace mervane::ui
