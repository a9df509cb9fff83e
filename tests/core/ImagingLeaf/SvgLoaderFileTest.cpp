/*
 * Follows an SVG file from disk to the text that is ready for rendering: decompressing, decoding
 * to Unicode, converting units to pixels and writing the main text colour in place of
 * currentColor. One sample document is stored in several encodings and must give the same prepared
 * text each time. The main text colour is shared by the whole process, so the fixture sets a known
 * one and puts the former one back. The remaining tests cover files that must be refused, whether
 * damaged, too long, too large once decompressed or too rich in elements.
 */
#include "core/Imaging/SvgLoader.h"

#include "tests/support/TestFolders.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

namespace mervane::core {
namespace {

// gzip-compresses bytes in memory, as an .svgz file holds them.
QByteArray gzip(const QByteArray& bytes)
{
    // Zeroed allocator fields make zlib use its own memory functions.
    z_stream stream {};
    // Adding 16 to the window bits asks for a gzip header and trailer in place of the zlib ones.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound depends on the settings made by deflateInit2, so it has to follow it. Its upper
    // bound lets the single deflate call below finish the whole stream.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    // zlib counts input in 32 bits; the largest input here, 257 MiB, still fits.
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from the upper bound to the bytes really written.
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

const QByteArray kDocument = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="10mm">)"
                             R"(<rect fill="currentColor" width="1in" height="1cm"/><text>5cm é</text></svg>)";
// At 96 pixels to the inch, 1in becomes 96.00, and both 10mm and 1cm become 37.80 (96 / 2.54 =
// 37.795). The "5cm" in the text element is content, not a length, and stays. The accented letter
// shows whether the bytes were decoded with the right encoding.
const QString kPrepared
    = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96.00" height="37.80">)"
                     R"(<rect fill="#123456" width="96.00" height="37.80"/><text>5cm é</text></svg>)");

class SvgLoaderFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The former colour must be read before the new one is set, or TearDown would restore the
        // test's own colour.
        previous = SvgLoader::mainTextColor();
        SvgLoader::setMainTextColor(QColor(0x12, 0x34, 0x56));
    }
    void TearDown() override { SvgLoader::setMainTextColor(previous); }

    test::TempFolder folder;
    QColor previous;
};

TEST_F(SvgLoaderFileTest, PreparesPlainDocument)
{
    const QString path = folder.write(QStringLiteral("a.svg"), kDocument);
    EXPECT_EQ(SvgLoader::GetContentFromSvgFile(path), kPrepared);
}

