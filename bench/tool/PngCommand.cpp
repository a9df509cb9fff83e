// mervane-bench png FILE [OUT] [--runs N] [--threads N] [--optimise]: FILE read by the imaging
// library, as a save or the batch reads it, and written as PNG by the program's own encoder with the
// metadata a save keeps (ImageFileEncoder), best of RUNS (default 3), on THREADS threads (default:
// all). A picture the imaging library refuses (a side beyond its limits) is read by Qt and written
// as a picture in memory is. Beside it, the yardstick: libpng's file of the same pixels at zlib's
// level 6 with its adaptive filters (Qt's PNG writer at its default), with a palette when the
// picture has at most 256 colours and grey when it is grey, as the encoder would write it; its size
// and its time, best of as many runs. OUT gets the encoder's file. bench/scripts/compare-png.sh
// runs it over a corpus.
#include "BenchCommand.h"

#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/ImageFileEncoder.h"

#include <Magick++.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

using namespace mervane;

// The picture as libpng is given it: grey, palette entries or RGB(A), as the encoder chooses.
QImage libpngFormOf(const QImage& decoded)
{
    const QImage picture
        = decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bool grey = true;
    bool opaque = true;
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.format() == QImage::Format_RGB32 ? line[x] | 0xFF000000u : line[x];
            grey = grey && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
            opaque = opaque && qAlpha(pixel) == 255;
            if (colours.size() <= 256)
                colours.insert(pixel);
        }
    }
    if (grey && opaque)
        return picture.convertToFormat(QImage::Format_Grayscale8);
    if (colours.size() <= 256) {
        const QList<QRgb> table(colours.begin(), colours.end());
        return picture.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
    }
    return opaque ? picture.convertToFormat(QImage::Format_RGB32) : picture;
}

QByteArray libpngFile(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(picture);
    return bytes;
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

    const QImage reference = libpngFormOf(decoded);
    QByteArray libpng;
    const double libpngMs = bench::bestOfMilliseconds(runs, [&] { libpng = libpngFile(reference); });
    bench::printJsonLine(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
            { QStringLiteral("width"), decoded.width() }, { QStringLiteral("height"), decoded.height() },
            { QStringLiteral("colourType"), int(ours->at(25)) }, { QStringLiteral("threads"), settings.threads },
            { QStringLiteral("optimise"), settings.optimise }, { QStringLiteral("bytes"), double(ours->size()) },
            { QStringLiteral("encodeMs"), oursMs }, { QStringLiteral("zlib6Bytes"), double(libpng.size()) },
            { QStringLiteral("zlib6ColourType"), int(libpng.at(25)) }, { QStringLiteral("zlib6Ms"), libpngMs },
            { QStringLiteral("ratio"), libpng.isEmpty() ? 0.0 : double(ours->size()) / double(libpng.size()) } });
    return 0;
}

const bench::BenchCommandRegistrar pngCommandRegistrar { QStringLiteral("png"),
    QStringLiteral("FILE [OUT] [--runs N] [--threads N] [--optimise]"),
    QStringLiteral("writes FILE as PNG with the program's encoder, beside libpng at zlib's level 6 on the same pixels"),
    &runPng };

} // namespace
