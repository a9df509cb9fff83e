/*
 * Makes the pictures and the hand-built EXIF blocks that the tests feed to the program, and reads
 * the results back. Block turns a list of directory entries into little-endian TIFF bytes; the
 * functions that return a block each describe one such list, and jpegWithExifBlock splices the
 * result into a JPEG that Qt has just encoded. Named files go into the caller's temporary folder,
 * which must outlive the fixtures object because only a reference is kept. The static helpers work
 * on any path.
 */
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ExifFileReader.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/TiffErrorRouting.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

#include <Magick++.h>
#include <exiv2/exiv2.hpp>

#include <stdexcept>
#include <vector>

namespace mervane::test {

namespace {

// A little-endian TIFF block built entry by entry.
class Block
{
public:
    // One directory entry, twelve bytes once written. The value field holds the data itself when
    // it fits into four bytes, otherwise its offset from the start of the block.
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 count;
        quint32 value;
    };

    static void u16(QByteArray& out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
    static void u32(QByteArray& out, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    }

    // Header, one directory at offset 8 with the entries, the next-directory offset, then `tail`.
    static QByteArray make(const std::vector<Entry>& entries, quint32 next, const QByteArray& tail)
    {
        QByteArray out("II*\0", 4);
        u32(out, 8);
        u16(out, quint16(entries.size()));
        for (const Entry& e : entries) {
            u16(out, e.tag);
            u16(out, e.type);
            u32(out, e.count);
            u32(out, e.value);
        }
        // Zero ends the chain of directories; 8 would lead back to this one.
        u32(out, next);
        out.append(tail);
        return out;
    }

    // The offset of `tail` in a block of that many entries.
    static quint32 tailOffset(std::size_t entries) { return quint32(8 + 2 + 12 * entries + 4); }
};

// Packs a short text so that u32 writes its characters in order: "X10" becomes 0x00303158, stored
// as 58 31 30 00. The unused top byte is the terminating zero, so only texts of up to three
// characters keep one.
quint32 inlineText(const char* text)
{
    quint32 v = 0;
    for (int i = 0; i < 4 && text[i]; ++i)
        v |= quint32(quint8(text[i])) << (8 * i);
    return v;
}

} // namespace

QString ExifFixtures::picture(const QString& name, const char* format, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    // The colours depend only on the position, so each run yields the same picture, and
    // neighbouring pixels differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error(std::string("cannot encode a test picture as ") + format);
    return m_folder.write(name, bytes);
}

void ExifFixtures::addExif(const QString& path, const std::function<void(Exiv2::ExifData&)>& fill)
{
    auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    // Existing tags must be loaded first, since the whole set is written back below; fill then
    // adds to them.
    file->readMetadata();
    Exiv2::ExifData exif = file->exifData();
    fill(exif);
    file->setExifData(exif);
    file->writeMetadata();
}

void ExifFixtures::setJfifDensity(const QString& path, int unit, int x, int y)
{
    // An unreadable file gives empty bytes, which fail the JFIF check and throw as well.
    QByteArray bytes = bytesOf(path);
    // SOI, the APP0 marker and its length, "JFIF\0", the version, then the unit and the densities.
    if (bytes.mid(6, 5) != QByteArray("JFIF\0", 5))
        throw std::runtime_error("the JPEG has no JFIF header where Qt writes it");
    bytes[13] = char(unit);
    // JPEG numbers are big-endian: a density of 300 is stored as 01 2C.
    bytes[14] = char(x >> 8);
    bytes[15] = char(x & 0xFF);
    bytes[16] = char(y >> 8);
    bytes[17] = char(y & 0xFF);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the JPEG");
}

QString ExifFixtures::jpegWithExifBlock(const QString& name, const QByteArray& tiffBlock) const
{
    const QByteArray jpeg = bytesOf(picture(name, "jpeg"));
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiffBlock;
    // The segment length counts its own two bytes but not the marker, so an empty block gives 6 +
    // 2 = 8. It has only two bytes, so a block may have at most 65527.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // The first two bytes are the start-of-image marker, which must stay in front; the EXIF
    // segment comes right after it, before Qt's JFIF header.
    return m_folder.write(name, jpeg.left(2) + segment + jpeg.mid(2));
}

QString ExifFixtures::twoPageTiff(const QString& name) const
{
    core::ensureMagickInitialized();
    std::vector<Magick::Image> pages { Magick::Image(Magick::Geometry(8, 6), Magick::Color("red")),
        Magick::Image(Magick::Geometry(8, 6), Magick::Color("blue")) };
    const QString path = m_folder.filePath(name);
    // The prefix sets the format whatever the file is called, and the last argument puts both
    // pages into one file.
    Magick::writeImages(pages.begin(), pages.end(), "TIFF:" + path.toStdString(), true);
    return path;
}

QByteArray ExifFixtures::wellFormedBlock()
{
    // "Acme" with its zero takes five bytes, so its entry holds offset 50, where the tail starts;
    // "X10" and the rating fit into their entries. Tags stay in ascending order, as TIFF demands.
    const std::vector<Block::Entry> entries { { 0x010F, 2, 5, Block::tailOffset(3) },
        { 0x0110, 2, 4, inlineText("X10") }, { 0x4746, 3, 1, 3 } };
    return Block::make(entries, 0, QByteArray("Acme\0", 5));
}

QByteArray ExifFixtures::directoryLoopBlock()
{
    // The rating is 2 here and in the other damaged blocks, so a successful write of 3 shows as a
    // change.
    const std::vector<Block::Entry> entries { { 0x010F, 2, 5, Block::tailOffset(2) }, { 0x4746, 3, 1, 2 } };
    return Block::make(entries, 8, QByteArray("Acme\0", 5));
}

QByteArray ExifFixtures::exifPointerLoopBlock()
{
    const std::vector<Block::Entry> entries { { 0x010F, 2, 5, Block::tailOffset(3) }, { 0x4746, 3, 1, 2 },
        { 0x8769, 4, 1, 8 } };
    return Block::make(entries, 0, QByteArray("Acme\0", 5));
}

QByteArray ExifFixtures::countBeyondFileBlock()
{
    // The offset and the count add up to 0x8FFFFFF0, which also passes the largest signed 32-bit
    // number.
    const std::vector<Block::Entry> entries { { 0x010F, 2, 0x10000000, 0x7FFFFFF0 }, { 0x4746, 3, 1, 2 } };
    return Block::make(entries, 0, QByteArray());
}

QImage ExifFixtures::decoded(const QString& path)
{
    // Must live until QImage has finished loading, which happens inside its constructor.
    const core::TiffErrorRouting::ForeignReaderScope foreignReader;
    return QImage(path);
}

QByteArray ExifFixtures::bytesOf(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

core::ExifProfile ExifFixtures::profileOf(const QString& path)
{
    const core::ExifFileContent content = core::ExifFileReader::readFile(path);
    return content.Profile.value_or(core::ExifProfile());
}

} // namespace mervane::test
