// The gallery's veil in a real scene (software renderer): while held it draws a copy of what it
// covers, and every frame looks as the plain veil's would, also where an item in front has moved
// away, after a change of colour or size, and once the hold ends.
#include "ui/Gallery/GalleryBackdrop.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

// A picture behind (a gradient and a see-through square), the veil over it, a tile in front that
// lets what is behind through while the copy is taken, and a bar in front that never does.
const QByteArray kBackdropScene = R"(
    import QtQuick
    import Mervane.Ui
    Rectangle {
        color: "#336699"
        Rectangle {
            x: 30; y: 20; width: 300; height: 200
            gradient: Gradient {
                GradientStop { position: 0; color: "#ff8800" }
                GradientStop { position: 1; color: "#0088ff" }
            }
        }
        Rectangle { x: 200; y: 120; width: 100; height: 100; color: "#8000ff00" }
        GalleryBackdrop {
            id: backdrop
            objectName: "backdrop"
            anchors.fill: parent
            anchors.margins: 5
            color: "#cc252525"
        }
        Rectangle {
            objectName: "tile"
            x: 40; y: 40; width: 80; height: 60
            color: "#ffffff"
            opacity: backdrop.capturing ? 0.999 : 1
        }
        Rectangle {
            objectName: "bar"
            x: 250; y: 250; width: 60; height: 20
            color: "#000000"
            visible: false
        }
    })";

class GalleryBackdropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<QuickScene>(kBackdropScene, QSize(400, 300));
        ASSERT_TRUE(scene->ready()) << scene->errors().toStdString();
        backdrop = scene->find<ui::GalleryBackdrop>(QStringLiteral("backdrop"));
        tile = scene->find(QStringLiteral("tile"));
        bar = scene->find(QStringLiteral("bar"));
        ASSERT_TRUE(backdrop && tile && bar);
    }

    QImage frame() { return scene->window().grabWindow(); }
    // What the plain veil draws with the scene as it is now.
    QImage plainFrame()
    {
        const bool held = backdrop->isHeld();
        backdrop->setHeld(false);
        const QImage plain = frame();
        if (held)
            hold();
        return plain;
    }
    // The frame drawn now against the plain veil's.
    std::string againstPlain()
    {
        const QImage drawn = frame();
        return frameDifference(drawn, plainFrame());
    }
    void hold()
    {
        backdrop->setHeld(true);
        ASSERT_TRUE(mervane::test::waitFor([&] { return backdrop->isShowingCopy(); }, 3000));
    }
    // Lets the window draw a frame of its own (what the held copy reacts to).
    void settle() { QTest::qWait(50); }

    std::unique_ptr<QuickScene> scene;
    ui::GalleryBackdrop* backdrop = nullptr;
    QQuickItem* tile = nullptr;
    QQuickItem* bar = nullptr;
};

TEST_F(GalleryBackdropTest, aHeldCopyLooksLikeThePlainVeilWhereverTheTileMoves)
{
    const QImage before = frame();
    hold();
    EXPECT_FALSE(backdrop->isCapturing());
    EXPECT_EQ(frameDifference(frame(), before), "same");

    // The places the tile leaves show the veiled picture, never the tile again.
    for (const QPointF at : { QPointF(150, 150), QPointF(210, 130), QPointF(5, 5), QPointF(-30, 240) }) {
        // The copy taken once serves every place: the tile let what is behind it through.
        QSignalSpy captures(backdrop, &ui::GalleryBackdrop::capturingChanged);
        tile->setPosition(at);
        settle();
        EXPECT_EQ(captures.count(), 0);
        EXPECT_TRUE(backdrop->isShowingCopy());
        EXPECT_EQ(againstPlain(), "same") << "tile at " << at.x() << "," << at.y();
    }

    backdrop->setHeld(false);
    settle();
    EXPECT_FALSE(backdrop->isShowingCopy());
    EXPECT_EQ(againstPlain(), "same");
}

