/*
 * Puts title texts together from small parts: name, position in the list, pixel size with aspect
 * ratio, file size and zoom. The folder and TIFF forms first let TryValidateAndGetFileInfo pick
 * the file, return its failure titles if it refuses, and otherwise hand over to
 * GenerateTitleStringsCore, differing only in the display name. The forms without a file fill the
 * three texts directly. JoinSideBySide works on titles that are already finished.
 */
#include "core/Sizing/ImageTitleFormatter.h"

#include "core/FileHandling/FileExtensions.h"
#include "core/Localization/TranslationManager.h"
#include "core/Sizing/AspectRatioFormatter.h"

#include <cmath>

namespace mervane::core {

namespace {

// Without a translation record the text is empty, so callers can join it into a title without a
// check.
QString text(LanguageKey key)
{
    const auto translation = TranslationManager::Translation();
    return translation ? translation->textOrEmpty(key) : QString();
}

QString withSuffix(const QString& title)
{
    return title + ImageTitleFormatter::ApplicationSuffix();
}

// "(4000 x 3000, 4:3) "
QString sizePart(int width, int height)
{
    // The aspect ratio follows %2 with no separator of its own, so its text has to bring the
    // leading ", " or be empty.
    return QStringLiteral(" (%1 x %2%3) ")
        .arg(width)
        .arg(height)
        .arg(AspectRatioFormatter::FormatAspectRatio(width, height));
}

QString zoomPart(double zoom)
{
    const std::optional<QString> percentage = ImageTitleFormatter::FormatZoomPercentage(zoom);
    return percentage ? QStringLiteral(", ") + *percentage : QString();
}

} // namespace

WindowTitles ImageTitleFormatter::GenerateTitleStringsCore(int width, int height, const QFileInfo& file, double zoom,
    const QList<QFileInfo>& files, int index, const QString& displayName)
{
    // The count is that of the whole list, and a list of one takes the singular word.
    const qsizetype count = files.size();
    const QString countWord = text(count == 1 ? LanguageKey::File : LanguageKey::Files);
    // The display name is joined on outside the arg() chain, so a file name containing "%1" is not
    // taken for a placeholder. Index 2 of 120 files gives " 3/120 ".
    const QString title = displayName + QStringLiteral(" %1/%2 ").arg(index + 1).arg(count) + countWord
        + sizePart(width, height) + FileExtensions::GetReadableFileSize(file.size()) + zoomPart(zoom);
    WindowTitles result;
    result.Title = title;
    result.WindowTitle = withSuffix(title);
    QString tooltip = title;
    const QString name = file.fileName();
    // Replacing an empty string would insert the path at every position of the title. Otherwise
    // each occurrence of the file name becomes the full path, while the rest of the title, such as
    // a TIFF page mark, stays.
    if (!name.isEmpty())
        tooltip.replace(name, file.absoluteFilePath());
    result.TitleTooltip = tooltip;
    return result;
}

WindowTitles ImageTitleFormatter::GenerateFolderTitle(int width, int height, const std::optional<QFileInfo>& file,
    double zoom, const QList<QFileInfo>& files, int index, bool checkExistence)
{
    QFileInfo shown;
    WindowTitles failure;
    if (!TryValidateAndGetFileInfo(index, files, file, checkExistence, &shown, &failure))
        return failure;
    return GenerateTitleStringsCore(width, height, shown, zoom, files, index, shown.fileName());
}

WindowTitles ImageTitleFormatter::GenerateTiffTitleStrings(int width, int height, int index,
    const std::optional<QFileInfo>& file, const std::optional<TiffPageNumber>& page, double zoom,
    const QList<QFileInfo>& files, bool checkExistence)
{
    // The page is tested before the index, so a missing page gives the error titles even when the
    // index is outside the list.
    if (!page)
        return GenerateErrorTitle();
    QFileInfo shown;
    WindowTitles failure;
    if (!TryValidateAndGetFileInfo(index, files, file, checkExistence, &shown, &failure))
        return failure;
    // CurrentPage counts from 0: page 1 of 7 shows as "[2/7]".
    const QString displayName
        = shown.fileName() + QStringLiteral(" [%1/%2]").arg(page->CurrentPage + 1).arg(page->PageCount);
    return GenerateTitleStringsCore(width, height, shown, zoom, files, index, displayName);
}

// There is no file to name here, so the tooltip repeats the title instead of giving a path.
WindowTitles ImageTitleFormatter::GenerateTitleForSingleImage(int width, int height, const QString& label, double zoom)
{
    const QString title = label + sizePart(width, height) + zoomPart(zoom);
    return { title, withSuffix(title), title };
}

WindowTitles ImageTitleFormatter::GenerateErrorTitle()
{
    const QString message = text(LanguageKey::UnexpectedError);
    return { message, message, message };
}

WindowTitles ImageTitleFormatter::GenerateUnableToRenderTitle()
{
    const QString message = TranslationManager::GetTranslation(QStringLiteral("UnableToRender"));
    return { message, message, message };
}

WindowTitles ImageTitleFormatter::GenerateLoadingTitle()
{
    const QString loading = text(LanguageKey::Loading);
    return { loading, withSuffix(loading), withSuffix(loading) };
}

WindowTitles ImageTitleFormatter::GenerateNoImageTitle()
{
    const QString noImage = text(LanguageKey::NoImage);
    return { noImage, withSuffix(noImage), noImage };
}

WindowTitles ImageTitleFormatter::JoinSideBySide(const WindowTitles& first, const WindowTitles& second)
{
    WindowTitles result;
    // Built from the plain titles and not from the window titles, which already end in the
    // application suffix; this way the suffix appears once, at the end.
    result.WindowTitle = first.Title + SideBySideWindowJoiner() + second.Title + ApplicationSuffix();
    result.Title = first.Title + SideBySideTitleJoiner() + second.Title;
    result.TitleTooltip = first.TitleTooltip + SideBySideTitleJoiner() + second.TitleTooltip;
    return result;
}

std::optional<QString> ImageTitleFormatter::FormatZoomPercentage(double zoom)
{
    // The comparison is exact and comes before rounding down, so 100.4 still gives "100%" and 0.5
    // gives "0%". Infinity and NaN must be stopped here because casting them to an integer is
    // undefined.
    if (zoom == 0 || zoom == 100 || !std::isfinite(zoom))
        return std::nullopt;
    return QString::number(static_cast<long long>(std::floor(zoom))) + QLatin1Char('%');
}

// Writes just one of the two outputs: `result` on success, `failureTitles` on failure. The index
// is checked even when `file` is given, since the titles built afterwards show it as the position
// in the list.
bool ImageTitleFormatter::TryValidateAndGetFileInfo(int index, const QList<QFileInfo>& files,
    const std::optional<QFileInfo>& file, bool checkExistence, QFileInfo* result, WindowTitles* failureTitles)
{
    if (index < 0 || index >= files.size()) {
        *failureTitles = WindowTitles {};
        return false;
    }
    QFileInfo chosen = file ? *file : files.at(index);
    if (checkExistence) {
        // QFileInfo caches what it has read, so without the refresh a file deleted since then
        // could still count as existing.
        chosen.refresh();
        if (!chosen.exists()) {
            *failureTitles = GenerateErrorTitle();
            return false;
        }
    }
    *result = chosen;
    return true;
}

} // namespace mervane::core
