/*
 * Builds ICC profiles from sampled lookup tables and embeds them in encoded pictures, all in
 * memory and returned as byte arrays. A profile starts as an empty lcms2 placeholder: header
 * fields come first, then description and white point, then a table for each direction, filled by
 * a sampler function, and last the serialising. The resulting bytes can be handed to the JPEG and
 * JPEG XL functions, which store them beside the pixels. Failed checks throw std::runtime_error,
 * so a broken fixture stops a test instead of looking like a wrong colour. The functions share no
 * state between calls.
 */
#include "ColourFixtures.h"

#include <jxl/encode.h>
#include <jxl/encode_cxx.h>
#include <lcms2.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace mervane::test {

namespace {

// Owns the lcms2 profiles passed to keep() and closes them at the end of the scope, also when an
// exception leaves it. A copy would close the same handles twice, so pass it by reference.
struct Profiles
{
    std::vector<cmsHPROFILE> open;
    ~Profiles()
    {
        for (cmsHPROFILE profile : open)
            cmsCloseProfile(profile);
    }
    // Throws on null before storing, so the result can be used at once and the destructor meets no
    // null handle.
    cmsHPROFILE keep(cmsHPROFILE profile)
    {
        if (!profile)
            throw std::runtime_error("lcms2 profile");
        open.push_back(profile);
        return profile;
    }
};

// Owns one transform. Null is allowed here because creation can fail and is checked only after
// both holders exist.
struct TransformHolder
{
    cmsHTRANSFORM transform = nullptr;
    ~TransformHolder()
    {
        if (transform)
            cmsDeleteTransform(transform);
    }
};

// The cargo is the address of a transform handle, not the handle itself, hence the cast and the
// dereference. Converts one colour for each grid node; returning TRUE lets the sampling go on.
int sampleThroughTransform(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    cmsDoTransform(*static_cast<cmsHTRANSFORM*>(cargo), in, out, 1);
    return TRUE;
}

// CMYK ink in, Lab out: only the black ink counts, and it is red.
int sampleInks(const cmsUInt16Number in[], cmsUInt16Number out[], void*)
{
    // Channel 3 is black in C, M, Y, K order. Full ink, 65535, gives 1.0 and so Lab(40, 60, 0).
    const double black = in[3] / 65535.0;
    const cmsCIELab lab { 100.0 - 60.0 * black, 60.0 * black, 0.0 };
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

// Fills the Lab to CMYK direction with zero ink whatever the input; the 4 is the number of ink
// channels written.
int sampleNoInk(const cmsUInt16Number[], cmsUInt16Number out[], void*)
{
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
    return TRUE;
}

// A table of `inputs` channels in and `outputs` out, filled by the sampler.
void writeTable(cmsHPROFILE profile, cmsTagSignature tag, int inputs, int outputs, int gridPoints, cmsSAMPLER16 sampler,
    void* cargo)
{
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* table = cmsStageAllocCLut16bit(
        nullptr, cmsUInt32Number(gridPoints), cmsUInt32Number(inputs), cmsUInt32Number(outputs), nullptr);
    // The sampler runs once for each node, gridPoints to the power of inputs: 17 points and 3
    // channels make 4913 calls, 2 points and 4 channels 16.
    if (!pipeline || !table || !cmsStageSampleCLut16bit(table, sampler, cargo, 0))
        throw std::runtime_error("lcms2 table");
    // A table between identity curves: the form of the version 4 lookup-table tags.
    cmsPipelineInsertStage(pipeline, cmsAT_BEGIN, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(inputs), nullptr));
    // From here the pipeline owns the table, and cmsPipelineFree releases both.
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(outputs), nullptr));
    // lcms2 stores its own copy of the pipeline, so ours is freed whether or not the write
    // succeeded, and before the throw.
    const bool written = cmsWriteTag(profile, tag, pipeline);
    cmsPipelineFree(pipeline);
    if (!written)
        throw std::runtime_error("lcms2 tag");
}

void describe(cmsHPROFILE profile, const char* text)
{
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
}

QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    // Called twice: with a null buffer it only reports the size needed, then it fills a buffer of
    // that size.
    if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0)
        throw std::runtime_error("lcms2 save");
    QByteArray bytes(qsizetype(size), '\0');
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        throw std::runtime_error("lcms2 save");
    return bytes;
}

} // namespace

QImage ColourFixtures::storedGreen(QSize size, const QColorSpace& space)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(StoredGreen);
    // Setting the colour space marks the picture without converting it, so the pixels stay (113,
    // 199, 48) and only their meaning changes.
    if (space.isValid())
        image.setColorSpace(space);
    return image;
}

