#include "core/Saving/MagickBlobReader.h"

#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <QStringList>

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
        MagickTemporaryFolder::note(error);
        return false;
    }
    return image.columns() > 0 && image.rows() > 0;
}

// The coders to try, in order: the one the leading bytes show, then the one the extension names.
// Coders that run scripts or read other files are left out.
QStringList codersFor(const QByteArray& data, const QString& extension)
{
    const QString suffix = extension.startsWith(u'.') ? extension.mid(1) : extension;
    const QString sniffed = MagickFormats::sniff(data.left(4096), suffix);
    QStringList coders;
    for (const QString& name : { sniffed, MagickFormats::fromExtension(suffix) }) {
        const QString format = name.isEmpty() ? QString() : MagickFormats::identifierFor(name);
        if (MagickSafety::mayRead(format, ImageTrust::Trusted) && !coders.contains(format))
            coders.append(format);
    }
    return coders;
}

} // namespace

bool MagickBlobReader::read(
    Magick::Image& image, const QByteArray& data, const QString& extension, Strictness strictness)
{
    if (data.isEmpty())
        return false;
    ensureMagickInitialized();
    const Magick::Blob blob(data.constData(), static_cast<std::size_t>(data.size()));
    for (const QString& format : codersFor(data, extension)) {
        const auto readNamed = [&] {
            // Naming the coder keeps ImageMagick from choosing one by content.
            image.magick(format.toStdString());
            image.read(blob);
        };
        if (attempt(image, strictness, readNamed))
            return true;
    }
    return false;
}

} // namespace mervane::core
