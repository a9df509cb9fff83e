// The image drawing control on the software scene graph: pixels of fitted, reduced, tiled,
// side-by-side, vector and animated pictures.
#include "core/Imaging/DisplayCopy.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ImageViewing/TestPictures.h"
#include "ui/ImageViewing/PicBox.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace mervane;

using namespace mervane::test;

class tst_PicBox : public QObject
{
    Q_OBJECT

    struct Scene
    {
        QQuickWindow window;
        ui::PicBox* box = nullptr;

        explicit Scene(QSize size = QSize(200, 100))
        {
            window.resize(size + QSize(40, 40));
            window.setColor(Qt::white);
            box = new ui::PicBox(window.contentItem());
            box->setPosition(QPointF(20, 20));
            box->setSize(size);
            window.show();
        }
        QRgb at(int x, int y) { return window.grabWindow().pixel(x + 20, y + 20); }
        bool settled() const { return !box->isPreparing(); }
    };

private Q_SLOTS:
    void fittedImageCentrePixel()
    {
        Scene scene;
        scene.box->setSource(quadrants(400, 200));
        scene.box->setImageType(core::ImageType::Bitmap);
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
        QTRY_COMPARE(scene.at(10, 10), kRed);
        QCOMPARE(scene.at(190, 90), kYellow);
        // Stretched to the box: the right half of the box is the right half of the picture.
        QCOMPARE(scene.at(190, 10), kGreen);
        // Outside the box nothing is drawn.
        QCOMPARE(scene.window.grabWindow().pixel(10, 10), kWhite);
    }

    void reducedPictureIsDrawnFromASmallerCopy()
    {
        Scene scene;
        const QImage big = quadrants(2000, 1000);
        scene.box->setSource(big);
        QTRY_VERIFY(scene.box->plan(0).has_value());
        QTRY_VERIFY(scene.settled());
        const ui::PicBoxPlan& plan = *scene.box->plan(0);
        // Shown at 0.1: a copy between 100 % and 141 % of the shown size, not the 2000 x 1000 picture.
        QVERIFY2(plan.CopySize.width() >= 200 && plan.CopySize.width() < 290,
            qPrintable(QString::number(plan.CopySize.width())));
        QCOMPARE(plan.SourceSize, QSizeF(2000, 1000));
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
        QCOMPARE(scene.at(10, 90), kBlue);

        // Zoomed in past half size, the picture itself is used once the zoom and the pan rest.
        QSignalSpy planned(scene.box, &ui::PicBox::planChanged);
        scene.box->setDisplayZoom(6);
        for (int i = 0; i < 8; ++i) {
            scene.box->setDisplayOffset(QPointF(-10.0 * i, 0));
            QTest::qWait(40);
        }
        QCOMPARE(planned.count(), 0);
        QVERIFY(planned.wait(mervane::test::scaled(5000)));
        QTRY_VERIFY(scene.settled());
        QCOMPARE(scene.box->plan(0)->CopySize, QSize(2000, 1000));
    }

    void tiledPictureLargerThanTheTextureLimit()
    {
        Scene scene;
        scene.box->setMaxTextureSize(64);
        scene.box->setSource(quadrants(200, 100));
        QTRY_VERIFY(scene.box->plan(0).has_value());
        QTRY_VERIFY(scene.settled());
        const ui::PicBoxPlan& plan = *scene.box->plan(0);
        QCOMPARE(plan.Tiles.size(), 8); // 4 columns (64, 64, 64, 8) by 2 rows (64, 36)
        for (const QImage& tile : plan.Tiles)
            QVERIFY(tile.width() <= 64 && tile.height() <= 64);
        // Pixels on both sides of tile edges land where the picture has them.
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
        QCOMPARE(scene.at(62, 30), kRed);
        QCOMPARE(scene.at(66, 30), kRed);
        QCOMPARE(scene.at(130, 30), kGreen);
        QCOMPARE(scene.at(195, 70), kYellow);
        QCOMPARE(scene.at(30, 66), kBlue);
        QCOMPARE(scene.at(30, 95), kBlue);
    }

