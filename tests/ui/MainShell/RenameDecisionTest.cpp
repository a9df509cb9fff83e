/*
 * Tests how a name typed over "/pics/photo.jpg" is classified, without touching a disk. The
 * decision asks its questions through two callbacks, one for existing paths and one for writable
 * extensions, and the helper answers them from fixed sets. The table checks the kind and the
 * target path for each typed name; a separate test covers how much of a name comes before its
 * extension.
 */
#include "ui/Views/Main/RenameDecision.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace mervane::ui;
using Kind = RenameDecision::Kind;

namespace {

RenameDecision decide(const QString& typed, const QSet<QString>& existing = {})
{
    RenameDecision::Probe probe;
    probe.exists = [existing](const QString& path) { return existing.contains(path); };
    // The extension is lowered before the lookup because the decision passes on what was typed, so
    // ".WEBP" counts as writable too.
    probe.canWrite = [](const QString& ext) {
        static const QSet<QString> writable { ".png", ".jpg", ".webp", ".jxl" };
        return writable.contains(ext.toLower());
    };
    return RenameDecision::decide(QStringLiteral("/pics/photo.jpg"), typed, probe);
}

} // namespace

TEST(RenameDecision, Table)
{
    struct Row
    {
        const char* typed;
        QSet<QString> existing;
        Kind kind;
        const char* target;
    };
    // Order matters where several answers fit. A trailing space wins over a trailing dot ("photo.
    // ") and over an existing target ("photo2.jpg  "). A name made of spaces alone counts as
    // empty, so it is unchanged. Blank names and names with folder parts leave the target path
    // empty; the other refusals still report it.
    const Row rows[] = {
        { "photo.jpg", {}, Kind::Unchanged, "/pics/photo.jpg" },
        { "", {}, Kind::Unchanged, "" },
        { "   ", {}, Kind::Unchanged, "" },
        { "photo2.jpg", {}, Kind::Move, "/pics/photo2.jpg" },
        { "photo2.JPG", {}, Kind::Move, "/pics/photo2.JPG" }, // extensions compared without case
        { "other.jpg", { "/pics/other.jpg" }, Kind::TargetExists, "/pics/other.jpg" },
        // A change of letter case only is a rename; the non-replacing move guards another file.
        { "Photo.jpg", {}, Kind::Move, "/pics/Photo.jpg" },
        { "Photo.jpg", { "/pics/Photo.jpg" }, Kind::Move, "/pics/Photo.jpg" },
        { "photo.png", {}, Kind::Convert, "/pics/photo.png" },
        { "photo.png", { "/pics/photo.png" }, Kind::TargetExists, "/pics/photo.png" },
        { "photo.doc", {}, Kind::UnsupportedFormat, "/pics/photo.doc" },
        { "photo", {}, Kind::UnsupportedFormat, "/pics/photo" }, // no extension: nothing to convert to
        // What is wrong is the name itself: a space or a dot at its end.
        { "photo.", {}, Kind::EndsWithDot, "/pics/photo." },
        { "photo.jpg.", {}, Kind::EndsWithDot, "/pics/photo.jpg." },
        { "photo.jpg ", {}, Kind::EndsWithSpace, "/pics/photo.jpg " },
        { "photo2.jpg  ", { "/pics/photo2.jpg  " }, Kind::EndsWithSpace, "/pics/photo2.jpg  " },
        { "photo.png\t", {}, Kind::EndsWithSpace, "/pics/photo.png\t" },
        { "photo. ", {}, Kind::EndsWithSpace, "/pics/photo. " },
        { " photo2.jpg", {}, Kind::Move, "/pics/ photo2.jpg" },
        { "photo 2.jpg", {}, Kind::Move, "/pics/photo 2.jpg" },
        // A rename stays in the file's folder: folder parts, full paths and "." or ".." are refused.
        { "sub/x.jpg", {}, Kind::NotAName, "" },
        { "sub/new/deeper.jpg", {}, Kind::NotAName, "" },
        { "/elsewhere/x.jpg", {}, Kind::NotAName, "" },
        { "../escaped.jpg", {}, Kind::NotAName, "" },
        { "./photo2.jpg", {}, Kind::NotAName, "" },
        { "..", {}, Kind::NotAName, "" },
        { ".", {}, Kind::NotAName, "" },
        { "sub/", {}, Kind::NotAName, "" },
        // A backslash is an ordinary character of a name here.
        { "a\\b.jpg", {}, Kind::Move, "/pics/a\\b.jpg" },
        { "..jpg", {}, Kind::Move, "/pics/..jpg" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const RenameDecision d = decide(QString::fromUtf8(row.typed), row.existing);
        EXPECT_EQ(d.kind, row.kind);
        EXPECT_EQ(d.targetPath, QString::fromUtf8(row.target));
    }
    // The extension keeps the letter case that was typed; it is not normalised to ".webp".
    EXPECT_EQ(decide(QStringLiteral("photo.WEBP")).targetExtension, QStringLiteral(".WEBP"));
}

TEST(RenameDecision, StemSelection)
{
    // The stem ends at the last dot: "holiday" (7), the dot (1) and "2024" (4) make 12. With no
    // dot the whole name is the stem, and with a leading dot only, it is empty.
    EXPECT_EQ(RenameDecision::stemLength(QStringLiteral("holiday.2024.jpg")), 12);
    EXPECT_EQ(RenameDecision::stemLength(QStringLiteral("noext")), 5);
    EXPECT_EQ(RenameDecision::stemLength(QStringLiteral(".png")), 0);
    EXPECT_EQ(RenameDecision::stemLength(QStringLiteral("a.b.")), 3);
    EXPECT_EQ(RenameDecision::stemLength(QString()), 0);
}
