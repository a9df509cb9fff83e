// mervane-bench png FILE [OUT] [--runs N] [--threads N] [--optimise]: FILE read by the imaging
// library, as a save or the batch reads it, and written as PNG by the program's own encoder with the
// metadata a save keeps (ImageFileEncoder), best of RUNS (default 3), on THREADS threads (default:
// all). A picture the imaging library refuses (a side beyond its limits) is read by Qt and written
// as a picture in memory is. Beside it, the yardstick: libpng's file of the same pixels at zlib's
// level 6 with its usual filters, in the smallest colour type and depth the pixels allow
// (tests/support/ReferencePngWriter.h), given the samples the encoder is given and the metadata
// chunks it wrote; its size, type, depth and time (choosing the type included), best of as many
// runs. OUT gets the encoder's file.
// bench/scripts/compare-png.sh runs it over a corpus.
#include "BenchCommand.h"

#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickImageConversion.h"
#include "tests/support/ReferencePngWriter.h"

#include <Magick++.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QtEndian>

#include <algorithm>

namespace {

using namespace mervane;

// The chunks of a PNG file between its header and its palette or image data (the metadata the
// encoder put there), whole.
QByteArray pngMetadataChunks(const QByteArray& png)
{
    qsizetype at = 33;
    while (at + 12 <= png.size()) {
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "PLTE" || type == "IDAT")
            break;
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            break;
        at += 12 + qsizetype(length);
    }
    return png.mid(33, at - 33);
}

int runPng(const QStringList& args)
{
    const QString command = QStringLiteral("png");
    QStringList paths;
    int runs = 3;
    core::ImageEncodeSettings settings;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args.at(++i).toInt());
        } else if (arg == QLatin1String("--threads") && i + 1 < args.size()) {
            settings.threads = std::max(0, args.at(++i).toInt());
        } else if (arg == QLatin1String("--optimise")) {
            settings.optimise = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return bench::failWith(command, QStringLiteral("unknown option ") + arg);
        } else {
            paths.append(arg);
        }
    }
    if (paths.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: png FILE [OUT] [--runs N] [--threads N] [--optimise]"));
    const QFileInfo file(paths.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    core::configureImageMagickLimits();
    core::ensureMagickInitialized();

    // What the imaging library refuses (a side longer than its limits) is read as the viewer reads
    // it and written as a picture in memory is.
    Magick::Image image;
    QImage decoded;
    try {
        image.read(file.absoluteFilePath().toStdString());
        Magick::Image copy(image);
        decoded = core::MagickImageConverter::toQImage(copy);
    } catch (const std::exception&) {
        QImageReader reader(file.absoluteFilePath());
        reader.setAllocationLimit(0);
        decoded = reader.read();
        if (decoded.isNull())
            return bench::failWith(command, QStringLiteral("unreadable: ") + reader.errorString());
    }
    const bool magick = image.isValid();
    std::optional<QByteArray> ours;
    const double oursMs = bench::bestOfMilliseconds(runs, [&] {
        ours = magick ? core::ImageFileEncoder::encode(image, ".png", settings)
                      : core::ImageFileEncoder::encode(decoded, ".png", settings);
    });
    if (!ours)
        return bench::failWith(command, QStringLiteral("the encoder wrote nothing"));
    if (paths.size() > 1) {
        QFile out(paths.at(1));
        if (!out.open(QIODevice::WriteOnly) || out.write(*ours) != ours->size())
            return bench::failWith(command, QStringLiteral("cannot write ") + paths.at(1));
    }

    // The samples the encoder takes: those of the imaging library's picture at the depth they need.
    const QImage samples = magick ? core::MagickImageConversion::samplesOf(image) : decoded;
    // With the same metadata, so that both files hold the same.
    const QByteArray metadata = pngMetadataChunks(*ours);
    test::ReferencePngWriter::Output reference;
    const double libpngMs
        = bench::bestOfMilliseconds(runs, [&] { reference = test::ReferencePngWriter::write(samples, 6, metadata); });
    const QByteArray& libpng = reference.bytes;
    if (libpng.isEmpty())
        return bench::failWith(command, QStringLiteral("libpng wrote nothing"));
    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command },
        { QStringLiteral("file"), file.absoluteFilePath() }, { QStringLiteral("width"), decoded.width() },
        { QStringLiteral("height"), decoded.height() }, { QStringLiteral("colourType"), int(ours->at(25)) },
        { QStringLiteral("bitDepth"), int(ours->at(24)) }, { QStringLiteral("threads"), settings.threads },
        { QStringLiteral("optimise"), settings.optimise }, { QStringLiteral("bytes"), double(ours->size()) },
        { QStringLiteral("encodeMs"), oursMs }, { QStringLiteral("zlib6Bytes"), double(libpng.size()) },
        { QStringLiteral("zlib6ColourType"), reference.colourType },
        { QStringLiteral("zlib6BitDepth"), reference.bitDepth }, { QStringLiteral("zlib6Ms"), libpngMs },
        { QStringLiteral("ratio"), double(ours->size()) / double(libpng.size()) } });
    return 0;
}

const bench::BenchCommandRegistrar pngCommandRegistrar { QStringLiteral("png"),
    QStringLiteral("FILE [OUT] [--runs N] [--threads N] [--optimise]"),
    QStringLiteral("writes FILE as PNG with the program's encoder, beside libpng at zlib's level 6 on the same pixels"),
    &runPng };

} // namespace
