// libFuzzer target for the HEIF module's reading (the file's picture, its thumbnail, its colour profile,
// EXIF and XMP) and for the recognition of a HEIF file by its leading box.
//
// The fuzzing build (clang) compiles the module's backend in; the replay in the normal build opens the
// module as the program does.
#include "core/Imaging/IHeifBackend.h"

#if defined(__clang__)
#include "modules/heif/LibHeifBackend.h"
#else
#include "core/Imaging/HeifImageDecoder.h"
#endif

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

mervane::core::IHeifBackend* heifBackend()
{
#if defined(__clang__)
    static mervane::modules::LibHeifBackend backend;
    return &backend;
#else
    return mervane::core::HeifImageDecoder::module().object;
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mervane::core::IHeifBackend* backend = heifBackend();
    if (backend == nullptr)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QSize picture = backend->probeSize(bytes);
        // Large pictures only spend time in decoding; the limits are covered by the unit tests.
        if (qint64(picture.width()) * picture.height() > 4 * 1024 * 1024)
            return 0;
    } catch (const std::exception&) { }
    for (const int thumbnailHeight : { 0, 16 }) {
        try {
            mervane::core::IHeifBackend::Metadata metadata;
            backend->decode(bytes, 64 << 20, thumbnailHeight, &metadata);
        } catch (const std::exception&) { }
    }
    backend->decodes(bytes);
    return 0;
}
