#include "core/Imaging/SvgRenderer.h"

#include "core/Imaging/ISvgBackend.h"
#include "core/Imaging/SvgDocumentScan.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Infrastructure/LibraryModule.h"

#include <QLoggingCategory>

#include <cmath>
#include <mutex>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSvg, "mervane.svg", QtWarningMsg)

namespace mervane::core {

namespace {

constexpr int kMaxSide = SvgRenderer::MaxSide;
// The canvas of one rendering stays within the decoded-pixel limit of one picture.
constexpr qint64 kMaxPixels = InputLimits::ImageMaxDecodedBytes / 4;

// The module is opened by the first SVG document; a JPEG or PNG never needs it.
LibraryModule::Instance<ISvgBackend> svgModule()
{
    return LibraryModule::create<ISvgBackend>(QStringLiteral("mervane-svg"), "mervaneCreateSvgBackend");
}

ISvgBackend* svgBackend()
{
    return svgModule().object;
}

// Documents that are not well-formed within the scan's limits never reach librsvg.
bool svgDocumentAcceptable(const QByteArray& document)
{
    if (document.isEmpty())
        return false;
    const SvgDocumentScan::Result scan = SvgDocumentScan::scan(document);
    if (scan.outcome != SvgDocumentScan::Outcome::WellFormed) {
        qCDebug(lcSvg) << "SVG document refused:"
                       << (scan.outcome == SvgDocumentScan::Outcome::TooLarge ? "too large to render in bounded memory"
                                                                              : "not well-formed");
        return false;
    }
    return true;
}

} // namespace

void SvgRenderer::requireModule()
{
    QString error;
    if (LibraryModule::locate(QStringLiteral("mervane-svg"), &error).isEmpty()) {
        // Said once: the view shows only that the picture cannot be displayed.
        static std::once_flag told;
        std::call_once(told, [&error] { qCWarning(lcSvg).noquote() << error; });
        throw std::runtime_error(error.toStdString());
    }
}

QString SvgRenderer::openModule()
{
    const LibraryModule::Instance<ISvgBackend> module = svgModule();
    return module.object ? QString() : module.error;
}

QSize SvgRenderer::intrinsicSize(const QByteArray& document, bool* ok)
{
    if (ok)
        *ok = false;
    if (!svgDocumentAcceptable(document))
        return {};
    ISvgBackend* backend = svgBackend();
    if (!backend)
        return {};
    const QSizeF size = backend->intrinsicSize(document);
    const double width = size.width();
    const double height = size.height();
    if (!(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide))
        return {};
    if (ok)
        *ok = true;
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QImage SvgRenderer::render(const QByteArray& document, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    if (!svgDocumentAcceptable(document))
        return {};
    ISvgBackend* backend = svgBackend();
    return backend ? backend->render(document, size) : QImage();
}

} // namespace mervane::core
