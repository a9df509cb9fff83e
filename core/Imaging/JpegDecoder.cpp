#include "core/Imaging/JpegDecoder.h"

#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoderBuffers.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/InputLimits.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace mervane::core {

namespace {

struct ErrorManager
{
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
    // The file ended before the decoder's end marker (the source gave it one).
    bool endedEarly = false;
    // After that the decoder needed data that was not there: rows went without their data. (The decoder
    // reads a few bytes ahead, so a file that lacks only its end marker ends early without this.)
    bool dataMissing = false;
    // The file has several scans, so an early end cannot be told from a missing end marker.
    bool severalScans = false;
    // The output rows decoded from the data that arrived (none when a colour component has no data).
    JDIMENSION completeRows = 0;

    // Whether rows lack their data.
    bool cut() const { return endedEarly && (dataMissing || severalScans); }
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// The output rows whose data had all arrived when the data ended. In a sequential picture those of the
// iMCU rows completed; in a progressive one every row once each component's first scan is complete (the
// later scans only sharpen), else the rows of that first scan completed so far.
JDIMENSION rowsWhenDataEnded(j_decompress_ptr info)
{
    const auto rowsOf = [info](JDIMENSION iMcuRows) {
        const auto rows = std::uint64_t(iMcuRows) * std::uint64_t(info->max_v_samp_factor)
            * std::uint64_t(std::max(1, info->min_DCT_scaled_size));
        return JDIMENSION(std::min<std::uint64_t>(rows, info->output_height));
    };
    if (info->output_scanline >= info->output_height)
        return info->output_height;
    const bool scanDone = info->input_iMCU_row >= info->total_iMCU_rows;
    if (!info->progressive_mode)
        return scanDone                                   ? info->output_height
            : info->comps_in_scan == info->num_components ? rowsOf(info->input_iMCU_row)
                                                          : 0;
    for (int c = 0; c < info->num_components; ++c) {
        if (info->coef_bits == nullptr || info->coef_bits[c][0] < 0)
            return 0;
    }
    const bool inFirstDcScan = info->Ss == 0 && info->Ah == 0 && !scanDone;
    return inFirstDcScan ? rowsOf(info->input_iMCU_row) : info->output_height;
}

void onMessage(j_common_ptr info, int level)
{
    // Warnings (level -1): only the end of the data counts, and the data then missing; trace messages
    // and other warnings are ignored.
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    const int code = info->err->msg_code;
    const bool ending = code == JWRN_JPEG_EOF && !errors->endedEarly;
    const bool missing = code == JWRN_HIT_MARKER && errors->endedEarly && !errors->dataMissing;
    if (!ending && !missing)
        return;
    // Only once the output size is known: a header that ends early holds no rows at all.
    const auto decompress = info->is_decompressor ? reinterpret_cast<j_decompress_ptr>(info) : nullptr;
    if (decompress != nullptr && decompress->output_width > 0) {
        errors->completeRows = rowsWhenDataEnded(decompress);
        if (ending)
            errors->severalScans = jpeg_has_multiple_scans(decompress) || decompress->arith_code;
    }
    errors->endedEarly = true;
    errors->dataMissing = errors->dataMissing || missing;
}

// The file as libjpeg's data source: read a chunk at a time as the decoder asks, so that only the
// picture's own data is ever read. The end of the file gives the decoder an end marker (and the
// warning that the data ended early), as libjpeg's own file source does.
struct FileSource
{
    static constexpr qint64 ChunkBytes = 64 * 1024;

    jpeg_source_mgr base {};
    QFile* file = nullptr;
    std::unique_ptr<JOCTET[]> buffer;

    static void init(j_decompress_ptr) { }
    static void term(j_decompress_ptr) { }

    static FileSource* of(j_decompress_ptr info) { return reinterpret_cast<FileSource*>(info->src); }

    static boolean fill(j_decompress_ptr info)
    {
        FileSource* source = of(info);
        const qint64 got = source->file->read(reinterpret_cast<char*>(source->buffer.get()), ChunkBytes);
        if (got <= 0) {
            WARNMS(info, JWRN_JPEG_EOF);
            source->buffer[0] = JOCTET(0xFF);
            source->buffer[1] = JOCTET(JPEG_EOI);
            source->base.next_input_byte = source->buffer.get();
            source->base.bytes_in_buffer = 2;
            return TRUE;
        }
        source->base.next_input_byte = source->buffer.get();
        source->base.bytes_in_buffer = static_cast<std::size_t>(got);
        return TRUE;
    }

