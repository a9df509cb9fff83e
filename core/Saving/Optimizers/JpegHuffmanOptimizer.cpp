#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"

#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/Optimizers/JpegTrailer.h"
#include "core/Saving/SaveLogging.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace mervane::core {
namespace jpegoptimize {

using Verdict = OptimizedFile::Verdict;

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    // Set when the work was stopped here, not by libjpeg's own error (read after the jump).
    volatile bool stopped;
    volatile Verdict reason;
};

// libjpeg's default handler ends the process; return to the caller instead.
[[noreturn]] void errorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

[[noreturn]] void stopWith(j_common_ptr info, Verdict reason)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->stopped = true;
    errors->reason = reason;
    std::longjmp(errors->jump, 1);
}

void silentMessage(j_common_ptr) { }

// Called on every row of blocks read or written, and on every pass.
struct Progress
{
    jpeg_progress_mgr base;
    const OptimizeControl* control = nullptr;
};

void onProgress(j_common_ptr info)
{
    const auto* progress = reinterpret_cast<Progress*>(info->progress);
    if (progress->control->stopped())
        stopWith(info, Verdict::Stopped);
    // A scan can cover the whole picture in a few bytes: their number bounds the work.
    if (info->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegHuffmanOptimizer::MaxScans)
        stopWith(info, Verdict::TooLarge);
}

// The bytes the coefficients of the whole picture take, as libjpeg keeps them.
quint64 coefficientBytes(const jpeg_decompress_struct& source)
{
    quint64 total = 0;
    for (int i = 0; i < source.num_components; ++i) {
        const jpeg_component_info& component = source.comp_info[i];
        const auto roundUp = [](quint64 blocks, int factor) {
            return (blocks + quint64(factor) - 1) / quint64(factor) * quint64(factor);
        };
        total += roundUp(component.width_in_blocks, component.h_samp_factor)
            * roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
    }
    return total;
}

// What libjpeg's own error says of the file.
Verdict verdictOfError(int code)
{
    switch (code) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        return Verdict::TooLarge;
    case JERR_BAD_PRECISION:
    case JERR_NOT_COMPILED:
    case JERR_ARITH_NOTIMPL:
    case JERR_SOF_UNSUPPORTED:
        return Verdict::Unreadable; // a kind of JPEG this library does not read
    default:
        return Verdict::Damaged;
    }
}

// The rewritten file in memory that this code owns, also when a jump leaves the encoder half way
// (libjpeg's own memory destination frees what it grew into and leaves the caller a stale pointer).
struct Destination
{
    jpeg_destination_mgr base;
    unsigned char* data;
    std::size_t capacity;

    std::size_t size() const { return capacity - base.free_in_buffer; }
};

[[noreturn]] void outOfMemory(j_compress_ptr info)
{
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    std::abort(); // error_exit does not return
}

void startDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    destination->capacity = 64 * 1024;
    destination->data = static_cast<unsigned char*>(std::malloc(destination->capacity));
    if (!destination->data)
        outOfMemory(info);
    destination->base.next_output_byte = destination->data;
    destination->base.free_in_buffer = destination->capacity;
}

boolean growDestination(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    // The old block stays the destination's until the new one is there.
    auto* grown = static_cast<unsigned char*>(std::realloc(destination->data, destination->capacity * 2));
    if (!grown)
        outOfMemory(info);
    destination->data = grown;
    destination->base.next_output_byte = grown + destination->capacity;
    destination->base.free_in_buffer = destination->capacity;
    destination->capacity *= 2;
    return TRUE;
}

void endDestination(j_compress_ptr) { }

struct Transcoded
{
    Verdict verdict = Verdict::Damaged;
    // libjpeg's message, when its error ended the work.
    int error = 0;
    bool done = false;
    // Warnings of the decoder: data it skipped or made up (a damaged file).
    long warnings = 0;
    // Where the picture ends in the input, after its end-of-image marker.
    unsigned long end = 0;
};

