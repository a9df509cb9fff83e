#include "core/Imaging/JxlImageDecoder.h"

#include "core/Imaging/IJxlBackend.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/LibraryModule.h"

#include <stdexcept>

namespace mervane::core {

namespace {

// The module is opened by the first JPEG XL picture; throws with the reason when it cannot be.
IJxlBackend& jxlDecoderBackend()
{
    static const auto module
        = LibraryModule::create<IJxlBackend>(QStringLiteral("mervane-jxl"), "mervaneCreateJxlBackend");
    if (!module.object)
        throw std::runtime_error(module.error.toStdString());
    return *module.object;
}

} // namespace

QSize JxlImageDecoder::probeSize(const QByteArray& bytes)
{
    return jxlDecoderBackend().probeSize(bytes);
}

QImage JxlImageDecoder::decode(const QByteArray& bytes)
{
    QImage image = jxlDecoderBackend().decode(bytes, quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