// Samples transforms between `like` and Lab in both directions into two tables, so the colours
// match `like` up to the interpolation between grid nodes.
QByteArray ColourFixtures::tableRgbProfile(const QColorSpace& like)
{
    const QByteArray icc = like.iccProfile();
    Profiles profiles;
    cmsHPROFILE source = profiles.keep(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    cmsHPROFILE lab = profiles.keep(cmsCreateLab4Profile(nullptr));
    // Without optimisation lcms2 computes each node through the full chain of steps, not through a
    // precalculated table of its own.
    TransformHolder toLab { cmsCreateTransform(
        source, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE) };
    TransformHolder fromLab { cmsCreateTransform(
        lab, TYPE_Lab_16, source, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE) };
    if (!toLab.transform || !fromLab.transform)
        throw std::runtime_error("lcms2 transform");
    cmsHPROFILE table = profiles.keep(cmsCreateProfilePlaceholder(nullptr));
    // The version has to be set before the tables are written, since lcms2 chooses the stored form
    // of a lookup-table tag by it.
    cmsSetProfileVersion(table, 4.3);
    cmsSetDeviceClass(table, cmsSigDisplayClass);
    cmsSetColorSpace(table, cmsSigRgbData);
    cmsSetPCS(table, cmsSigLabData);
    describe(table, "RGB of tables");
    cmsWriteTag(table, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    writeTable(table, cmsSigAToB0Tag, 3, 3, 17, sampleThroughTransform, &toLab.transform);
    writeTable(table, cmsSigBToA0Tag, 3, 3, 17, sampleThroughTransform, &fromLab.transform);
    return saved(table);
}

QByteArray ColourFixtures::cmykProfile()
{
    Profiles profiles;
    cmsHPROFILE cmyk = profiles.keep(cmsCreateProfilePlaceholder(nullptr));
    cmsSetProfileVersion(cmyk, 4.3);
    cmsSetDeviceClass(cmyk, cmsSigOutputClass);
    cmsSetColorSpace(cmyk, cmsSigCmykData);
    cmsSetPCS(cmyk, cmsSigLabData);
    describe(cmyk, "Red inks");
    cmsWriteTag(cmyk, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // Two grid points per ink are enough: sampleInks is linear in black, so interpolating between
    // no ink and full ink gives the values in between.
    writeTable(cmyk, cmsSigAToB0Tag, 4, 3, 2, sampleInks, nullptr);
    writeTable(cmyk, cmsSigBToA0Tag, 3, 4, 2, sampleNoInk, nullptr);
    return saved(cmyk);
}

QByteArray ColourFixtures::withJpegProfile(const QByteArray& jpeg, const QByteArray& icc)
{
    if (!jpeg.startsWith("\xFF\xD8"))
        throw std::runtime_error("not a JPEG");
    // A segment's 16-bit length counts itself (2), the identifier (12), and the part number and
    // count (2): 65535 - 16 = 65519 bytes are left for data.
    constexpr qsizetype part = 65519;
    // Rounds up: 70000 bytes make 2 parts, the second of 4481 bytes. An empty profile makes none,
    // and the JPEG comes back unchanged.
    const qsizetype parts = (icc.size() + part - 1) / part;
    QByteArray segments;
    for (qsizetype i = 0; i < parts; ++i) {
        const QByteArray data = icc.mid(i * part, part);
        const qsizetype length = 2 + 12 + 2 + data.size();
        segments.append("\xFF\xE2", 2);
        segments.append(char(length >> 8)).append(char(length & 0xFF));
        // The explicit length keeps the closing zero byte, which belongs to the identifier.
        segments.append("ICC_PROFILE\0", 12);
        // Part numbers start at 1. Number and count take one byte each, so a profile may fill at
        // most 255 parts.
        segments.append(char(i + 1)).append(char(parts));
        segments.append(data);
    }
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QByteArray ColourFixtures::cmykJpeg(QSize size, const QByteArray& icc)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Derives its settings from the input colour space, so that must be set before; it also resets
    // the marker flags, so the Adobe marker must come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Adobe's files: the marker, and 255 for no ink.
    info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes the profile only between the start of compression and the first row.
    jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(icc.constData()), unsigned(icc.size()));
    std::vector<JSAMPLE> row(std::size_t(size.width()) * 4);
    for (int x = 0; x < size.width(); ++x) {
        // With a width of 60, x from 0 to 19 gives 0, 20 to 39 gives 1 and 40 to 59 gives 2.
        const int third = x * 3 / size.width();
        row[std::size_t(x) * 4 + 0] = 255;
        row[std::size_t(x) * 4 + 1] = 255;
        row[std::size_t(x) * 4 + 2] = 255;
        row[std::size_t(x) * 4 + 3] = JSAMPLE(third == 0 ? 255 : third == 1 ? 128 : 0);
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and length are final only after jpeg_finish_compress. libjpeg allocated the memory
    // with malloc, so it is copied and then released with free.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(length));
    std::free(buffer);
    return bytes;
}

QByteArray ColourFixtures::jxlWithProfile(const QImage& image, const QByteArray& icc, bool lossless)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(rgb.width());
    info.ysize = uint32_t(rgb.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // Lossless coding needs the original profile kept; otherwise libjxl converts the pixels to its
    // own XYB space. The basic info must also be set before the profile.
    info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS
        || JxlEncoderSetICCProfile(encoder.get(), reinterpret_cast<const uint8_t*>(icc.constData()), size_t(icc.size()))
            != JXL_ENC_SUCCESS)
        throw std::runtime_error("jxl header");
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (lossless)
        JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    else
        JxlEncoderSetFrameDistance(settings, 0.5f);
    std::vector<uint8_t> pixels;
    // Copies row by row because QImage pads rows to 4 bytes, while the format below declares none:
    // 5 pixels use 15 bytes of a 16-byte row.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    const JxlPixelFormat format { 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    if (JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) != JXL_ENC_SUCCESS)
        throw std::runtime_error("jxl frame");
    // Tells the encoder that no more frames follow; without it the output would not be completed.
    JxlEncoderCloseInput(encoder.get());
    std::vector<uint8_t> out(4096);
    std::size_t used = 0;
    for (;;) {
        // Worked out anew in each round, because growing the vector may move its memory; `used`
        // carries the position over.
        uint8_t* next = out.data() + used;
        std::size_t available = out.size() - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &available);
        used = std::size_t(next - out.data());
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            throw std::runtime_error("jxl output");
        out.resize(out.size() * 2);
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(used));
}

std::string ColourFixtures::text(QRgb colour)
{
    return "(" + std::to_string(qRed(colour)) + "," + std::to_string(qGreen(colour)) + ","
        + std::to_string(qBlue(colour)) + ")";
}

// Alpha is not compared, and the limit is inclusive: with a tolerance of 3, red 11 matches red 8
// and red 12 does not.
bool ColourFixtures::near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace mervane::test
