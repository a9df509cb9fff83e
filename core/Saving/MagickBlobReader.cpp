#include "core/Saving/MagickBlobReader.h"

#include "core/Imaging/MagickSetup.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <functional>

namespace mervane::core {
namespace {

bool attempt(Magick::Image& image, MagickBlobReader::Strictness strictness, const std::function<void()>& read)
{
    image.quiet(strictness == MagickBlobReader::Strictness::Lenient);
    try {
        read();
    } catch (const Magick::WarningCorruptImage& warning) {
        qCDebug(lcSave) << "corrupt image:" << warning.what();
        return false;
    } catch (const Magick::Warning& warning) {
        // The picture was read; the warning concerns metadata or similar.
        qCDebug(lcSave) << "image read with a warning:" << warning.what();
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "image read failed:" << error.what();
        return false;
    }
    return image.columns() > 0 && image.rows() > 0;
}

} // namespace

bool MagickBlobReader::read(
    Magick::Image& image, const QByteArray& data, const QString& extension, Strictness strictness)
{
    if (data.isEmpty())
        return false;
    ensureMagickInitialized();
    const Magick::Blob blob(data.constData(), static_cast<std::size_t>(data.size()));
    if (attempt(image, strictness, [&] { image.read(blob); }))
        return true;
    const QString format = extension.startsWith(u'.') ? extension.mid(1).toUpper() : extension.toUpper();
    if (format.isEmpty())
        return false;
    return attempt(image, strictness, [&] { image.read(blob, format.toStdString()); });
}

} // namespace mervane::core
