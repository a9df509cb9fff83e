/*
 * Reads encoded bytes through MagickBlobReader and checks how the content and the extension
 * together decide what is read. The extension settles it for TGA, which has no signature, but PNG
 * bytes are read as PNG even when named .jpg. Script and vector documents must be refused under
 * either name, and must leave no trace on the disk.
 */
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/ScriptDocuments.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <QFile>

#include <gtest/gtest.h>

using mervane::core::MagickBlobReader;
using mervane::core::MagickImageConversion;
using namespace mervane::test;

namespace {

QByteArray magickEncoded(const QImage& picture, const char* coder)
{
    Magick::Image image = MagickImageConversion::toMagick(picture);
    image.magick(coder);
    Magick::Blob blob;
    image.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

TEST(MagickBlobReader, AFormatWithoutASignatureIsReadWithTheCoderItsExtensionNames)
{
    const QByteArray tga = magickEncoded(gradientImage(12, 8), "TGA");
    ASSERT_FALSE(tga.isEmpty());

    Magick::Image image;
    ASSERT_TRUE(MagickBlobReader::read(image, tga, QStringLiteral(".tga")));
    EXPECT_EQ(image.columns(), 12u);
    EXPECT_EQ(image.rows(), 8u);
}

TEST(MagickBlobReader, TheLeadingBytesWinOverAWrongExtension)
{
    const QByteArray png = encoded(gradientImage(6, 5), "png");

    Magick::Image image;
    ASSERT_TRUE(MagickBlobReader::read(image, png, QStringLiteral(".jpg")));
    EXPECT_EQ(image.columns(), 6u);
    EXPECT_EQ(image.rows(), 5u);
}

TEST(MagickBlobReader, ScriptsAndVectorDocumentsAreNeverRead)
{
    TempFolder folder;
    const QString marker = folder.filePath(QStringLiteral("written-by-script.png"));
    const auto [mvg, msl, svg] = scriptDocuments(marker);
    struct Row
    {
        const char* extension;
        QByteArray content;
    };
    // Each document comes once under its own extension and once as .png, so neither an honest name
    // nor a false one may let it through.
    const Row rows[]
        = { { ".mvg", mvg }, { ".png", mvg }, { ".msl", msl }, { ".png", msl }, { ".svg", svg }, { ".png", svg } };
    for (const Row& row : rows) {
        Magick::Image image;
        EXPECT_FALSE(MagickBlobReader::read(image, row.content, QLatin1String(row.extension)))
            << row.extension << " " << row.content.left(20).constData();
    }
    // A false result alone would not show that nothing ran first, so the path handed to the
    // documents must still have no file.
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
