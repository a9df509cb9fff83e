/*
 * Checks how a piece of text, such as a pasted one, is sorted into file, folder, archive, web
 * link, base64 data or nothing. The tests write real files where a path has to exist, pass texts
 * to the resolver and compare the whole result: whether it loads, the cleaned value and the kind.
 * A text that loads nothing must equal a default-built result. File links and local paths get
 * stricter treatment than plain text, which may also be searched for a link inside it.
 */
#include "core/FileHandling/FileTypeResolver.h"

#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// Encodes a tiny picture in memory, so the base64 test has a real PNG payload without a file on
// disk.
QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before it is saved.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save; what is written lands in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class FileTypeResolverTest : public testing::Test
{
protected:
    mervane::test::TempFolder folder;
};

TEST_F(FileTypeResolverTest, QuotedPathsToFilesAndArchives)
{
    // The content is a single "x", not image data: the kind must come from the path alone. The
    // spaces show that a path is not split into words.
    const QString image = folder.write(QStringLiteral("my pictures/a b.jpg"), "x");
    const QString archive = folder.write(QStringLiteral("my pictures/c d.rar"), "x");
    const QString text = folder.write(QStringLiteral("notes.txt"), "x");
    // The quotes are dropped from the value that comes back, so a caller can use it as a path
    // directly.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString('"' + image + '"'),
        (LoadableTextResult { true, image, LoadableTextKind::File }));
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString('"' + archive + '"'),
        (LoadableTextResult { true, archive, LoadableTextKind::Archive }));
    // The image extension is not tested here: the loader of the file decides.
    EXPECT_EQ(
        FileTypeResolver::CheckIfLoadableString(text), (LoadableTextResult { true, text, LoadableTextKind::File }));
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(folder.path()),
        (LoadableTextResult { true, folder.path(), LoadableTextKind::Directory }));
}

TEST_F(FileTypeResolverTest, FileUrisBecomeLocalPaths)
{
    const QString image = folder.write(QStringLiteral("a b.png"), "x");
    const QString uri = QUrl::fromLocalFile(image).toString(QUrl::FullyEncoded);
    // Makes sure the link really holds an encoded space; otherwise the test would pass without any
    // decoding.
    ASSERT_TRUE(uri.contains(QLatin1String("%20")));
    EXPECT_EQ(
        FileTypeResolver::CheckIfLoadableString(uri), (LoadableTextResult { true, image, LoadableTextKind::File }));
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString('"' + uri + '"'),
        (LoadableTextResult { true, image, LoadableTextKind::File }));
    // "localhost" names this machine.
    for (const char* host : { "localhost", "LocalHost" }) {
        QString local = uri;
        local.replace(QLatin1String("file://"), QLatin1String("file://") + QLatin1String(host));
        EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(local),
            (LoadableTextResult { true, image, LoadableTextKind::File }))
            << qPrintable(local);
    }
}

TEST_F(FileTypeResolverTest, TextsThatLoadNothing)
{
    // Covers text that is empty once quotes and white space are gone, a lone quote, paths to
    // missing files, and words with no link in them.
    const QString texts[] = { QStringLiteral("\"\""), QStringLiteral("\""), QString(), QStringLiteral("   "),
        QStringLiteral("\t\n"), QStringLiteral("\"  \""), folder.filePath(QStringLiteral("missing.jpg")),
        QStringLiteral("file:///nowhere/missing.jpg"), QStringLiteral("just some words") };
    for (const QString& text : texts)
        EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(text), LoadableTextResult {}) << qPrintable(text);
}

// A file link names a file or nothing: the path of a missing one is never searched for a link, nor
// read as base64.
TEST_F(FileTypeResolverTest, AFileLinkNamesAFileOrNothing)
{
    // This file exists inside a folder named like a web host, so the check further down shows that
    // an existing path wins over the link-like part of it.
    const QString image = folder.write(QStringLiteral("www.example.com/pic.jpg"), "x");
    // Never created, so paths built on it lead nowhere.
    const QString gone = folder.filePath(QStringLiteral("gone"));
    // Each text ends in something that might load by itself, a web link or base64 text. Around it
    // vary the letter case of the scheme, the quotes, the host and a relative path, and none of
    // these may let the ending through.
    const QString texts[] = {
        QStringLiteral("file://") + gone + QStringLiteral("/http://127.0.0.1:8080/evil.png"),
        QStringLiteral("FILE://") + gone + QStringLiteral("/https://example.com/evil.png"),
        QStringLiteral("\"file://localhost") + gone + QStringLiteral("/www.example.com/pic.jpg\""),
        QStringLiteral("file://otherhost/share/http://example.com/a.png"),
        QStringLiteral("file:relative/http://example.com/a.png"),
        QStringLiteral("file:///") + gone
            + QStringLiteral(
                "/iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="),
    };
    for (const QString& text : texts)
        EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(text), LoadableTextResult {}) << qPrintable(text);
    // The same file, there: it opens.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(QUrl::fromLocalFile(image).toString()),
        (LoadableTextResult { true, image, LoadableTextKind::File }));
    // The result has three forms: a decoded path for a link to this machine, an empty string for a
    // file link to another host, and nullopt for text that is no file link at all.
    EXPECT_EQ(FileTypeResolver::fileUriPath(QStringLiteral("file://localhost/tmp/a%20b.png")),
        QStringLiteral("/tmp/a b.png"));
    EXPECT_EQ(FileTypeResolver::fileUriPath(QStringLiteral("file://otherhost/a.png")), QString());
    EXPECT_EQ(FileTypeResolver::fileUriPath(QStringLiteral("/tmp/a.png")), std::nullopt);
    EXPECT_EQ(FileTypeResolver::fileUriPath(QStringLiteral("https://example.com/a.png")), std::nullopt);

    // A local path of a copied file: the file or folder, or nothing.
    EXPECT_EQ(
        FileTypeResolver::CheckIfLoadablePath(image), (LoadableTextResult { true, image, LoadableTextKind::File }));
    EXPECT_EQ(FileTypeResolver::CheckIfLoadablePath(folder.path()),
        (LoadableTextResult { true, folder.path(), LoadableTextKind::Directory }));
    // The same text gives two results: nothing when handed over as a path, and a Url when handed
    // over as free text below. Callers that know they hold a path need the first function.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadablePath(gone + QStringLiteral("/http://127.0.0.1:8080/evil.png")),
        LoadableTextResult {});
    // A plain text is still searched for a link.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(gone + QStringLiteral("/http://127.0.0.1:8080/evil.png")).Kind,
        LoadableTextKind::Url);
}

TEST_F(FileTypeResolverTest, ALinkInsideASentenceLoadsTheLinkAlone)
{
    // The closing parenthesis and the comma belong to the sentence, so they must not end up in the
    // link.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(
                  QStringLiteral("Look at this (https://example.com/cat.png), it is great")),
        (LoadableTextResult { true, QStringLiteral("https://example.com/cat.png"), LoadableTextKind::Url }));
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(QStringLiteral("\"www.example.com/a.jpg\"")),
        (LoadableTextResult { true, QStringLiteral("www.example.com/a.jpg"), LoadableTextKind::Url }));
}

TEST_F(FileTypeResolverTest, Base64DataUriGivesThePayload)
{
    const QString payload = QString::fromLatin1(pngBytes().toBase64());
    // Everything up to the comma is dropped, and the payload stays base64 text; decoding is left
    // to the caller.
    EXPECT_EQ(FileTypeResolver::CheckIfLoadableString(QStringLiteral("data:image/png;base64,") + payload),
        (LoadableTextResult { true, payload, LoadableTextKind::Base64 }));
}

} // namespace
