// mervane-bench annotate FILE OUT [RUNS]: the annotation editor's save on a 6000 × 4000 photo: 20
// annotations (four rectangles, four ellipses, three lines, three arrows, two texts, three mosaic
// regions and one mosaic brush stroke) burnt into a fresh read of FILE, then written to OUT (PNG)
// through the safe writer with its read-back, as the editor saves, best of RUNS (default 1).
// bench/scripts/annotate-convert.sh draws the same with ImageMagick's convert.
#include "BenchCommand.h"

#include "core/Annotation/AnnotatedImageWriter.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Imaging/MagickSafety.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace mervane;
using core::AnnotationTool;
using core::ImageAnnotation;
using core::MosaicStyle;

// Fills an annotation from one set of defaults, so an entry of the list spells out only its tool,
// geometry, colour and stroke width. The text and mosaic values set here are overwritten by text()
// and region() where an entry needs others; MosaicColor stays as set here for the three regions.
ImageAnnotation mark(AnnotationTool tool, double x1, double y1, double x2, double y2, const char* colour, double width)
{
    ImageAnnotation a;
    // A fresh id each time, so that no two marks of the list share one.
    a.Id = QUuid::createUuid();
    a.Tool = tool;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = x2;
    a.Y2 = y2;
    // The colours are eight hex digits with the alpha first, as Qt writes them: "#8034C759" has
    // alpha 0x80 of 0xFF and is about half opaque.
    a.StrokeColor = QString::fromLatin1(colour);
    a.StrokeWidth = width;
    a.Text = QStringLiteral("Text");
    a.FontSize = 32;
    a.TextBackgroundColor = QStringLiteral("#99000000");
    a.MosaicBlockSize = 16;
    a.MosaicColor = QStringLiteral("#FF000000");
    return a;
}

// The box is 1200 x 200 whatever the length of the words: a text at 400, 1100 spans x 400 to 1600
// and y 1100 to 1300.
ImageAnnotation text(double x, double y, const QString& words, double size, const char* colour, const char* background)
{
    ImageAnnotation a = mark(AnnotationTool::Text, x, y, x + 1200, y + 200, colour, 4);
    a.Text = words;
    a.FontSize = size;
    a.TextBackgroundColor = QString::fromLatin1(background);
    return a;
}

// Goes through mark() for the shared fields, then replaces the style, block size and strength.
ImageAnnotation region(double x1, double y1, double x2, double y2, MosaicStyle style, int block, int strength)
{
    ImageAnnotation a = mark(AnnotationTool::Mosaic, x1, y1, x2, y2, "#FFFF3B30", 28);
    a.MosaicStyle = style;
    a.MosaicBlockSize = block;
    a.MosaicColorStrength = strength;
    return a;
}

// Each call gives the same marks apart from their ids, so timings of different runs compare. The
// coordinates are absolute pixels made for 6000 x 4000: they reach 5900 and 3900 and are not
// scaled here to a picture of another size.
std::vector<ImageAnnotation> twentyAnnotations()
{
    // Nineteen marks; the brush stroke appended below makes the twentieth.
    std::vector<ImageAnnotation> list {
        mark(AnnotationTool::Rectangle, 200, 200, 1400, 1000, "#FFFF3B30", 8),
        mark(AnnotationTool::Rectangle, 4500, 300, 5800, 1200, "#FF007AFF", 12),
        mark(AnnotationTool::Rectangle, 2500, 2800, 3500, 3800, "#FFFFCC00", 4),
        mark(AnnotationTool::Rectangle, 300, 3000, 1200, 3800, "#8034C759", 20),
        mark(AnnotationTool::Ellipse, 1600, 200, 2600, 900, "#FFFF3B30", 8),
        mark(AnnotationTool::Ellipse, 3800, 1500, 4600, 2400, "#FF5856D6", 16),
        mark(AnnotationTool::Ellipse, 200, 1500, 900, 2600, "#FF00C7BE", 6),
        mark(AnnotationTool::Ellipse, 5000, 2800, 5900, 3900, "#FFFFFFFF", 10),
        mark(AnnotationTool::Line, 100, 100, 5900, 3900, "#FFFF3B30", 6),
        mark(AnnotationTool::Line, 5900, 100, 100, 3900, "#FFFF9500", 3),
        mark(AnnotationTool::Line, 3000, 100, 3000, 3900, "#FFAF52DE", 10),
        mark(AnnotationTool::Arrow, 1000, 1200, 2000, 1800, "#FFFF3B30", 8),
        mark(AnnotationTool::Arrow, 5000, 2000, 4200, 1300, "#FF007AFF", 12),
        mark(AnnotationTool::Arrow, 2000, 3500, 2600, 3000, "#FF34C759", 4),
        text(400, 1100, QStringLiteral("文字 Annotation"), 96, "#FFFF3B30", "#99000000"),
        text(3300, 2500, QStringLiteral("Mervane 标注"), 64, "#FFFFFFFF", "#00000000"),
        region(1500, 1200, 2700, 2000, MosaicStyle::Pixelate, 32, 0),
        region(3600, 200, 4400, 1000, MosaicStyle::Blur, 24, 0),
        region(600, 2700, 1400, 2950, MosaicStyle::SolidColor, 16, 100),
    };
    // The corner coordinates are zero because the stroke's shape is in Points.
    ImageAnnotation stroke = mark(AnnotationTool::Mosaic, 0, 0, 0, 0, "#FFFF3B30", 64);
    stroke.MosaicStyle = MosaicStyle::Pixelate;
    stroke.MosaicBlockSize = 16;
    stroke.MosaicColor = QStringLiteral("#FFFF0000");
    stroke.MosaicColorStrength = 30;
    std::vector<core::AnnotationPoint> points;
    // 41 points, 50 pixels apart, along a sine wave: x runs from 3700 to 5700 and y stays within
    // 300 of 3100, cut to whole pixels. For i = 9, x is 4150 and y is 3100 + 300 * sin(1.5) =
    // 3399.2, stored as 3399.
    for (int i = 0; i <= 40; ++i)
        points.push_back({ 3700.0 + i * 50, double(int(3100 + 300 * std::sin(i / 6.0))) });
    // Copies of the annotation share this one list through the pointer, and const keeps one copy
    // from changing the points of another.
    stroke.Points = std::make_shared<const std::vector<core::AnnotationPoint>>(points);
    list.push_back(stroke);
    return list;
}

