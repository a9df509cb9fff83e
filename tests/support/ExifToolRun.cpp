/*
 * Runs the external exiftool program through one helper, which waits for it and turns a failure
 * into readable text. Reading parses its JSON output, and writing adds fixed options to the
 * caller's. The photo maker saves a plain JPEG, then tags it through the same writing route.
 */
#include "tests/support/ExifToolRun.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace mervane::test {
namespace {

bool runExifTool(const QStringList& arguments, QByteArray* output, QString* error)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), arguments);
    // A program that cannot be started, runs past 60 seconds, crashes or returns a non-zero code
    // ends here; on success `error` stays untouched.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("exiftool %1 failed: %2 %3")
                         .arg(arguments.join(u' '), process.errorString(),
                             QString::fromUtf8(process.readAllStandardError()));
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace

QJsonObject ExifToolRun::read(const QString& path, QString* error)
{
    QByteArray output;
    if (!runExifTool({ QStringLiteral("-j"), QStringLiteral("-n"), path }, &output, error))
        return {};
    const QJsonArray files = QJsonDocument::fromJson(output).array();
    return files.isEmpty() ? QJsonObject() : files.first().toObject();
}

bool ExifToolRun::write(const QString& path, const QStringList& arguments, QString* error)
{
    QStringList all = arguments;
    all << QStringLiteral("-q") << QStringLiteral("-overwrite_original") << path;
    return runExifTool(all, nullptr, error);
}

QString ExifToolRun::writeTurnedPhoto(const QString& path, QSize stored, int orientation, QString* error)
{
    QImage image(stored, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(20 + x * 60 / image.width(), 20, 20 + y * 60 / image.height()));
    }
    // The block takes an eighth of each side: 80 by 40 pixels give 10 by 5 white ones, and a side
    // below 8 gives none.
    for (int y = 0; y < image.height() / 8; ++y) {
        for (int x = 0; x < image.width() / 8; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    }
    if (!image.save(path, "JPEG", 95))
        return {};
    // A profile of its own (not sRGB), named so that a reader can tell it was kept.
    QColorSpace space(QColorSpace::AdobeRgb);
    space.setDescription(profileDescription());
    const QString iccPath = path + QStringLiteral(".icc");
    QFile icc(iccPath);
    if (!icc.open(QIODevice::WriteOnly) || icc.write(space.iccProfile()) <= 0)
        return {};
    // exiftool opens the profile by name, so the buffered bytes must be in the file before it
    // runs.
    icc.close();
    // The # makes exiftool take the orientation as a raw number, and <= reads the profile's value
    // from the named file.
    const bool written = write(path,
        { QStringLiteral("-Orientation#=%1").arg(orientation), QStringLiteral("-Make=") + cameraName(),
            QStringLiteral("-XMP-dc:Title=") + xmpTitle(), QStringLiteral("-ICC_Profile<=") + iccPath },
        error);
    QFile::remove(iccPath);
    return written ? path : QString();
}

} // namespace mervane::test
