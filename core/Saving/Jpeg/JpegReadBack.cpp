/*
 * Decodes a JPEG from memory only to learn whether it is whole; the pixels are thrown away. A
 * cheap look at the first bytes comes before the decoder is set up. Fatal errors leave the decoder
 * by longjmp, while warnings let it run on and are remembered in the error struct until the
 * verdict at the end.
 */
#include "core/Saving/Jpeg/JpegReadBack.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace mervane::core {

namespace {

struct ReadBackErrors
{
    // Must stay first, because the callbacks cast the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
    bool warned = false;
};

void readBackError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ReadBackErrors*>(info->err)->jump, 1);
}

void readBackMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; higher levels are trace messages.
    if (level < 0)
        reinterpret_cast<ReadBackErrors*>(info->err)->warned = true;
}

// Everything that lives across setjmp is reached through a pointer, so a longjmp leaves no stale
// local behind.
bool decodeAll(const QByteArray* data, std::vector<JSAMPLE>* row)
{
    jpeg_decompress_struct info {};
    ReadBackErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = readBackError;
    errors.base.emit_message = readBackMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(
        &info, reinterpret_cast<const unsigned char*>(data->constData()), static_cast<unsigned long>(data->size()));
    jpeg_read_header(&info, TRUE);
    // At an eighth, a 1600x800 picture comes out as 200x100. This has to be set between reading
    // the header and starting the decompression.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    const bool sized = info.output_width > 0 && info.output_height > 0;
    // One row is enough, as each scanline overwrites the last; its width is known only after the
    // start.
    row->resize(std::size_t(info.output_width) * std::size_t(info.output_components));
    JSAMPROW rows[1] = { row->data() };
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The flag is read after finishing, so that warnings raised at the end of the stream count
    // too.
    return sized && !errors.warned;
}

} // namespace

bool JpegReadBack::looksLikeJpeg(const QByteArray& data)
{
    return data.size() > 3 && data.startsWith("\xFF\xD8\xFF");
}

bool JpegReadBack::decodes(const QByteArray& data)
{
    if (!looksLikeJpeg(data))
        return false;
    std::vector<JSAMPLE> row;
    return decodeAll(&data, &row);
}

} // namespace mervane::core
