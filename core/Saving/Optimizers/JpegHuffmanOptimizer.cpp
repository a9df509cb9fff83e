#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"

#include "core/Saving/Optimizers/JpegTrailer.h"
#include "core/Saving/SaveLogging.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace mervane::core {
namespace jpegoptimize {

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

struct Transcoded
{
    bool done = false;
    // Warnings of the decoder: data it skipped or made up (a damaged file).
    long warnings = 0;
    // Where the picture ends in the input, after its end-of-image marker.
    unsigned long end = 0;
};

// C-style on purpose: no object with a destructor lives between setjmp and a longjmp.
Transcoded transcode(
    const unsigned char* input, unsigned long inputSize, unsigned char** output, unsigned long* outputSize)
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
        return {};
    }
    jpeg_create_decompress(&source);
    jpeg_create_compress(&destination);

    jpeg_mem_src(&source, input, inputSize);
    jpeg_save_markers(&source, JPEG_COM, 0xFFFF);
    for (int marker = 0; marker < 16; ++marker)
        jpeg_save_markers(&source, JPEG_APP0 + marker, 0xFFFF);
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);
    // The encoder's start resets the count the two share.
    const long readWarnings = errors.base.num_warnings;

    jpeg_copy_critical_parameters(&source, &destination);
    destination.optimize_coding = TRUE;
    // The source's own JFIF and Adobe segments are copied below as they are (a JFIF thumbnail among
    // them); the encoder does not write its own.
    destination.write_JFIF_header = FALSE;
    destination.write_Adobe_marker = FALSE;
    // A progressive source stays progressive; its scans are rebuilt with optimised tables.
    if (jpeg_has_multiple_scans(&source))
        jpeg_simple_progression(&destination);
    jpeg_mem_dest(&destination, output, outputSize);
    jpeg_write_coefficients(&destination, coefficients);

    for (jpeg_saved_marker_ptr marker = source.marker_list; marker; marker = marker->next)
        jpeg_write_marker(&destination, marker->marker, marker->data, marker->data_length);

    jpeg_finish_compress(&destination);
    jpeg_finish_decompress(&source);
    Transcoded result;
    result.done = true;
    result.warnings = readWarnings + errors.base.num_warnings;
    result.end = inputSize - static_cast<unsigned long>(source.src->bytes_in_buffer);
    jpeg_destroy_compress(&destination);
    jpeg_destroy_decompress(&source);
    return result;
}

} // namespace jpegoptimize

OptimizedFile JpegHuffmanOptimizer::optimize(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return OptimizedFile::unreadable();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const jpegoptimize::Transcoded transcoded
        = jpegoptimize::transcode(reinterpret_cast<const unsigned char*>(jpeg.constData()),
            static_cast<unsigned long>(jpeg.size()), &buffer, &size);
    QByteArray rewritten;
    if (transcoded.done && buffer && size > 0)
        rewritten = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    if (rewritten.isEmpty() || transcoded.end < 4 || transcoded.end > static_cast<unsigned long>(jpeg.size()))
        return OptimizedFile::unreadable();
    if (transcoded.warnings > 0) {
        qCDebug(lcSave) << "the JPEG decoder patched the file up; it is not rewritten";
        return OptimizedFile::leftAlone();
    }
    const qsizetype end = static_cast<qsizetype>(transcoded.end);
    if (!JpegTrailer::carryOver(jpeg, end, rewritten))
        return OptimizedFile::leftAlone();
    rewritten.append(jpeg.constData() + end, jpeg.size() - end);
    if (rewritten.size() >= jpeg.size())
        return OptimizedFile::notSmaller();
    return OptimizedFile::smaller(std::move(rewritten));
}

} // namespace mervane::core