    void sideBySideHalves()
    {
        Scene scene(QSize(300, 100));
        scene.box->setSource(solid(40, 20, kRed));
        scene.box->setSecondarySource(solid(10, 10, kBlue));
        scene.box->setSecondaryImageWidth(100);
        scene.box->setShowSideBySide(true);
        QTRY_COMPARE(scene.at(100, 50), kRed);
        QCOMPARE(scene.at(195, 50), kRed);
        QCOMPARE(scene.at(205, 50), kBlue);
        QCOMPARE(scene.at(295, 5), kBlue);

        // The second image as wide as the box leaves no room: nothing is drawn.
        scene.box->setSecondaryImageWidth(300);
        QTRY_COMPARE(scene.at(100, 50), kWhite);
        // Without a second image (the last picture of a folder, no looping) the first is shown alone
        // over the whole box, whatever width the second had.
        scene.box->setSecondaryImageWidth(100);
        scene.box->setSecondarySource(QVariant());
        QTRY_COMPARE(scene.at(250, 50), kRed);
        QCOMPARE(scene.at(5, 50), kRed);
        QCOMPARE(scene.at(295, 95), kRed);
    }

    void vectorDocumentIsRenderedAtTheShownSize()
    {
        Scene scene;
        const QString svg = QStringLiteral(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
            R"(<rect width="10" height="10" fill="#00ff00"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)");
        scene.box->setImageType(core::ImageType::Svg);
        scene.box->setSource(svg);
        QTRY_VERIFY(scene.box->plan(0).has_value());
        // Rendered for the 200 x 100 box, not drawn from a 20 x 10 raster.
        QCOMPARE(scene.box->plan(0)->CopySize, QSize(200, 100));
        QTRY_COMPARE(scene.at(50, 50), kGreen);
        QCOMPARE(scene.at(150, 50), kBlue);

        // After zooming has rested it is rendered again at the zoomed size.
        scene.box->setDisplayZoom(3);
        QTRY_COMPARE(scene.box->plan(0)->CopySize, QSize(600, 300));

        // A document that does not parse draws nothing.
        scene.box->setSource(QStringLiteral("<svg"));
        QTRY_VERIFY(scene.settled());
        QTRY_COMPARE(scene.at(50, 50), kWhite);
    }

    void typeChangeKeepsOnlyBitmaps()
    {
        Scene scene;
        scene.box->setImageType(core::ImageType::Svg);
        scene.box->setSource(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>"));
        scene.box->setImageType(core::ImageType::Bitmap);
        QVERIFY(scene.box->Source().isNull());
        // Setting the type it already has changes nothing.
        scene.box->setSource(solid(4, 4, kRed));
        QSignalSpy changed(scene.box, &ui::PicBox::SourceChanged);
        scene.box->setImageType(core::ImageType::Bitmap);
        QCOMPARE(changed.count(), 0);
        // With no type at all a bitmap source is still drawn.
        scene.box->setImageType(core::ImageType::Invalid);
        QTRY_COMPARE(scene.at(100, 50), kRed);
    }

    void nearestNeighbourKeepsEnlargedPixelsSharp()
    {
        Scene scene(QSize(200, 200));
        QImage checker(2, 2, QImage::Format_RGB32);
        checker.setPixel(0, 0, kRed);
        checker.setPixel(1, 0, kBlue);
        checker.setPixel(0, 1, kBlue);
        checker.setPixel(1, 1, kRed);
        scene.box->setSmooth(false);
        scene.box->setSource(checker);
        QTRY_COMPARE(scene.at(98, 50), kRed);
        QCOMPARE(scene.at(102, 50), kBlue);
        QCOMPARE(scene.at(98, 102), kBlue);
    }

    void animatedImagePlaysOverItsFirstFrame()
    {
        test::TempFolder folder;
        const QString path = folder.write(QStringLiteral("red-green.gif"), redGreenGif());
        Scene scene(QSize(40, 40));
        scene.box->setAnimationFilePath(path);
        scene.box->setSource(solid(4, 4, kRed));
        scene.box->setImageType(core::ImageType::AnimatedGif);
        QTRY_VERIFY(scene.box->isAnimating());
        QTRY_COMPARE(scene.at(20, 20), kGreen);
        QTRY_COMPARE(scene.at(20, 20), kRed);

        // A resize does not make a new player (the animation goes on).
        QSignalSpy animating(scene.box, &ui::PicBox::animatingChanged);
        scene.box->setSize(QSizeF(60, 60));
        QTest::qWait(50);
        QCOMPARE(animating.count(), 0);

        // Leaving the animated type stops and releases the player; the still stays.
        scene.box->setImageType(core::ImageType::Bitmap);
        QVERIFY(!scene.box->isAnimating());
        QTRY_COMPARE(scene.at(20, 20), kRed);
    }

    void animationNeedsItsFile()
    {
        Scene scene(QSize(40, 40));
        scene.box->setSource(solid(4, 4, kBlue));
        scene.box->setImageType(core::ImageType::AnimatedGif);
        QTest::qWait(50);
        QVERIFY(!scene.box->isAnimating());
        scene.box->setAnimationFilePath(QStringLiteral("/nonexistent/none.gif"));
        QTest::qWait(100);
        QVERIFY(!scene.box->isAnimating());
        QTRY_COMPARE(scene.at(20, 20), kBlue);
    }

    void hiddenControlPreparesNothingUntilShown()
    {
        Scene scene;
        scene.box->setActive(false);
        scene.box->setSource(quadrants(2000, 1000));
        QTest::qWait(100);
        QVERIFY(!scene.box->plan(0).has_value());
        QVERIFY(!scene.box->isPreparing());
        scene.box->setActive(true);
        QTRY_VERIFY(scene.box->plan(0).has_value());
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
    }

    void everyPixelFormatIsDrawnInItsColours_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("palette") << int(QImage::Format_Indexed8) << kRed;
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << qRgb(128, 128, 128);
        QTest::newRow("24-bit") << int(QImage::Format_RGB888) << kGreen;
        QTest::newRow("16-bit per channel") << int(QImage::Format_RGBA64) << kBlue;
        QTest::newRow("alpha") << int(QImage::Format_ARGB32) << kYellow;
    }

    void everyPixelFormatIsDrawnInItsColours()
    {
        QFETCH(int, format);
        QFETCH(QRgb, colour);
        Scene scene;
        const QImage picture = solid(40, 20, colour).convertToFormat(QImage::Format(format));
        QCOMPARE(int(picture.format()), format);
        scene.box->setSource(picture);
        QTRY_COMPARE(scene.at(100, 50), colour);
    }

    void aOneBitPictureDrawnSmallerKeepsItsColours()
    {
        // A one-bit palette picture larger than the box (a scan, a 1-bit PNG): scaled down, it was
        // drawn as noise.
        Scene scene;
        QImage picture(2000, 1000, QImage::Format_Mono);
        picture.setColorCount(2);
        picture.setColor(0, kGreen);
        picture.setColor(1, kRed);
        picture.fill(0);
        scene.box->setSource(picture);
        QTRY_COMPARE(scene.at(100, 50), kGreen);
        QTRY_COMPARE(scene.at(20, 10), kGreen);
    }

    void aDisplayCopyIsDrawnAtOnceAndAsksForTheFullPictureWhenZoomedPastIt()
    {
        Scene scene;
        const QImage full = quadrants(2000, 1000);
        const QImage copy = core::DisplayCopy::make(full, QSize(250, 125));
        QSignalSpy wanted(scene.box, &ui::PicBox::morePixelsWanted);
        scene.box->setFullSize(QSizeF(2000, 1000));
        scene.box->setSource(copy);
        // Planned at once from the copy: nothing left to prepare.
        QVERIFY(scene.box->plan(0).has_value());
        QVERIFY(!scene.box->isPreparing());
        QCOMPARE(scene.box->plan(0)->CopySize, QSize(250, 125));
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
        QCOMPARE(wanted.count(), 0);

        // Zoomed past the pixels the copy holds: the full picture is asked for, once.
        scene.box->setDisplayZoom(3);
        QTRY_COMPARE(wanted.count(), 1);
        scene.box->setDisplayZoom(4);
        QTest::qWait(400);
        QCOMPARE(wanted.count(), 1);

        // The full picture itself has no more to give.
        scene.box->setSource(full);
        scene.box->setDisplayZoom(5);
        QTest::qWait(400);
        QCOMPARE(wanted.count(), 1);
    }

    void aNewPictureIsNeverReplacedByBlankWhileItsCopyIsPrepared()
    {
        Scene scene;
        scene.box->setSource(solid(40, 20, kRed));
        QTRY_COMPARE(scene.at(100, 50), kRed);
        // Shown at 0.1 of its size: it stands in as it is until its smaller copy is made.
        scene.box->setSource(quadrants(2000, 1000));
        QVERIFY(scene.box->plan(0).has_value());
        QCOMPARE(scene.box->plan(0)->SourceSize, QSizeF(2000, 1000));
        QTRY_VERIFY(scene.settled());
        QVERIFY(scene.box->plan(0)->CopySize.width() < 2000);
        QTRY_COMPARE(scene.at(100, 50), kMagenta);
    }

    void zeroSizeDrawsIntoTheFallbackViewport()
    {
        Scene scene;
        scene.box->setSize(QSizeF(0, 0));
        scene.box->setPosition(QPointF(0, 0));
        scene.box->setFallbackViewportSize(QSizeF(100, 100));
        scene.box->setSource(solid(10, 10, kGreen));
        QTRY_COMPARE(scene.window.grabWindow().pixel(50, 50), kGreen);
    }
};

QTEST_MAIN(tst_PicBox)
#include "tst_PicBox.moc"
