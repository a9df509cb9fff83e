// Prepares SVG document text for the renderer: lengths in pixels, currentColor made concrete.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Imaging/SvgDocumentScan.h"

#include <QColor>
#include <QString>

#include <optional>

namespace mervane::core {

class SvgLoader
{
public:
    struct LoadedSvg
    {
        // The prepared document.
        QString Text;
        // The document measured as read (whether it is well-formed, how many elements it holds).
        SvgDocumentScan::Result Scan;
        // The colour written for currentColor; absent when the document has none.
        std::optional<QColor> CurrentColor;
    };

    // Reads the file (SVGZ is decompressed), converts units and replaces currentColor with
    // mainTextColor(). Throws std::runtime_error when the file is no regular file, cannot be
    // read or decompressed, or the document passes the limits of SvgDocumentScan (as stored or
    // decompressed larger than SvgDocumentMaxBytes, or too many elements to render in bounded
    // memory). A document that is not well-formed is still prepared; the renderer refuses it.
    static LoadedSvg LoadSvgFile(const QString& path);
    // The prepared text of LoadSvgFile.
    static QString GetContentFromSvgFile(const QString& path);

    // Converts every length with a unit (em, rem, pt, pc, in, cm, mm) in attribute values and
    // style declarations to a pixel number with two decimals. Text content and names stay as they are.
    static QString ConvertUnitsToPixels(const QString& text);

    // Replaces every "currentColor" (any case) with the colour as "#RRGGBB".
    static QString ReplaceCurrentColor(const QString& text, const QColor& color);

    // An SVG model whose currentColor stands for another colour than mainTextColor() (prepared under
    // another theme), prepared again from its file; any other model, or one whose file can no longer
    // be read, as it is. Reads the file: call it on a worker.
    static ImageModelPtr WithCurrentTextColor(ImageModelPtr model);

    // The theme's main text colour used for currentColor; thread-safe. Default #E2E0E0 (dark theme).
    static QColor mainTextColor();
    static void setMainTextColor(const QColor& color);
};

} // namespace mervane::core
