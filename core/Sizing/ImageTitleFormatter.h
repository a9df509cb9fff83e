// Builds the title texts of every form: a file of a folder list, a page of a multi-page TIFF, two
// images side by side, an image without a folder, loading, no image and the errors. Stateless;
// the texts come from the language record in force.
//
// Folder form:  "IMG_0042.jpg 3/120 files (4000 x 3000, 4:3) 2.5 MB, 150%"
// TIFF form:    "scan.tif [2/7] 1/3 files (2480 x 3508) 1.23 MB"
// Single image: "https://host/a.png (800 x 600, 4:3) " (a percentage follows after ", ")
#pragma once

#include "core/Sizing/WindowTitles.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace mervane::core {

// The page of a multi-page TIFF being shown: CurrentPage counts from 0.
struct TiffPageNumber
{
    int CurrentPage = 0;
    int PageCount = 0;
};

class ImageTitleFormatter
{
public:
    static QString ApplicationSuffix() { return QStringLiteral(" - Mervane"); }
    // Between the two titles side by side: U+21DC and U+21DD around two bars; the title and the
    // tooltip take one more space.
    static QString SideBySideWindowJoiner() { return QStringLiteral(" \u21DC || \u21DD "); }
    static QString SideBySideTitleJoiner() { return QStringLiteral(" \u21DC || \u21DD  "); }

    // The folder form for the file at `index` of `files`, named `displayName`.
    static WindowTitles GenerateTitleStringsCore(int width, int height, const QFileInfo& file, double zoom,
        const QList<QFileInfo>& files, int index, const QString& displayName);

    // The folder form for `file` (else the list's entry) at `index`, or the failure titles of
    // TryValidateAndGetFileInfo when the file does not check out.
    static WindowTitles GenerateFolderTitle(int width, int height, const std::optional<QFileInfo>& file, double zoom,
        const QList<QFileInfo>& files, int index, bool checkExistence);

    // The TIFF form; the error titles without a page, the failure titles of
    // TryValidateAndGetFileInfo when the file does not check out.
    static WindowTitles GenerateTiffTitleStrings(int width, int height, int index, const std::optional<QFileInfo>& file,
        const std::optional<TiffPageNumber>& page, double zoom, const QList<QFileInfo>& files, bool checkExistence);

    static WindowTitles GenerateTitleForSingleImage(int width, int height, const QString& label, double zoom);

    // All three texts the translation of "UnexpectedError" (empty when missing).
    static WindowTitles GenerateErrorTitle();
    // All three texts the translation of "UnableToRender" (the key itself when missing).
    static WindowTitles GenerateUnableToRenderTitle();
    static WindowTitles GenerateLoadingTitle();
    static WindowTitles GenerateNoImageTitle();
    static WindowTitles JoinSideBySide(const WindowTitles& first, const WindowTitles& second);

    // "150%" for 150, "99%" for 99.9; nothing at exactly 0 or 100 (or for a zoom that is not a number).
    static std::optional<QString> FormatZoomPercentage(double zoom);

    // The file to title: `file` when given, else the list's entry at `index`. False with cleared
    // titles for an index outside the list; false with the error titles when `checkExistence` is on
    // (the file watcher setting) and the file is gone.
    static bool TryValidateAndGetFileInfo(int index, const QList<QFileInfo>& files,
        const std::optional<QFileInfo>& file, bool checkExistence, QFileInfo* result, WindowTitles* failureTitles);
};

} // namespace mervane::core