TEST_F(GalleryBackdropTest, aNewColourOrSizeIsTakenAgain)
{
    hold();
    backdrop->setColor(QColor::fromRgba(0xE4FFFFFF));
    ASSERT_TRUE(mervane::test::waitFor([&] { return backdrop->isShowingCopy(); }, 3000));
    settle();
    EXPECT_EQ(againstPlain(), "same");

    scene->window().resize(360, 280);
    scene->root()->setSize(QSizeF(360, 280));
    ASSERT_TRUE(mervane::test::waitFor([&] { return backdrop->isShowingCopy() && backdrop->width() == 350; }, 3000));
    settle();
    EXPECT_EQ(againstPlain(), "same");
}

TEST_F(GalleryBackdropTest, anOpaqueItemInFrontThatMovesEndsInThePlainVeil)
{
    // The bar hides what is behind it while the copy is taken; each place it leaves must be taken
    // again, and after a few the plain veil draws instead. (The one frame in which a place is found
    // missing veils what the window held there: the renderer drew nothing behind the opaque copy.)
    bar->setVisible(true);
    hold();
    for (int step = 1; step <= 4; ++step) {
        bar->setX(250 - 40 * step);
        settle();
        settle();
    }
    EXPECT_FALSE(backdrop->isShowingCopy());
    EXPECT_TRUE(backdrop->isHeld());
    EXPECT_EQ(againstPlain(), "same");
}

TEST_F(GalleryBackdropTest, aColourChangedWhileACopyIsTakenIsTakenAgain)
{
    // The new colour comes after the frame that takes the copy has drawn, before the item hears how
    // that frame went: set from inside that frame, which needs the render loop on this thread (the
    // program's).
    if (qgetenv("QSG_RENDER_LOOP") == "threaded")
        GTEST_SKIP() << "the frame is drawn on a thread of its own";
    const QColor light = QColor::fromRgba(0xE4FFFFFF);
    QMetaObject::Connection once;
    once = QObject::connect(
        &scene->window(), &QQuickWindow::afterRendering, backdrop,
        [&] {
            if (!backdrop->isCapturing())
                return;
            QObject::disconnect(once);
            backdrop->setColor(light);
        },
        Qt::DirectConnection);
    hold();
    settle();
    EXPECT_EQ(backdrop->color(), light);
    EXPECT_TRUE(backdrop->isShowingCopy());
    EXPECT_EQ(againstPlain(), "same");
}

TEST_F(GalleryBackdropTest, copiesAreTakenIntoPreparedMemoryAndLookTheSame)
{
    // The first copy learns the pixel format of the window.
    hold();
    backdrop->setHeld(false);
    settle();

    // Memory made in that format is where the next copy goes.
    backdrop->setPrepared(true);
    // It is made on a worker once the size has stayed a moment.
    QTest::qWait(500);
    const int before = backdrop->copiesTakenInPlace();
    hold();
    EXPECT_EQ(backdrop->copiesTakenInPlace(), before + 1);
    tile->setPosition(QPointF(150, 150));
    settle();
    EXPECT_EQ(againstPlain(), "same");

    backdrop->setPrepared(false);
    backdrop->setHeld(false);
    settle();
    EXPECT_EQ(againstPlain(), "same");
}

TEST_F(GalleryBackdropTest, memoryPreparedWhileACopyIsShownLeavesThatCopyAlone)
{
    // The veil reaches past the window's right edge: the copy is only the part inside, smaller than
    // the memory made for the whole veil, which arrives while the copy is shown.
    scene->root()->setWidth(500);
    settle();
    backdrop->setPrepared(true);
    hold();
    QTest::qWait(600);
    EXPECT_TRUE(backdrop->isShowingCopy());
    tile->setPosition(QPointF(150, 150));
    settle();
    EXPECT_EQ(againstPlain(), "same");
}

} // namespace
} // namespace mervane::test