    static void skip(j_decompress_ptr info, long count)
    {
        if (count <= 0)
            return;
        FileSource* source = of(info);
        const auto wanted = static_cast<std::size_t>(count);
        if (wanted <= source->base.bytes_in_buffer) {
            source->base.next_input_byte += wanted;
            source->base.bytes_in_buffer -= wanted;
            return;
        }
        // Past what is buffered: skipped on disk without reading it.
        const qint64 beyond = qint64(wanted - source->base.bytes_in_buffer);
        source->base.bytes_in_buffer = 0;
        const qint64 target = source->file->pos() + beyond;
        if (target > source->file->size() || !source->file->seek(target))
            source->file->seek(source->file->size());
    }

    explicit FileSource(QFile* opened)
        : file(opened)
        , buffer(new JOCTET[ChunkBytes])
    {
        base.init_source = &init;
        base.fill_input_buffer = &fill;
        base.skip_input_data = &skip;
        base.resync_to_restart = &jpeg_resync_to_restart;
        base.term_source = &term;
    }
};

// Opens the file for the decoder: a regular file within the size any image may have.
void openJpeg(QFile& file)
{
    ImageFileBytes::openForReading(file);
    const qint64 size = file.size();
    if (size <= 0)
        throw std::runtime_error("Image file is empty.");
    if (size > InputLimits::ImageFileMaxBytes)
        throw std::runtime_error("The file is too large: " + std::to_string(size) + " bytes.");
}

struct Request
{
    // Reduced to eighths/8 (8: none) or, with height > 0, to a thumbnail of that height.
    int eighths = 8;
    int height = 0;
    bool swapsSides = false;
    JpegDecoder::Colours colours = JpegDecoder::Colours::AsStored;
    // Rows go here instead of into an image (as stored only).
    JpegDecoder::RowSink* sink = nullptr;
    // The most the decoded picture may take.
    quint64 maxBytes = quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024;
    // Only whether the data is complete counts: CMYK and YCCK ink goes to the sink too.
    bool checkOnly = false;
};

struct Decoded
{
    QImage image;
    // The colour profile, read for display only.
    QByteArray icc;
    // The pixels are CMYK ink (4 bytes each in the RGB32 buffer), Adobe's inverted form when inverted.
    bool cmyk = false;
    bool inverted = false;
    // The rows went to a sink, through this band of decoded rows.
    bool streamed = false;
    std::vector<JSAMPLE> band;
    // The data ended early (for display): the rows above this one arrived, the rest did not.
    int completeRows = -1;
};

// The embedded colour profile (its APP2 parts joined); empty when there is none.
QByteArray iccProfileOf(j_decompress_ptr info)
{
    JOCTET* data = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(info, &data, &length) || data == nullptr)
        return {};
    QByteArray icc(reinterpret_cast<const char*>(data), qsizetype(length));
    std::free(data);
    return icc;
}

// The rest of a decompression whose output size is set, a few rows at a time through the band into
// the sink; false when the sink declined the picture. What the sink throws ends the decompression and
// goes on to the caller. No local here needs a destructor: libjpeg's errors jump past this frame.
bool streamRows(j_decompress_ptr info, QImage::Format format, JpegDecoder::RowSink* sink, ErrorManager* errors,
    std::vector<JSAMPLE>* band)
{
    try {
        if (!sink->begin(QSize(int(info->output_width), int(info->output_height)), format)) {
            jpeg_destroy_decompress(info);
            return false;
        }
        jpeg_start_decompress(info);
        const std::size_t rowBytes = std::size_t(info->output_width) * std::size_t(info->output_components);
        band->resize(rowBytes * 4);
        while (info->output_scanline < info->output_height) {
            JSAMPROW rows[4]
                = { band->data(), band->data() + rowBytes, band->data() + 2 * rowBytes, band->data() + 3 * rowBytes };
            const JDIMENSION got = jpeg_read_scanlines(info, rows, 4);
            if (errors->cut())
                break;
            for (JDIMENSION i = 0; i < got; ++i)
                sink->addRow(rows[i]);
        }
    } catch (...) {
        jpeg_destroy_decompress(info);
        throw;
    }
    if (errors->cut()) {
        jpeg_destroy_decompress(info);
        throw JpegDecoder::EndedEarly();
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    if (errors->cut())
        throw JpegDecoder::EndedEarly();
    return true;
}

// One decompression into *out. Everything that lives across setjmp is either untouched after it or
// reached through a pointer, so a longjmp leaves no stale local behind.
void run(FileSource* source, const Request& request, Decoded* out)
{
    jpeg_decompress_struct info {};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    ErrorManager* const seen = &errors;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        // The decoder stopped at the end marker the source gave a file that ended (in its header, say).
        if (seen->endedEarly)
            throw JpegDecoder::EndedEarly();
        throw std::runtime_error("The JPEG data is damaged.");
    }
    jpeg_create_decompress(&info);
    info.src = &source->base;
    const bool forDisplay = request.colours == JpegDecoder::Colours::ForDisplay;
    if (forDisplay)
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (forDisplay)
        out->icc = iccProfileOf(&info);
    // CMYK and YCCK (Adobe's inverted inks) are left to Qt's reader, unless a CMYK profile says
    // what their inks look like.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        if (!request.checkOnly && (!forDisplay || !DisplayColours::isCmykProfile(out->icc))) {
            jpeg_destroy_decompress(&info);
            return;
        }
        out->cmyk = true;
        out->inverted = info.saw_Adobe_marker;
    }
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = out->cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    if (request.height > 0) {
        const std::optional<QSize> scaled = QtImageReading::scaledSizeForHeight(
            QSize(int(info.image_width), int(info.image_height)), request.height, request.swapsSides);
        if (!scaled)
            longjmp(errors.jump, 1);
        const QSize target = *scaled;
        // The largest reduction that keeps both sides at least as large as the target.
        for (unsigned denom : { 8U, 4U, 2U }) {
            if (info.image_width / denom >= static_cast<unsigned>(target.width())
                && info.image_height / denom >= static_cast<unsigned>(target.height())) {
                info.scale_num = 1;
                info.scale_denom = denom;
                break;
            }
        }
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    } else if (request.eighths > 0 && request.eighths < 8) {
        info.scale_num = static_cast<unsigned>(request.eighths);
        info.scale_denom = 8;
    }
    jpeg_calc_output_dimensions(&info);
    const quint64 needed = quint64(info.output_width) * info.output_height * (grey ? 1 : 4);
    if (needed > request.maxBytes)
        longjmp(errors.jump, 1);
    if (request.sink) {
        out->streamed = streamRows(
            &info, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32, request.sink, &errors, &out->band);
        return;
    }
    // CMYK ink fills the four bytes of each RGB32 pixel until the profile turns it into colours.
    out->image = JpegDecoderBuffers::allocate(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
        grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out->image.isNull())
        longjmp(errors.jump, 1);
    jpeg_start_decompress(&info);
    // For display the rows that arrived are kept (the rest goes on with libjpeg's fill, cleared below).
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[4];
        int count = 0;
        for (; count < 4 && info.output_scanline + unsigned(count) < info.output_height; ++count)
            rows[count] = out->image.scanLine(static_cast<int>(info.output_scanline) + count);
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
        if (errors.cut() && !forDisplay)
            break;
    }
    if (errors.cut() && !forDisplay) {
        jpeg_destroy_decompress(&info);
        throw JpegDecoder::EndedEarly();
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!errors.cut())
        return;
    if (!forDisplay || errors.completeRows == 0)
        throw JpegDecoder::EndedEarly();
    out->completeRows = int(errors.completeRows);
}

