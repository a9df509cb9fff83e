// libFuzzer target for JpegDecoder: the input as a file, decoded for display (where a file that ends
// early gives the rows that arrived), as stored, reduced for a thumbnail, and checked for an early end.
#include "core/Imaging/JpegDecoder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <exception>

using mervane::core::JpegDecoder;

namespace {

// One file of the process, rewritten for each input: the decoder reads files.
const QString& fuzzFile()
{
    static const QString path
        = QDir::tempPath() + QStringLiteral("/mervane-jpeg-fuzz-%1.jpg").arg(QCoreApplication::applicationPid());
    return path;
}

template <typename Call> void quietly(Call call)
{
    try {
        call();
    } catch (const std::exception&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(fuzzFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // Large pictures only spend time in decoding; the size limits are covered by the unit tests.
    const std::optional<JpegDecoder::Header> header = JpegDecoder::readHeader(fuzzFile());
    if (!header || qint64(header->size.width()) * header->size.height() <= 4 * 1024 * 1024) {
        quietly([] { JpegDecoder::decode(fuzzFile(), JpegDecoder::Colours::ForDisplay); });
        quietly([] { JpegDecoder::decode(fuzzFile(), JpegDecoder::Colours::AsStored); });
        quietly([] { JpegDecoder::decodeScaled(fuzzFile(), 32, true, JpegDecoder::Colours::ForDisplay); });
        JpegDecoder::endsEarly(fuzzFile());
    }
    // Nothing stays behind in the temporary folder.
    QFile::remove(fuzzFile());
    return 0;
}
