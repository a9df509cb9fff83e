/*
 * Keeps the state behind a print dialog and hands its slow work to the thread pool. setImage
 * stores the picture and has a reduced copy made, Initialize reads the printers and fills the
 * settings, and a preview needs the results of both. Later layout changes go through the throttle
 * timer to UpdatePreview, while a new printer first refreshes the paper list. After each wait the
 * coroutines test a QPointer to the model before they touch its members, since the model may have
 * been destroyed meanwhile.
 */
#include "ui/ViewModels/PrintPreviewViewModel.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/LanguageKey.h"
#include "core/Localization/LanguageModel.h"
#include "core/Localization/TranslationManager.h"
#include "core/Saving/SaveTargetDecision.h"
#include "ui/ViewModels/Services/IPrintService.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <exception>

namespace mervane::ui {

namespace {

// The labels of a list from the loaded language; a key missing from it gives an empty label.
QStringList labels(std::initializer_list<core::LanguageKey> keys)
{
    // One record serves the whole list, so a language change during the loop cannot mix two
    // languages.
    const std::shared_ptr<const core::LanguageModel> record = core::TranslationManager::Translation();
    QStringList texts;
    for (const core::LanguageKey key : keys)
        texts.append(record ? record->textOrEmpty(key) : QString());
    return texts;
}

// Shrinks the image until its longer side equals the given side: 4000 x 3000 with 1600 gives 1600
// x 1200. A null image or one that already fits is returned as it is, never enlarged.
QImage reducedCopy(const QImage& image, int side)
{
    if (image.isNull() || std::max(image.width(), image.height()) <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Margins of the default page: one inch on every side, in millimetres.
constexpr int defaultMarginHundredths = 100;

} // namespace

// The order of these labels matters: the settings store a position in the list, so colour mode 2
// means BlackAndWhite and orientation 1 means Landscape in the code below.
PrintPreviewViewModel::PrintPreviewViewModel(std::shared_ptr<const IPrintService> printing, QObject* parent)
    : QObject(parent)
    , m_printing(std::move(printing))
    , m_scaleModes(labels(
          { core::LanguageKey::Fit, core::LanguageKey::Fill, core::LanguageKey::Stretch, core::LanguageKey::Center }))
    , m_colorModes(labels({ core::LanguageKey::Auto, core::LanguageKey::Color, core::LanguageKey::BlackAndWhite }))
    , m_orientations(labels({ core::LanguageKey::Portrait, core::LanguageKey::Landscape }))
{
    m_printCommand = new core::Command(
        QStringLiteral("Print"), [this](QVariant) { return RunPrintAsync(); }, this);
    m_cancelCommand = new core::Command(
        QStringLiteral("Cancel"), core::Command::sync([this](const QVariant&) { Q_EMIT closeRequested(); }), this);
    // One start gives one redraw, 100 ms after the first change of a burst. UpdatePreview reads
    // the settings only then, so the last values of the burst are the ones drawn.
    m_throttle.setSingleShot(true);
    m_throttle.setInterval(PreviewThrottleMs);
    connect(&m_throttle, &QTimer::timeout, this, &PrintPreviewViewModel::UpdatePreview);
}

PrintPreviewViewModel::~PrintPreviewViewModel() = default;

QCoro::Task<void> PrintPreviewViewModel::setImage(QImage image, QString path)
{
    QPointer<PrintPreviewViewModel> self(this);
    // Numbers the calls so that a slow reduction can tell it is out of date: if call 1 finishes
    // after call 2 has begun, it finds 2 in the member and drops its result.
    const int generation = ++m_imageGeneration;
    m_image = image;
    m_imagePath = path;
    m_cachedGrayscale = QImage();
    setImageName(QFileInfo(path).fileName());
    // A page of the usual size until the first preview is drawn.
    if (!path.isEmpty() && QFileInfo::exists(path) && PageWidth() == 0) {
        setPageWidth(650);
        setPageHeight(950);
    }
    QCoro::Task<QImage> reducing = core::runOnPool({}, [image] { return reducedCopy(image, PreviewSourceSide); });
    QImage reduced = co_await std::move(reducing);
    if (!self || generation != m_imageGeneration)
        co_return;
    m_previewSource = std::move(reduced);
    UpdatePreview();
}

QCoro::Task<void> PrintPreviewViewModel::Initialize()
{
    if (!m_printing)
        co_return;
    QPointer<PrintPreviewViewModel> self(this);
    // The worker holds its own reference to the service, so the query does not depend on this
    // model staying alive.
    std::shared_ptr<const IPrintService> printing = m_printing;
    QCoro::Task<PrinterChoices> querying = core::runOnPool({}, [printing] { return printing->QueryPrinters(); });
    const PrinterChoices snapshot = co_await std::move(querying);
    if (!self)
        co_return;
    setPrinters(snapshot.Printers);
    QStringList titles = snapshot.Printers;
    // Titles and Printers match by index. Only the shown text of the last entry changes, so
    // printerAt still gives the name the service knows.
    if (!titles.isEmpty())
        titles.last() = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
    setPrinterTitles(titles);
    setPaperSizes(snapshot.Papers);
    auto* settings = new ui::PrintSettings(this);
    PrintOptions options;
    options.PrinterName = snapshot.Printer;
    options.PaperSize = snapshot.Defaults.PaperName;
    options.ColorMode = snapshot.Defaults.IsColor ? 0 : 2;
    options.Orientation = snapshot.Defaults.Landscape ? 1 : 0;
    const int margin = ui::PrintSettings::HundredthsInchToMm(defaultMarginHundredths);
    options.MarginTop = options.MarginBottom = options.MarginLeft = options.MarginRight = margin;
    settings->setOptions(options);
    setPrintSettings(settings);
    // UpdatePrinter returns early for a blank printer name, so the flag is set here to cover that
    // case too.
    setIsPdfPrinter(m_printing->IsPdfPrinter(options.PrinterName));
    UpdatePreview();
    UpdatePrinter();
    // Connected after the defaults are in, so setOptions above starts no paper lookup and no timed
    // redraw of its own.
    connect(settings, &PrintSettings::PrinterNameChanged, this, &PrintPreviewViewModel::UpdatePrinter);
    connect(settings, &PrintSettings::layoutChanged, this, &PrintPreviewViewModel::schedulePreview);
    Q_EMIT initialized();
}

// Records no agreement to replace a file, so RunPrintAsync still checks a path the user has not
// agreed to before. A URL that is not a local file is ignored.
void PrintPreviewViewModel::choosePdfFile(const QUrl& file)
{
    if (file.isLocalFile())
        setPdfPath(file.toLocalFile());
}

QStringList PrintPreviewViewModel::pdfFilters()
{
    return { QStringLiteral("PDF (*.pdf)") };
}

void PrintPreviewViewModel::setView(QObject* view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT ViewChanged();
}

void PrintPreviewViewModel::choosePdfTarget(QObject* context)
{
    core::runContained(ChoosePdfTargetAsync(context), {}, QString());
}

QCoro::Task<void> PrintPreviewViewModel::ChoosePdfTargetAsync(QPointer<QObject> context)
{
    if (!m_saveTarget)
        co_return;
    QPointer<PrintPreviewViewModel> self(this);
    SaveTargetRequest request;
    if (!PdfPath().trimmed().isEmpty()) {
        request.suggestedPath = PdfPath();
    } else {
        // The suggestion lies beside the image and drops only the last suffix: /pics/trip.day1.jpg
        // gives /pics/trip.day1.pdf.
        const QFileInfo image(m_imagePath);
        request.suggestedPath = m_imagePath.isEmpty()
            ? QStringLiteral("Mervane.pdf")
            : image.absolutePath() + u'/' + image.completeBaseName() + QStringLiteral(".pdf");
    }
    request.title
        = core::TranslationManager::GetTranslation(QStringLiteral("SaveAsPdf")) + QStringLiteral(" - Mervane");
    request.nameFilters = pdfFilters();
    request.context = context ? context : m_view;
    QCoro::Task<std::optional<QString>> choosing = m_saveTarget->ChooseSaveTarget(request);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // Without a choice, the path and any earlier agreement stay as they were.
    if (!self || !chosen)
        co_return;
    // RunPrintAsync compares this text with the absolute path it is about to write and skips the
    // replace question when they are equal. Editing the path afterwards therefore brings the check
    // back.
    m_agreedPdfPath = *chosen;
    setPdfPath(*chosen);
}

// The first test is exact and minds case; the loop then takes the first prefix match in list
// order. With Letter and "A4 210 x 297 mm" listed, a previous A4 gives the second name.
QString PrintPreviewViewModel::choosePaper(const QStringList& names, const QString& previous)
{
    if (names.contains(previous))
        return previous;
    for (const QString& name : names) {
        if (name.startsWith(previous, Qt::CaseInsensitive) || previous.startsWith(name, Qt::CaseInsensitive))
            return name;
    }
    return names.isEmpty() ? QString() : names.first();
}

void PrintPreviewViewModel::UpdatePrinter()
{
    ui::PrintSettings* settings = PrintSettings();
    if (!m_printing || !settings || settings->PrinterName().trimmed().isEmpty())
        return;
    setIsPdfPrinter(m_printing->IsPdfPrinter(settings->PrinterName()));
    const QStringList names = m_printing->PaperNames(settings->PrinterName());
    // Chosen before the new list is announced, so a listener that writes PaperSize in answer to
    // the signal cannot alter the choice.
    const QString chosen = choosePaper(names, settings->PaperSize());
    // Always a new list, so that the paper list refreshes.
    m_PaperSizes = names;
    Q_EMIT PaperSizesChanged();
    // Set after the list signal, so whoever reacts to the new paper finds the list that contains
    // it.
    settings->setPaperSize(chosen);
}

void PrintPreviewViewModel::schedulePreview()
{
    // The first change after a quiet spell starts the timer; later ones only wait for it.
    if (!m_throttle.isActive())
        m_throttle.start();
}

void PrintPreviewViewModel::UpdatePreview()
{
    ui::PrintSettings* settings = PrintSettings();
    // Either setImage or Initialize may finish first. The earlier one stops here for want of the
    // settings or the reduced copy, and the later one gets through.
    if (!m_printing || !settings || m_image.isNull() || m_previewSource.isNull())
        return;
    const PrintOptions options = settings->options();
    QImage source = m_previewSource;
    // Mode 2 is black and white. The converted copy is kept for later redraws in this mode, such
    // as margin changes, and released when another mode is drawn.
    if (options.ColorMode == 2) {
        if (m_cachedGrayscale.isNull())
            m_cachedGrayscale = m_printing->ToGrayScale(m_previewSource);
        source = m_cachedGrayscale;
    } else {
        m_cachedGrayscale = QImage();
    }
    // Laid out by the full image's size: the reduced copy only draws it.
    std::optional<PrintPreviewPage> page = m_printing->RenderPreview(options, m_image.size(), source);
    if (!page)
        return; // the previous preview stays
    setPreviewImage(std::move(page->Page));
    setPageWidth(page->Width);
    setPageHeight(page->Height);
    ++m_previewRenders;
    Q_EMIT previewUpdated();
}

QCoro::Task<void> PrintPreviewViewModel::RunPrintAsync()
{
    QPointer<PrintPreviewViewModel> self(this);
    ui::PrintSettings* settings = PrintSettings();
    // One job at a time; nothing printable or no settings: nothing happens.
    if (!m_printing || IsProcessing() || m_image.isNull() || !settings)
        co_return;
    // Options and path are copied at the click, so edits made while the replace question is open
    // do not reach this job, and the worker never reads the settings object.
    const PrintOptions options = settings->options();
    // A relative path is resolved against the working directory here, so the check, the agreement
    // and the job all use the same absolute path. Other printers get an empty path.
    const QString pdfPath = IsPdfPrinter() ? QFileInfo(PdfPath().trimmed()).absoluteFilePath() : QString();
    // A typed path: a file there is replaced only after the question; a refused one says why.
    if (IsPdfPrinter() && pdfPath != m_agreedPdfPath) {
        const QStringList extensions = core::SaveTargetDecision::extensionsOfFilters(pdfFilters());
        const core::SaveTargetDecision target = core::SaveTargetDecision::decide(pdfPath, extensions);
        if (target.Verdict == core::SaveTargetVerdict::Refused) {
            setErrorText(printingFailed(
                core::SaveTargetDecision::messageFor(target.Problem, QFileInfo(pdfPath).fileName(), extensions)));
            co_return;
        }
        if (target.Verdict == core::SaveTargetVerdict::Replace) {
            // With no service to ask through, an existing file is not replaced and the job does
            // not start.
            if (!m_saveTarget)
                co_return;
            QCoro::Task<bool> asking = m_saveTarget->ConfirmReplaceOfFormat(pdfPath, QString(), pdfFilters(), m_view);
            const bool agreed = co_await std::move(asking);
            // The busy flag is not yet set while the question is open, so another call may have
            // started a job by now. The self test must come first because IsProcessing reads the
            // model.
            if (!self || !agreed || IsProcessing())
                co_return;
            m_agreedPdfPath = pdfPath;
        }
    }
    const QImage image = m_image;
    setErrorText(QString());
    // No wait lies between the last IsProcessing test and this line, so on the GUI thread two
    // calls cannot both get past it.
    setIsProcessing(true);
    // RunPrintJob returns nothing and reports failure by throwing. The text is kept in a local
    // because the model may be gone when the wait ends.
    QString error;
    try {
        std::shared_ptr<const IPrintService> service = m_printing;
        QCoro::Task<void> printing = core::runOnPool(
            {}, [service, options, image, pdfPath] { service->RunPrintJob(options, image, pdfPath); });
        co_await std::move(printing);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    } catch (...) {
        error = QStringLiteral("Unknown error.");
    }
    if (!self)
        co_return;
    setIsProcessing(false);
    if (!error.isEmpty()) {
        setErrorText(printingFailed(error));
        co_return;
    }
    Q_EMIT closeRequested();
}

// Falls back to the English prefix when no language is loaded or its text is empty. A reason of
// "No paper" then gives "Printing failed: No paper".
QString PrintPreviewViewModel::printingFailed(const QString& why)
{
    const auto record = core::TranslationManager::Translation();
    QString prefix = record ? record->textOrEmpty(core::LanguageKey::PrintingFailed) : QString();
    if (prefix.isEmpty())
        prefix = QStringLiteral("Printing failed:");
    // A full-width colon (the Chinese text's) takes no space after it.
    return prefix + (prefix.endsWith(QChar(0xFF1A)) ? QString() : QStringLiteral(" ")) + why;
}

} // namespace mervane::ui
