#include "core/Imaging/RawImageDecoder.h"

#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/IRawBackend.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/LibraryModule.h"

#include <QFile>
#include <QTransform>

#include <stdexcept>

namespace mervane::core {

namespace {

// The module is opened by the first raw file; throws with the reason when it cannot be.
IRawBackend& rawBackend()
{
    const auto module = LibraryModule::create<IRawBackend>(QStringLiteral("mervane-raw"), "mervaneCreateRawBackend");
    if (!module.object)
        throw std::runtime_error(module.error.toStdString());
    return *module.object;
}

// LibRaw opens the name itself: never a FIFO or a device.
QByteArray rawFileName(const QString& path)
{
    ImageFileBytes::requireRegularFile(path);
    return QFile::encodeName(path);
}

} // namespace

QSize RawImageDecoder::probeSize(const QString& path)
{
    return rawBackend().probeSize(rawFileName(path), QtImageReading::AllocationLimitMegabytes);
}

QImage RawImageDecoder::decode(const QString& path, bool halfSize)
{
    QImage image = rawBackend().develop(rawFileName(path), QtImageReading::AllocationLimitMegabytes, halfSize);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage RawImageDecoder::embeddedPreview(const QString& path, int height)
{
    const IRawBackend::Preview preview
        = rawBackend().embeddedPreview(rawFileName(path), QtImageReading::AllocationLimitMegabytes);
    QImage image = preview.bitmap;
    if (!preview.jpeg.isEmpty() && !image.loadFromData(preview.jpeg, "jpeg"))
        return {};
    if (image.isNull())
        return {};
    // A preview JPEG may carry the colour profile the camera was set to.
    DisplayColours::toSrgb(image);
    if (preview.rotation != 0)
        image = image.transformed(QTransform().rotate(preview.rotation));
    if (image.height() > height)
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    image = QtImageReading::toEightBit(std::move(image));
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
