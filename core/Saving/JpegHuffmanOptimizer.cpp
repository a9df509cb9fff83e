#include "core/Saving/JpegHuffmanOptimizer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace mervane::core {
namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process; return to the caller instead.
[[noreturn]] void errorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void silentMessage(j_common_ptr) { }

// C-style on purpose: no object with a destructor lives between setjmp and a longjmp.
bool transcode(const unsigned char* input, unsigned long inputSize, unsigned char** output, unsigned long* outputSize)
{
    jpeg_decompress_struct source;
    jpeg_compress_struct destination;
    ErrorManager errors; // shared by both objects: one jump target
    std::memset(&source, 0, sizeof source);
    std::memset(&destination, 0, sizeof destination);
    source.err = jpeg_std_error(&errors.base);
    destination.err = &errors.base;
    errors.base.error_exit = errorExit;
    errors.base.output_message = silentMessage;

    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&destination);
        jpeg_destroy_decompress(&source);
        return false;
    }
    jpeg_create_decompress(&source);
    jpeg_create_compress(&destination);

    jpeg_mem_src(&source, input, inputSize);
    jpeg_save_markers(&source, JPEG_COM, 0xFFFF);
    for (int marker = 0; marker < 16; ++marker)
        jpeg_save_markers(&source, JPEG_APP0 + marker, 0xFFFF);
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);

    jpeg_copy_critical_parameters(&source, &destination);
    destination.optimize_coding = TRUE;
    // A progressive source stays progressive; its scans are rebuilt with optimised tables.
    if (jpeg_has_multiple_scans(&source))
        jpeg_simple_progression(&destination);
    jpeg_mem_dest(&destination, output, outputSize);
    jpeg_write_coefficients(&destination, coefficients);

    for (jpeg_saved_marker_ptr marker = source.marker_list; marker; marker = marker->next) {
        // The encoder writes its own JFIF and Adobe markers; do not repeat them.
        if (destination.write_JFIF_header && marker->marker == JPEG_APP0 && marker->data_length >= 5
            && std::memcmp(marker->data, "JFIF", 5) == 0)
            continue;
        if (destination.write_Adobe_marker && marker->marker == JPEG_APP0 + 14 && marker->data_length >= 5
            && std::memcmp(marker->data, "Adobe", 5) == 0)
            continue;
        jpeg_write_marker(&destination, marker->marker, marker->data, marker->data_length);
    }

    jpeg_finish_compress(&destination);
    jpeg_finish_decompress(&source);
    jpeg_destroy_compress(&destination);
    jpeg_destroy_decompress(&source);
    return true;
}

} // namespace

std::optional<QByteArray> JpegHuffmanOptimizer::optimize(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return std::nullopt;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = transcode(reinterpret_cast<const unsigned char*>(jpeg.constData()),
        static_cast<unsigned long>(jpeg.size()), &buffer, &size);
    std::optional<QByteArray> result;
    if (done && buffer && size > 0)
        result = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return result;
}

} // namespace mervane::core