// Each run renders from the path again and writes to the same OUT, so reading FILE is part of the
// time. A failure in any run ends the command with failWith()'s line alone, which keeps the output
// to one JSON line.
int runAnnotate(const QStringList& args)
{
    const QString command = QStringLiteral("annotate");
    if (args.size() < 2)
        return bench::failWith(command, QStringLiteral("usage: annotate FILE OUT [RUNS]"));
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();
    // Text that is no number converts to 0 and is raised to 1, so the loop runs at least once and
    // best is finite when it is printed.
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 1;
    core::configureImageMagickLimits();
    const std::vector<ImageAnnotation> annotations = twentyAnnotations();
    double best = std::numeric_limits<double>::infinity();
    double bestRender = 0;
    double bestWrite = 0;
    std::size_t width = 0;
    std::size_t height = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        double render = 0;
        bool written = false;
        try {
            const core::AnnotatedPicture picture
                = core::ImageAnnotationRenderer::Render(file.absoluteFilePath(), annotations);
            render = timer.nsecsElapsed() / 1e6;
            width = std::size_t(picture.Pixels.width());
            height = std::size_t(picture.Pixels.height());
            written = core::AnnotatedImageWriter::write(picture, out);
        } catch (const std::exception& error) {
            return bench::failWith(command, QString::fromUtf8(error.what()));
        }
        const double total = timer.nsecsElapsed() / 1e6;
        if (!written)
            return bench::failWith(command, QStringLiteral("the safe writer refused ") + out);
        // The two parts are kept from the fastest run as a whole, not as the best of each, so
        // renderMs and writeMs add up to bestMs. After runs of 900 + 600 and 950 + 450 ms the
        // result is 1400, 950 and 450.
        if (total < best) {
            best = total;
            bestRender = render;
            bestWrite = total - render;
        }
    }
    // The sizes are passed as double because QJsonValue has no constructor for std::size_t.
    bench::printJsonLine(QJsonObject { { QStringLiteral("command"), command },
        { QStringLiteral("file"), file.absoluteFilePath() }, { QStringLiteral("out"), out },
        { QStringLiteral("annotations"), int(annotations.size()) }, { QStringLiteral("width"), double(width) },
        { QStringLiteral("height"), double(height) }, { QStringLiteral("runs"), runs },
        { QStringLiteral("bestMs"), best }, { QStringLiteral("renderMs"), bestRender },
        { QStringLiteral("writeMs"), bestWrite }, { QStringLiteral("outBytes"), double(QFileInfo(out).size()) } });
    return 0;
}

// Its constructor puts runAnnotate into the command map during static initialisation. Nothing else
// refers to the function, which is local to this file.
const bench::BenchCommandRegistrar annotateCommandRegistrar { QStringLiteral("annotate"),
    QStringLiteral("FILE OUT [RUNS]"),
    QStringLiteral("burns 20 annotations into FILE (6000 x 4000) and writes OUT through the safe writer (best of RUNS, "
                   "default 1)"),
    &runAnnotate };

} // namespace
