// Every entry of the icon set drawn as the views draw it, at one and two device pixels per unit, and
// every icon name the program's views and code use found in the set.
#include "ui/OrvixTheme/Icons/IconPathParser.h"
#include "ui/OrvixTheme/Icons/Icons.h"
#include "ui/OrvixTheme/Icons/VectorIcon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

constexpr int kBox = 24;
constexpr int kMargin = 8;

// The icon drawn into a 24 x 24 box in the middle of a larger transparent image, at `ratio` device
// pixels per unit; returns the painted pixels' bounds in units and their count.
struct Drawn
{
    QRectF bounds;
    int painted = 0;
};

Drawn draw(const QString& key, qreal ratio)
{
    VectorIcon icon;
    icon.setIcon(key);
    icon.setSize(QSizeF(kBox, kBox));
    icon.setColor(Qt::black);
    icon.setSecondaryColor(Qt::black);
    const int side = qRound((kBox + 2 * kMargin) * ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(ratio, ratio);
        painter.translate(kMargin, kMargin);
        icon.paint(&painter);
    }
    Drawn result;
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            ++result.painted;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (result.painted > 0)
        result.bounds = QRectF(
            left / ratio - kMargin, top / ratio - kMargin, (right - left + 1) / ratio, (bottom - top + 1) / ratio);
    return result;
}

// Pens and fills without a palette colour of their own take the item's colour, so every entry paints.
class EveryIcon : public testing::TestWithParam<qreal>
{ };

// Where the program's source lies: the test data folder is tests/data.
QString sourceRoot()
{
    return QDir(QStringLiteral(MERVANE_TEST_DATA_DIR "/../..")).canonicalPath();
}

} // namespace

TEST_P(EveryIcon, PaintsInsideItsBox)
{
    const qreal ratio = GetParam();
    const QStringList keys = Icons::instance().keys();
    ASSERT_FALSE(keys.isEmpty());
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const Drawn drawn = draw(key, ratio);
        EXPECT_GT(drawn.painted, 0) << "nothing painted";
        // Half a device pixel of antialiasing may fall outside.
        const qreal slack = 1.0 / ratio;
        EXPECT_GE(drawn.bounds.left(), -slack);
        EXPECT_GE(drawn.bounds.top(), -slack);
        EXPECT_LE(drawn.bounds.right(), kBox + slack);
        EXPECT_LE(drawn.bounds.bottom(), kBox + slack);
        // Stretched uniformly and centred, the icon fills the box along its longer side.
        EXPECT_GE(std::max(drawn.bounds.width(), drawn.bounds.height()), kBox * 0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, EveryIcon, testing::Values(1.0, 2.0));

TEST(IconSet, EveryPathParses)
{
    for (const IconDefinition& definition : iconGeometryDefinitions()) {
        SCOPED_TRACE(definition.key);
        EXPECT_TRUE(IconPathParser::parse(QString::fromLatin1(definition.geometry)).valid);
    }
    for (const IconDefinition& definition : drawnIconDefinitions()) {
        SCOPED_TRACE(definition.key);
        for (const IconDrawingDefinition& drawing : definition.drawings)
            EXPECT_TRUE(IconPathParser::parse(QString::fromLatin1(drawing.path)).valid) << drawing.path;
    }
}

TEST(IconSet, ScaledIconsGrowAsOneWithTheirPens)
{
    // The picture's stroked box 2..22 scaled by 1.8333334.
    const auto image = Icons::instance().find(QStringLiteral("Image"));
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->bounds.left(), 2 * 1.8333334, 1e-3);
    EXPECT_NEAR(image->bounds.right(), 22 * 1.8333334, 1e-3);
    EXPECT_NEAR(image->drawings[0].thickness, 3.6666668, 1e-5);
    // The key cap: a pen of 1 around 5..19, scaled by 33.333332.
    const auto keys = Icons::instance().find(QStringLiteral("ShortcutsImage"));
    ASSERT_TRUE(keys);
    EXPECT_NEAR(keys->bounds.width(), 15 * 33.333332, 1e-2);
}

TEST(IconSet, SizesOfSpecifiedIcons)
{
    struct Size
    {
        const char* key;
        double width, height;
    };
    const Size sizes[] = {
        { "AddFileImage", 19, 22 },
        { "AddFolderImage", 22, 19 },
        { "OffImage", 22, 22 },
        { "TimerImage", 18, 22 },
        { "WindowImage", 22, 18 },
        { "SquareLibrary", 20, 20 },
        { "FileUserImage", 18, 22 },
        { "LinkChainImage", 21.888, 21.868 },
        { "UnlinkChainImage", 22, 22 },
        { "StarFilledDrawingImage", 512, 512 },
        { "StarOutlineDrawingImage", 480, 448 },
        { "LeftRightArrowsImage", 18, 20 },
        { "NextImage", 16, 16 },
        { "ChevronsLeftImage", 14, 12 },
        { "PortalImage", 416, 416 },
        { "EllipsisVerticalImage", 4, 18 },
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.key);
        const auto icon = Icons::instance().find(QLatin1String(size.key));
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->bounds.width(), size.width, 0.05);
        EXPECT_NEAR(icon->bounds.height(), size.height, 0.05);
    }
}

// Every icon name written in the views and the code (as a property value or a string literal of an
// icon's form) is in the set.
TEST(IconSet, EveryNameTheProgramUsesIsInTheSet)
{
    const QString root = sourceRoot();
    ASSERT_TRUE(QFile::exists(root + QStringLiteral("/ui"))) << root.toStdString();
    // Icon-looking literals: the set's suffixes, and the irregular keys.
    static const QRegularExpression literal(QStringLiteral(
        R"re("([A-Z][A-Za-z]*(?:Image|ImageAlt|Geometry|Picture|DrawingImage|Icon)|SquareLibrary|RefreshCcwDot|ArchiveFile|Panel-Bottom)")re"));
    // Literals of these forms that name other things (translation keys, command names, sub-menu names
    // and object names).
    static const QSet<QString> notIcons {
        QStringLiteral("CopyImage"),
        QStringLiteral("OptimizeImage"),
        QStringLiteral("ResizeImage"),
        QStringLiteral("ClipboardImage"),
        QStringLiteral("OverwriteCropImage"),
        QStringLiteral("CopyCropImage"),
        QStringLiteral("MainImage"),
        QStringLiteral("ContextImage"),
        QStringLiteral("PageImage"),
    };
    QStringList missing;
    int seen = 0;
    for (const char* folder : { "/ui", "/app" }) {
        QDirIterator it(root + QLatin1String(folder), { QStringLiteral("*.qml"), QStringLiteral("*.cpp") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = literal.globalMatch(text); match.hasNext();) {
                const QString name = match.next().captured(1);
                if (notIcons.contains(name))
                    continue;
                ++seen;
                if (!Icons::instance().contains(name))
                    missing << name + QStringLiteral(" (") + QDir(root).relativeFilePath(path) + QLatin1Char(')');
            }
        }
    }
    EXPECT_GT(seen, 50);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}
