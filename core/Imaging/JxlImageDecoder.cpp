/*
 * Hands JPEG XL bytes to the backend object of the "mervane-jxl" module and finishes the image
 * that comes back. Each probe or decode fetches the backend first, so a module that cannot be
 * opened ends that call with a std::runtime_error. The decodes differ in the byte limit they pass
 * and in whether they ask for the colour profile.
 */
#include "core/Imaging/JxlImageDecoder.h"

#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/IJxlBackend.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/LibraryModule.h"

#include <stdexcept>

namespace mervane::core {

LibraryModule::Instance<IJxlBackend> JxlImageDecoder::module()
{
    return LibraryModule::create<IJxlBackend>(QStringLiteral("mervane-jxl"), "mervaneCreateJxlBackend");
}

namespace {

// Throws with the reason when the module cannot be opened.
IJxlBackend& jxlDecoderBackend()
{
    // The reference returned outlives this local Instance, so it relies on the object living on as
    // the process's one.
    const auto& module = JxlImageDecoder::module();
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
    QImage image
        = jxlDecoderBackend().decode(bytes, quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024, nullptr);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage JxlImageDecoder::decodeForSave(const QByteArray& bytes, quint64 maxBytes)
{
    QImage image = jxlDecoderBackend().decode(bytes, maxBytes, nullptr);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage JxlImageDecoder::decodeForDisplay(const QByteArray& bytes)
{
    QByteArray profile;
    QImage image
        = jxlDecoderBackend().decode(bytes, quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024, &profile);
    // Has to follow the decode, which is given the address of profile to fill.
    DisplayColours::toSrgb(image, profile);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
