// The optimise command keeps every byte it does not rewrite: an animated PNG keeps its frames and
// every chunk in its place, a motion photo keeps its video after the picture (where its offsets,
// counted from the end, still find it), a multi-picture JPEG keeps its further pictures with its
// index moved to match, a JFIF thumbnail stays. A file holding data that would not survive (a chunk
// tied to how the picture data is stored, a GIF comment, bytes after an icon's pictures, a JPEG the
// decoder patched up) is left exactly as it was, and the user is told.
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/LooseFiles.h"
#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

#include <zlib.h>

using namespace mervane::core;
using namespace mervane::test;

namespace keepsbytes {

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray noise(int count, quint32 seed)
{
    QByteArray bytes(count, '\0');
    QRandomGenerator random(seed);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// ---- PNG ------------------------------------------------------------------------------------

QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    const auto crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian32(quint32(data.size())) + body + bigEndian32(crc);
}

// RGBA rows, each unfiltered, deflated without compression: an optimiser must do better.
QByteArray looseRows(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    QByteArray raw;
    for (int y = 0; y < rgba.height(); ++y)
        raw += '\0' + QByteArray(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), 0);
    out.truncate(qsizetype(size));
    return out;
}

QByteArray header(int width, int height)
{
    return chunk("IHDR", bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x06\0\0\0", 5));
}

QByteArray frameControl(quint32 sequence, int width, int height, int x, int y)
{
    return chunk("fcTL",
        bigEndian32(sequence) + bigEndian32(width) + bigEndian32(height) + bigEndian32(x) + bigEndian32(y)
            + bigEndian16(1) + bigEndian16(10) + QByteArray(2, '\0'));
}

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// Three frames, the second one smaller, with text, a private chunk before and after the frames,
// and the data of two of them in two chunks.
QByteArray animatedPng()
{
    const QImage first = gradientImage(48, 32);
    const QImage second = gradientImage(24, 16).mirrored(true, false);
    const QImage third = gradientImage(48, 32).mirrored(false, true);
    const QByteArray idat = looseRows(first);
    const QByteArray secondData = looseRows(second);
    const QByteArray thirdData = looseRows(third);
    return PngSignature + header(48, 32) + chunk("acTL", bigEndian32(3) + bigEndian32(0))
        + chunk("tEXt", QByteArray("Comment\0three frames", 20)) + chunk("prVt", "private, safe to copy")
        + frameControl(0, 48, 32, 0, 0) + chunk("IDAT", idat.left(100)) + chunk("IDAT", idat.mid(100))
        + frameControl(1, 24, 16, 8, 8) + chunk("fdAT", bigEndian32(2) + secondData.left(50))
        + chunk("fdAT", bigEndian32(3) + secondData.mid(50)) + frameControl(4, 48, 32, 0, 0)
        + chunk("fdAT", bigEndian32(5) + thirdData) + chunk("prVt", "after the frames") + chunk("IEND", {});
}

QByteArray stillPng()
{
    return PngSignature + header(48, 32) + chunk("IDAT", looseRows(gradientImage(48, 32))) + chunk("IEND", {});
}

QByteArray inflated(const QByteArray& data, qsizetype size)
{
    QByteArray out(size, '\0');
    uLongf produced = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(data.constData()),
            uLong(data.size()))
            != Z_OK
        || produced != uLongf(size))
        return {};
    return out;
}