TEST_F(SvgLoaderFileTest, RecordsTheColourWrittenForCurrentColor)
{
    EXPECT_EQ(SvgLoader::LoadSvgFile(folder.write(QStringLiteral("a.svg"), kDocument)).CurrentColor,
        QColor(0x12, 0x34, 0x56));
    // A document that never uses currentColor records no colour, which later marks it as
    // independent of the theme.
    EXPECT_FALSE(SvgLoader::LoadSvgFile(folder.write(QStringLiteral("plain.svg"),
                                            R"(<svg xmlns="http://www.w3.org/2000/svg"><rect fill="red"/></svg>)"))
                     .CurrentColor);
}

// A model prepared under another theme is prepared again from its file in the colour in force; any
// other model stays the same object.
TEST_F(SvgLoaderFileTest, PreparesAModelOfAnotherThemeAgain)
{
    const QString path = folder.write(QStringLiteral("a.svg"), kDocument);
    // Builds a model the way a loaded file would fill it, with the prepared text and the colour
    // written into it.
    const auto modelOf = [&](const QString& file) {
        const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(file);
        auto model = std::make_shared<ImageModel>();
        model->Type = ImageType::Svg;
        model->FileInfo = QFileInfo(file);
        model->SvgDocument = loaded.Text;
        model->SvgTextColor = loaded.CurrentColor;
        return model;
    };
    const ImageModelPtr current = modelOf(path);
    // Compares pointers: the recorded colour is the one in force, so the very same object must
    // come back.
    EXPECT_EQ(SvgLoader::WithCurrentTextColor(current), current);

    // From here the model's #123456 is out of date. TearDown undoes this change too.
    SvgLoader::setMainTextColor(QColor(0x42, 0x42, 0x42));
    const ImageModelPtr prepared = SvgLoader::WithCurrentTextColor(current);
    ASSERT_NE(prepared, current);
    EXPECT_EQ(prepared->SvgTextColor, QColor(0x42, 0x42, 0x42));
    EXPECT_TRUE(prepared->SvgDocument.contains(QLatin1String(R"(fill="#424242")")));
    EXPECT_EQ(prepared->FileInfo, current->FileInfo);
    // The model in the cache is left as it was.
    EXPECT_TRUE(current->SvgDocument.contains(QLatin1String(R"(fill="#123456")")));

    // No currentColor, no file any more, no SVG: nothing to prepare.
    const ImageModelPtr plain = modelOf(folder.write(
        QStringLiteral("plain.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg"><rect fill="red"/></svg>)"));
    EXPECT_EQ(SvgLoader::WithCurrentTextColor(plain), plain);
    // The copy still carries the old colour and would be due for preparing, so only the missing
    // file keeps it as it is.
    auto gone = std::make_shared<ImageModel>(*current);
    gone->FileInfo = QFileInfo(folder.filePath(QStringLiteral("missing.svg")));
    EXPECT_EQ(SvgLoader::WithCurrentTextColor(gone), gone);
    auto bitmap = std::make_shared<ImageModel>();
    bitmap->Type = ImageType::Bitmap;
    EXPECT_EQ(SvgLoader::WithCurrentTextColor(bitmap), bitmap);
}

TEST_F(SvgLoaderFileTest, DecompressesSvgz)
{
    // The expected text is the same as for the plain file, so compression must leave no trace in
    // the result.
    const QString path = folder.write(QStringLiteral("a.svgz"), gzip(kDocument));
    EXPECT_EQ(SvgLoader::GetContentFromSvgFile(path), kPrepared);
}

TEST_F(SvgLoaderFileTest, ReadsUtf16WithByteOrderMark)
{
    // The document has no XML declaration, so the byte order mark is the only explicit sign of its
    // encoding.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16 = encoder.encode(QString::fromUtf8(kDocument));
    const QString path = folder.write(QStringLiteral("u16.svg"), utf16);
    EXPECT_EQ(SvgLoader::GetContentFromSvgFile(path), kPrepared);
}

TEST_F(SvgLoaderFileTest, DropsUtf8ByteOrderMark)
{
    // The expected text starts directly with "<svg", so a mark left in as a character would fail
    // the comparison.
    const QString path = folder.write(QStringLiteral("bom.svg"), QByteArray("\xEF\xBB\xBF") + kDocument);
    EXPECT_EQ(SvgLoader::GetContentFromSvgFile(path), kPrepared);
}

TEST_F(SvgLoaderFileTest, UnreadableFilesThrow)
{
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(folder.filePath(QStringLiteral("missing.svg"))), std::runtime_error);
    // A folder exists but cannot be read as a file, which must end in the same exception type as a
    // missing one.
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(folder.path()), std::runtime_error);

    QByteArray damaged = gzip(kDocument);
    // XOR with a non-zero value is certain to change the byte. Should the damaged stream still
    // inflate to its end, the checksum in the gzip trailer can expose it.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    damaged[damaged.size() / 2 + 1] = static_cast<char>(damaged[damaged.size() / 2 + 1] ^ 0x5A);
    EXPECT_THROW(
        SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("damaged.svgz"), damaged)), std::runtime_error);

    // Here every byte present is correct, but the stream stops before its end and has no trailer.
    const QByteArray complete = gzip(kDocument);
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(
                     folder.write(QStringLiteral("truncated.svgz"), complete.left(complete.size() / 2))),
        std::runtime_error);
}

TEST_F(SvgLoaderFileTest, RefusesDecompressionBomb)
{
    // 257 MiB of spaces squeeze into a few hundred kilobytes.
    const QByteArray bomb = gzip(QByteArray(qsizetype(257) * 1024 * 1024, ' '));
    // Keeps the premise true: the file itself is small, and only its decompressed size is
    // excessive.
    ASSERT_LT(bomb.size(), 2 * 1024 * 1024);
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("bomb.svgz"), bomb)), std::runtime_error);
}

TEST_F(SvgLoaderFileTest, RefusesASmallSvgzThatDecompressesBeyondTheDocumentLimit)
{
    // 65 MiB of comment in a valid document squeeze into a few hundred kilobytes.
    QByteArray document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><!--";
    document.append(QByteArray(qsizetype(65) * 1024 * 1024, ' '));
    document.append("--></svg>");
    const QByteArray bomb = gzip(document);
    // The document around the comment is well formed and the file stays below 512 KiB, so neither
    // a syntax fault nor the stored size explains the refusal.
    ASSERT_LT(bomb.size(), 512 * 1024);
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("bomb.svgz"), bomb)), std::runtime_error);
}

TEST_F(SvgLoaderFileTest, RefusesDocumentsWithMoreElementsThanCanBeRenderedInBoundedMemory)
{
    const QByteArray head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)";
    // 250,001 empty groups: a megabyte of text, hundreds of megabytes once the renderer builds it.
    const QByteArray many = head + QByteArray("<g/>").repeated(250'001) + "</svg>";
    // With the root this makes 250,002 elements. The compressed copy below has to meet the same
    // limit.
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("many.svg"), many)), std::runtime_error);
    EXPECT_THROW(
        SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("many.svgz"), gzip(many))), std::runtime_error);
    // Five kilobytes whose entity repeats a thousand groups three hundred times.
    const QByteArray entity = "<!ENTITY e \"" + QByteArray("<g/>").repeated(1000) + "\">";
    const QByteArray multiplied
        = "<?xml version=\"1.0\"?><!DOCTYPE svg [" + entity + "]>" + head + QByteArray("&e;").repeated(300) + "</svg>";
    // 1000 groups repeated 300 times are 300,000 elements, though the file stays under 6000 bytes.
    // The count therefore has to be taken after entities are expanded.
    ASSERT_LT(multiplied.size(), 6000);
    EXPECT_THROW(
        SvgLoader::GetContentFromSvgFile(folder.write(QStringLiteral("entities.svg"), multiplied)), std::runtime_error);
    // Ten thousand elements are an ordinary drawing.
    const QByteArray drawing = head + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(10'000) + "</svg>";
    const SvgLoader::LoadedSvg loaded = SvgLoader::LoadSvgFile(folder.write(QStringLiteral("drawing.svg"), drawing));
    EXPECT_EQ(loaded.Scan.outcome, SvgDocumentScan::Outcome::WellFormed);
    // The 10,000 rectangles and the root element.
    EXPECT_EQ(loaded.Scan.elements, 10'001);
}

TEST_F(SvgLoaderFileTest, RefusesOversizedDocumentWithoutReadingIt)
{
    // A sparse file: 257 MiB long, nothing stored.
    const QString path = folder.write(QStringLiteral("huge.svg"), kDocument);
    QFile file(path);
    // Growing the file leaves the valid document at its start, followed by zeros that take up no
    // storage on file systems with sparse files.
    ASSERT_TRUE(file.resize(qint64(257) * 1024 * 1024));
    EXPECT_THROW(SvgLoader::GetContentFromSvgFile(path), std::runtime_error);
}

} // namespace
} // namespace mervane::core