// The decoded pixels in the colours the request asked for: CMYK ink through its profile, and for
// display everything in sRGB.
QImage inColours(Decoded& decoded, JpegDecoder::Colours colours)
{
    if (decoded.cmyk) {
        const QImage& ink = decoded.image;
        return DisplayColours::cmykToSrgb(
            ink.constBits(), ink.size(), ink.bytesPerLine(), decoded.icc, decoded.inverted);
    }
    if (colours == JpegDecoder::Colours::ForDisplay)
        DisplayColours::toSrgb(decoded.image, decoded.icc);
    return std::move(decoded.image);
}

// A picture whose data ended early: the rows that never arrived are transparent, so that the
// background shows there, not libjpeg's grey. Null when the memory for it cannot be had.
QImage withMissingRowsCleared(QImage image, int completeRows)
{
    if (completeRows < 0 || completeRows >= image.height())
        return image;
    image = std::move(image).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    for (int y = completeRows; y < image.height(); ++y)
        std::memset(image.scanLine(y), 0, std::size_t(image.bytesPerLine()));
    return image;
}

QImage finished(Decoded& decoded, JpegDecoder::Colours colours)
{
    if (decoded.image.isNull())
        return {};
    return withMissingRowsCleared(inColours(decoded, colours), decoded.completeRows);
}

} // namespace