// C-style on purpose: no object with a destructor lives between setjmp and a longjmp. The caller
// frees `written.data`, whatever the outcome.
Transcoded transcode(
    const unsigned char* input, unsigned long inputSize, Destination& written, const OptimizeControl& control)
{
    jpeg_decompress_struct source;
    jpeg_compress_struct destination;
    ErrorManager errors; // shared by both objects: one jump target
    Progress progress;
    std::memset(&source, 0, sizeof source);
    std::memset(&destination, 0, sizeof destination);
    source.err = jpeg_std_error(&errors.base);
    destination.err = &errors.base;
    errors.base.error_exit = errorExit;
    errors.base.output_message = silentMessage;
    errors.stopped = false;
    errors.reason = Verdict::Damaged;
    progress.base.progress_monitor = onProgress;
    progress.control = &control;
    written.base.init_destination = startDestination;
    written.base.empty_output_buffer = growDestination;
    written.base.term_destination = endDestination;

    if (setjmp(errors.jump)) {
        Transcoded failed;
        failed.verdict = errors.stopped ? Verdict(errors.reason) : verdictOfError(errors.base.msg_code);
        failed.error = errors.stopped ? 0 : errors.base.msg_code;
        jpeg_destroy_compress(&destination);
        jpeg_destroy_decompress(&source);
        return failed;
    }
    jpeg_create_decompress(&source);
    jpeg_create_compress(&destination);
    source.progress = &progress.base;
    destination.progress = &progress.base;
    // Beyond the budget libjpeg fails instead of allocating.
    source.mem->max_memory_to_use = long(control.memoryBudget);

    jpeg_mem_src(&source, input, inputSize);
    jpeg_save_markers(&source, JPEG_COM, 0xFFFF);
    for (int marker = 0; marker < 16; ++marker)
        jpeg_save_markers(&source, JPEG_APP0 + marker, 0xFFFF);
    jpeg_read_header(&source, TRUE);
    // Refused before a block is decoded: a picture larger than the program shows, or coefficients
    // that with the file and its rewritten copy pass the memory budget.
    if (qint64(source.image_width) * qint64(source.image_height) > InputLimits::ImageMaxAreaPixels
        || coefficientBytes(source) + 2 * quint64(inputSize) > quint64(control.memoryBudget))
        stopWith(reinterpret_cast<j_common_ptr>(&source), Verdict::TooLarge);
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
    destination.dest = &written.base;
    jpeg_write_coefficients(&destination, coefficients);

    for (jpeg_saved_marker_ptr marker = source.marker_list; marker; marker = marker->next)
        jpeg_write_marker(&destination, marker->marker, marker->data, marker->data_length);

    jpeg_finish_compress(&destination);
    jpeg_finish_decompress(&source);
    Transcoded result;
    result.verdict = Verdict::Smaller;
    result.done = true;
    result.warnings = readWarnings + errors.base.num_warnings;
    result.end = inputSize - static_cast<unsigned long>(source.src->bytes_in_buffer);
    jpeg_destroy_compress(&destination);
    jpeg_destroy_decompress(&source);
    return result;
}

} // namespace jpegoptimize

OptimizedFile JpegHuffmanOptimizer::optimize(const QByteArray& jpeg, const OptimizeControl& control)
{
    if (jpeg.isEmpty())
        return OptimizedFile::unreadable();
    if (control.stopped())
        return OptimizedFile::stopped();
    jpegoptimize::Destination written {};
    const jpegoptimize::Transcoded transcoded
        = jpegoptimize::transcode(reinterpret_cast<const unsigned char*>(jpeg.constData()),
            static_cast<unsigned long>(jpeg.size()), written, control);
    QByteArray rewritten;
    if (transcoded.done && written.data && written.size() > 0)
        rewritten = QByteArray(reinterpret_cast<const char*>(written.data), static_cast<qsizetype>(written.size()));
    std::free(written.data);
    if (!transcoded.done) {
        qCDebug(lcSave) << "JPEG optimisation ended early:" << int(transcoded.verdict) << "libjpeg message"
                        << transcoded.error;
        return { transcoded.verdict, {} };
    }
    if (rewritten.isEmpty() || transcoded.end < 4 || transcoded.end > static_cast<unsigned long>(jpeg.size()))
        return OptimizedFile::damaged();
    if (transcoded.warnings > 0) {
        qCDebug(lcSave) << "the JPEG decoder patched the file up; it is not rewritten";
        return OptimizedFile::leftAlone();
    }
    if (control.stopped())
        return OptimizedFile::stopped();
    const qsizetype end = static_cast<qsizetype>(transcoded.end);
    if (!JpegTrailer::carryOver(jpeg, end, rewritten))
        return OptimizedFile::leftAlone();
    rewritten.append(jpeg.constData() + end, jpeg.size() - end);
    if (rewritten.size() >= jpeg.size())
        return OptimizedFile::notSmaller();
    return OptimizedFile::smaller(std::move(rewritten));
}

} // namespace mervane::core