// The RGBA rows of a stream of filtered rows, unfiltered.
QByteArray unfiltered(QByteArray rows, int width)
{
    const int stride = width * 4;
    QByteArray out;
    QByteArray prior(stride, '\0');
    for (qsizetype at = 0; at + stride + 1 <= rows.size(); at += stride + 1) {
        const int type = uchar(rows[at]);
        QByteArray row = rows.mid(at + 1, stride);
        for (int i = 0; i < stride; ++i) {
            const int left = i >= 4 ? uchar(row[i - 4]) : 0;
            const int up = uchar(prior[i]);
            const int upLeft = i >= 4 ? uchar(prior[i - 4]) : 0;
            int predicted = 0;
            if (type == 1)
                predicted = left;
            else if (type == 2)
                predicted = up;
            else if (type == 3)
                predicted = (left + up) / 2;
            else if (type == 4) {
                const int p = left + up - upLeft;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            row[i] = char(uchar(row[i]) + predicted);
        }
        out += row;
        prior = row;
    }
    return out;
}

// What a PNG holds, told apart from how its picture data is compressed: every other chunk as it is,
// the sequence number of every frame chunk, and the pixels of each frame.
struct PngContent
{
    QList<QByteArray> otherChunks;
    QList<quint32> frameSequence;
    QList<QByteArray> framePixels;

    bool operator==(const PngContent&) const = default;
};

PngContent contentOf(const QByteArray& png)
{
    PngContent content;
    int width = 0;
    int height = 0;
    QByteArray run;
    const auto endRun = [&] {
        if (!run.isEmpty())
            content.framePixels.append(unfiltered(inflated(run, qsizetype(height) * (width * 4 + 1)), width));
        run.clear();
    };
    for (const PngChunk& c : pngChunks(png)) {
        const QByteArray data = png.mid(c.data(), c.length);
        if (c.type == "IDAT") {
            run += data;
            continue;
        }
        if (c.type == "fdAT") {
            content.frameSequence.append(qFromBigEndian<quint32>(data.constData()));
            run += data.mid(4);
            continue;
        }
        endRun();
        if (c.type == "IHDR" || c.type == "fcTL") {
            width = int(qFromBigEndian<quint32>(data.constData() + (c.type == "fcTL" ? 4 : 0)));
            height = int(qFromBigEndian<quint32>(data.constData() + (c.type == "fcTL" ? 8 : 4)));
        }
        content.otherChunks.append(png.mid(c.at, c.length + 12));
    }
    return content;
}

// ---- JPEG -----------------------------------------------------------------------------------

QByteArray segment(int marker, const QByteArray& payload)
{
    return QByteArray(1, '\xFF') + char(marker) + bigEndian16(quint16(payload.size() + 2)) + payload;
}

// A JPEG whose Huffman tables are not optimised, with a segment put right after its JFIF segment.
constexpr qsizetype AfterJfif = 2 + 2 + 16;

QByteArray looseJpeg(const QImage& picture, const QByteArray& addedSegment = {})
{
    const QByteArray jpeg = encoded(picture, "jpg", 90);
    return jpeg.left(AfterJfif) + addedSegment + jpeg.mid(AfterJfif);
}

QByteArray xmpSegment(const QByteArray& description)
{
    return segment(0xE1,
        QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
            + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            + description + "</rdf:RDF></x:xmpmeta>");
}

const QByteArray Video = QByteArray("\0\0\0\x18"
                                    "ftypmp42",
                             12)
    + noise(6000, 3);

// A phone's motion photo: the picture, then its video, found by offsets counted from the end.
QByteArray motionPhoto(qsizetype primaryLength = 0)
{
    const QByteArray length = QByteArray::number(Video.size());
    const QByteArray description = "<rdf:Description xmlns:GCamera=\"http://ns.google.com/photos/1.0/camera/\" "
                                   "xmlns:Container=\"http://ns.google.com/photos/1.0/container/\" "
                                   "xmlns:Item=\"http://ns.google.com/photos/1.0/container/item/\" "
                                   "GCamera:MicroVideo=\"1\" GCamera:MicroVideoOffset=\""
        + length
        + "\"><Container:Directory><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><Container:Item "
          "Item:Mime=\"image/jpeg\" Item:Semantic=\"Primary\" Item:Length=\""
        + QByteArray::number(primaryLength)
        + "\" Item:Padding=\"0\"/></rdf:li><rdf:li rdf:parseType=\"Resource\"><Container:Item "
          "Item:Mime=\"video/mp4\" Item:Semantic=\"MotionPhoto\" Item:Length=\""
        + length + "\"/></rdf:li></rdf:Seq></Container:Directory></rdf:Description>";
    return looseJpeg(gradientImage(160, 120), xmpSegment(description)) + Video;
}

constexpr qsizetype IndexHeaderAt = AfterJfif + 4 + 4; // the segment's marker and length, "MPF\0"
constexpr qsizetype IndexEntriesAt = 50; // from the index's header

// The multi-picture index of two pictures (big-endian), the second `secondAt` bytes after the
// index's header.
QByteArray pictureIndex(quint32 firstSize, quint32 secondSize, quint32 secondAt)
{
    QByteArray index = QByteArray("MPF\0MM\0*", 8) + bigEndian32(8) + bigEndian16(3);
    index += bigEndian16(0xB000) + bigEndian16(7) + bigEndian32(4) + QByteArray("0100");
    index += bigEndian16(0xB001) + bigEndian16(4) + bigEndian32(1) + bigEndian32(2);
    index += bigEndian16(0xB002) + bigEndian16(7) + bigEndian32(32) + bigEndian32(IndexEntriesAt);
    index += bigEndian32(0);
    index += bigEndian32(0x20030000) + bigEndian32(firstSize) + bigEndian32(0) + QByteArray(4, '\0');
    index += bigEndian32(0x00020002) + bigEndian32(secondSize) + bigEndian32(secondAt) + QByteArray(4, '\0');
    return index;
}

const QByteArray SecondPicture = encoded(gradientImage(64, 48).mirrored(true, true), "jpg", 80);

// A first picture with the index, then the second picture; `skew` misplaces the second's offset.
QByteArray multiPicture(qint32 skew = 0)
{
    const qsizetype firstSize = looseJpeg(gradientImage(160, 120), segment(0xE2, pictureIndex(0, 0, 0))).size();
    const QByteArray index
        = pictureIndex(quint32(firstSize), quint32(SecondPicture.size()), quint32(firstSize - IndexHeaderAt + skew));
    return looseJpeg(gradientImage(160, 120), segment(0xE2, index)) + SecondPicture;
}

// Where the index of a multi-picture file says its second picture lies, and the length it gives
// the first.
std::pair<qsizetype, qsizetype> indexedPictures(const QByteArray& jpeg)
{
    const qsizetype header = jpeg.indexOf(QByteArray("MPF\0", 4)) + 4;
    const char* entries = jpeg.constData() + header + IndexEntriesAt;
    return { header + qsizetype(qFromBigEndian<quint32>(entries + 16 + 8)), qFromBigEndian<quint32>(entries + 4) };
}

// A JFIF segment with a 2 × 1 thumbnail in place of the encoder's own.
QByteArray withJfifThumbnail(const QByteArray& jpeg)
{
    const QByteArray jfif
        = segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\x02\x01", 14) + QByteArray("\xFF\0\0\0\xFF\0", 6));
    return jpeg.left(2) + jfif + jpeg.mid(AfterJfif);
}

// ---- GIF ----------------------------------------------------------------------------------

// The GIF with an extension block put before its trailer.
QByteArray gifWith(const QByteArray& extension)
{
    const QByteArray gif = looseGif();
    return gif.left(gif.size() - 1) + extension + gif.right(1);
}

// ---- The checks -----------------------------------------------------------------------------

using Check = std::function<void(const QByteArray& before, const QByteArray& after)>;

void keepsThePicture(const QByteArray& before, const QByteArray& after)
{
    EXPECT_TRUE(samePixels(QImage::fromData(after), QImage::fromData(before)));
}

void keepsTheVideo(const QByteArray& before, const QByteArray& after)
{
    keepsThePicture(before, after);
    EXPECT_TRUE(after.endsWith(Video));
    // The offset in the XMP counts from the end: the video starts there.
    EXPECT_EQ(after.mid(after.size() - Video.size() + 4, 4), QByteArray("ftyp"));
    EXPECT_TRUE(after.contains("GCamera:MicroVideoOffset"));
}

struct Kept
{
    const char* name;
    QByteArray bytes;
    Check check;
};

TEST(OptimizerKeepsBytes, WhatIsNotRewrittenStaysByteForByte)
{
    const Kept cases[] = {
        { "animated.png", animatedPng(),
            [](const QByteArray& before, const QByteArray& after) {
                const PngContent was = contentOf(before);
                ASSERT_EQ(was.framePixels.size(), 3);
                ASSERT_FALSE(was.framePixels.contains(QByteArray()));
                EXPECT_EQ(contentOf(after), was);
            } },
        { "trailing.png", stillPng() + "bytes after the end",
            [](const QByteArray& before, const QByteArray& after) {
                EXPECT_TRUE(after.endsWith("IEND\xAE\x42\x60\x82"
                                           "bytes after the end"));
                EXPECT_EQ(contentOf(after), contentOf(before));
            } },
        { "motion.jpg", motionPhoto(), keepsTheVideo },
        { "pictures.jpg", multiPicture(),
            [](const QByteArray& before, const QByteArray& after) {
                keepsThePicture(before, after);
                ASSERT_TRUE(after.endsWith(SecondPicture));
                const qsizetype second = after.size() - SecondPicture.size();
                EXPECT_EQ(indexedPictures(after), std::pair(second, second));
                EXPECT_EQ(indexedPictures(before),
                    std::pair(before.size() - SecondPicture.size(), before.size() - SecondPicture.size()));
            } },
        { "thumbnail.jpg", withJfifThumbnail(looseJpeg(gradientImage(160, 120))),
            [](const QByteArray& before, const QByteArray& after) {
                keepsThePicture(before, after);
                EXPECT_EQ(after.left(26), before.left(26)); // SOI and the JFIF segment with its thumbnail
            } },
    };
    for (const Kept& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Optimised);
        const QByteArray after = fileBytes(path);
        EXPECT_LT(after.size(), c.bytes.size());
        EXPECT_EQ(result.SizeAfter, after.size());
        c.check(c.bytes, after);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

// Saved onto itself with the optimiser (the resize window's route) the video stays too.
TEST(OptimizerKeepsBytes, AnInPlaceSaveWithTheOptimiserKeepsTheVideo)
{
    TempFolder folder;
    const QByteArray before = motionPhoto();
    const QString path = folder.write(QStringLiteral("motion.jpg"), before);
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.Optimize = true;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    const QByteArray after = fileBytes(path);
    EXPECT_LT(after.size(), before.size());
    keepsTheVideo(before, after);
}

TEST(OptimizerKeepsBytes, AFileWithDataThatWouldNotSurviveIsLeftAloneAndTheUserIsTold)
{
    // An unknown chunk that says it must not be copied once the picture data changes (as an index
    // into the data does).
    const QByteArray still = stillPng();
    const QByteArray unsafeChunk = still.left(33) + chunk("abCD", bigEndian32(99)) + still.mid(33);
    const QByteArray gif = looseGif();
    const QByteArray cases[] = {
        unsafeChunk,
        motionPhoto(4321), // a directory that gives the first picture's length
        multiPicture(-40), // an index that does not point at the second picture
        // Bytes the decoder skips before the end marker.
        [] {
            const QByteArray jpeg = looseJpeg(gradientImage(160, 120));
            return jpeg.left(jpeg.size() - 2) + QByteArray(64, '\x12') + jpeg.right(2);
        }(),
        gifWith(QByteArray("\x21\xFE\x05"
                           "hello\0",
            9)), // a comment
        gifWith(QByteArray("\x21\xFF\x0B"
                           "XMP DataXMP",
                    14)
            + subBlocks("<x:xmpmeta/>")),
        gif + "after the end",
        looseIcon(gradientImage(48, 48)) + "after the pictures",
    };
    const char* names[] = { "chunk.png", "primary.jpg", "index.jpg", "junk.jpg", "comment.gif", "xmp.gif",
        "trailing.gif", "trailing.ico" };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(names[i]);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(names[i]), cases[i]);
        const QDateTime modified = QFileInfo(path).lastModified();
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        EXPECT_NE(result.Outcome, FileOptimizeOutcome::Optimised);
        EXPECT_FALSE(result.message().isEmpty());
        EXPECT_EQ(fileBytes(path), cases[i]);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
    // The same files without what is in the way are optimised.
    for (const auto& [name, plain] : { std::pair("plain.png", still), std::pair("plain.gif", gif),
             std::pair("plain.ico", looseIcon(gradientImage(48, 48))) }) {
        TempFolder folder;
        EXPECT_EQ(FileOptimizer::optimize(folder.write(QString::fromLatin1(name), plain)).Outcome,
            FileOptimizeOutcome::Optimised)
            << name;
    }
}

} // namespace keepsbytes