QImage JpegDecoder::decode(const QString& path, Colours colours)
{
    return decodeReduced(path, 8, colours);
}

QImage JpegDecoder::decodeForSave(const QString& path, quint64 maxBytes)
{
    QFile file(path);
    openJpeg(file);
    FileSource source(&file);
    Decoded decoded;
    Request request { 8, 0, false, Colours::AsStored };
    request.maxBytes = maxBytes;
    run(&source, request, &decoded);
    QImage image = finished(decoded, Colours::AsStored);
    if (!image.isNull())
        MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage JpegDecoder::decodeReduced(const QString& path, int eighths, Colours colours)
{
    QFile file(path);
    openJpeg(file);
    FileSource source(&file);
    Decoded decoded;
    run(&source, Request { std::clamp(eighths, 1, 8), 0, false, colours }, &decoded);
    QImage image = finished(decoded, colours);
    if (!image.isNull())
        MagickImageConverter::setStandardResolution(image);
    return image;
}

bool JpegDecoder::decodeRows(const QString& path, int eighths, RowSink& sink)
{
    QFile file(path);
    openJpeg(file);
    FileSource source(&file);
    Decoded decoded;
    Request request { std::clamp(eighths, 1, 8), 0, false, Colours::AsStored };
    request.sink = &sink;
    run(&source, request, &decoded);
    return decoded.streamed;
}

bool JpegDecoder::endsEarly(const QString& path)
{
    // The rows go nowhere: only whether the data reaches the end of the picture counts.
    class Discard final : public RowSink
    {
    public:
        bool begin(QSize, QImage::Format) override { return true; }
        void addRow(const uchar*) override { }
    } discard;
    try {
        QFile file(path);
        openJpeg(file);
        FileSource source(&file);
        Decoded decoded;
        Request request { 1, 0, false, Colours::AsStored };
        request.sink = &discard;
        request.checkOnly = true;
        run(&source, request, &decoded);
    } catch (const EndedEarly&) {
        return true;
    } catch (const std::exception&) { }
    return false;
}

std::optional<QSize> JpegDecoder::readSize(const QString& path)
{
    const std::optional<Header> header = readHeader(path);
    return header ? std::optional<QSize>(header->size) : std::nullopt;
}

std::optional<JpegDecoder::Header> JpegDecoder::readHeader(const QString& path)
{
    try {
        QFile file(path);
        openJpeg(file);
        FileSource source(&file);
        jpeg_decompress_struct info {};
        ErrorManager errors;
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onError;
        errors.base.emit_message = onMessage;
        if (setjmp(errors.jump) != 0) {
            jpeg_destroy_decompress(&info);
            return std::nullopt;
        }
        jpeg_create_decompress(&info);
        info.src = &source.base;
        jpeg_read_header(&info, TRUE);
        const Header header { QSize(int(info.image_width), int(info.image_height)),
            info.jpeg_color_space != JCS_CMYK && info.jpeg_color_space != JCS_YCCK, bool(info.progressive_mode) };
        jpeg_destroy_decompress(&info);
        return header.size.isEmpty() ? std::nullopt : std::optional<Header>(header);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QImage JpegDecoder::decodeScaled(const QString& path, int height, bool swapsSides, Colours colours)
{
    if (height <= 0)
        throw std::runtime_error("The thumbnail height must be positive.");
    QFile file(path);
    openJpeg(file);
    FileSource source(&file);
    Decoded decoded;
    run(&source, Request { 0, height, swapsSides, colours }, &decoded);
    QImage image = finished(decoded, colours);
    if (image.isNull())
        return image;
    const int uprightHeight = swapsSides ? image.width() : image.height();
    if (uprightHeight != height) {
        const std::optional<QSize> target = QtImageReading::scaledSizeForHeight(image.size(), height, swapsSides);
        if (!target)
            throw std::runtime_error("The scaled image would be too large.");
        image = image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
