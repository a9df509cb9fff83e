// The file-search pop-up in a real Qt Quick scene: the result Enter opens is the one that looks
// chosen (the focused row with its focus border), not the row under the pointer.
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Navigation/NavigationFixture.h"
#include "ui/FileOperations/FileSearchController.h"

// The module's plugin is imported once for the whole test program (GalleryViewTest.cpp): a second
// import would collide with it when both files are compiled in one batch.

namespace mervane::test {
namespace {

const QByteArray kSearchScene = R"(
    import QtQuick
    import Mervane.Ui
    Item {
        id: scene
        required property MainViewModel vm
        Component {
            id: search
            FileSearchDialog {}
        }
        Component.onCompleted: search.createObject(scene, { vm: scene.vm })
    })";

class FileSearchDialogTest : public NavigationFixture
{
protected:
    // The visible result rows, top first.
    QList<QQuickItem*> results() const
    {
        // The list's rows are items of the scene, not children of its objects: walk the items.
        QList<QQuickItem*> rows;
        QList<QQuickItem*> pending { scene->root() };
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeLast();
            if (item->objectName() == QStringLiteral("SearchResult") && item->isVisible())
                rows.append(item);
            pending.append(item->childItems());
        }
        std::sort(rows.begin(), rows.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        return rows;
    }
    // Whether a row shows the accent focus border.
    static bool hasFocusBorder(const QQuickItem* row)
    {
        const QObject* look = row->property("look").value<QObject*>();
        return look && look->property("shownBorderWidth").toDouble() == 1;
    }

    std::unique_ptr<QuickScene> scene;
};

TEST_F(FileSearchDialogTest, EnterOpensTheResultThatLooksChosen)
{
    makeFiles(2);
    const QString apple = folder.write(QStringLiteral("apple.jpg"), "x");
    const QString apricot = folder.write(QStringLiteral("apricot.jpg"), "x");
    open(folder.filePath(QStringLiteral("00.jpg")));
    scene = std::make_unique<QuickScene>(
        kSearchScene, QSize(800, 600), QVariantMap { { QStringLiteral("vm"), QVariant::fromValue(vm.get()) } });
    ASSERT_TRUE(scene->ready()) << scene->errors().toStdString();
    auto* box = scene->root()->findChild<QQuickItem*>(QStringLiteral("SearchBox"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(mervane::test::waitFor([&] { return box->hasActiveFocus(); }, 3000));

    QTest::keyClick(&scene->window(), 'a');
    QTest::keyClick(&scene->window(), 'p');
    ASSERT_EQ(box->property("text").toString(), QStringLiteral("ap"));
    // The rows are made again each time results are published: wait until the last text's are in.
    auto* controller = scene->root()->findChild<ui::FileSearchController*>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(mervane::test::waitFor([&] { return !controller->pending() && results().size() == 2; }, 30000))
        << results().size();
    QList<QQuickItem*> rows = results();
    // Nothing is chosen yet, and the pointer over a row does not choose it.
    QTest::mouseMove(&scene->window(), QuickScene::centreOf(rows.at(1)));
    ASSERT_TRUE(mervane::test::waitFor([&] { return rows.at(1)->property("hovered").toBool(); }, 3000));
    EXPECT_FALSE(hasFocusBorder(rows.at(0)));
    EXPECT_FALSE(hasFocusBorder(rows.at(1)));

    // Down chooses the first result: it, and only it, shows the focus border.
    QTest::keyClick(&scene->window(), Qt::Key_Down);
    ASSERT_TRUE(mervane::test::waitFor([&] { return rows.at(0)->hasActiveFocus(); }, 3000));
    EXPECT_TRUE(hasFocusBorder(rows.at(0)));
    EXPECT_FALSE(hasFocusBorder(rows.at(1)));
    const QString chosen = rows.at(0)->property("filePath").toString();
    ASSERT_TRUE(chosen == apple || chosen == apricot);

    // Enter opens the chosen one, not the one under the pointer.
    QTest::keyClick(&scene->window(), Qt::Key_Return);
    EXPECT_TRUE(mervane::test::waitFor([&] { return shown() == QFileInfo(chosen).fileName(); }, 10000))
        << shown().toStdString();
}

} // namespace
} // namespace mervane::test
