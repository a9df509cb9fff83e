// The batch window's buttons after a run: the one that returns to the batch's pages for the next run
// says so (Back, not Close, which it does not do), and a click on it shows those pages again; Show in
// folder hands the output folder to the file manager's "show in folder", whatever its name holds.
#include "core/Infrastructure/Command.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"

#include <QDir>
#include <QImage>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_BatchAfterRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theButtonAfterARunSaysWhatItDoes()
    {
        test::TempFolder folder;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("a.png"))));
        core::BatchResizeViewModel batch;
        // A name a link would misread.
        const QString out = folder.filePath(QStringLiteral("out #1?"));
        batch.fill({ folder.filePath(QStringLiteral("a.png")) }, out, 40, 20);
        QStringList located;
        core::Command locateOnDisk(QStringLiteral("LocateOnDisk"),
            core::Command::sync([&](const QVariant& path) { located << path.toString(); }));
        core::TranslationViewModel texts;
        texts.setClose(QStringLiteral("Close"));
        texts.setGoBack(QStringLiteral("Back"));
        texts.setCancel(QStringLiteral("Cancel"));
        texts.setShowInFolder(QStringLiteral("Show in folder"));
        test::QuickScene scene("import Mervane.Ui\nBatchProgressView {}", QSize(720, 640),
            { { QStringLiteral("batch"), QVariant::fromValue(&batch) },
                { QStringLiteral("texts"), QVariant::fromValue(&texts) },
                { QStringLiteral("locateOnDisk"), QVariant::fromValue(&locateOnDisk) } });
        QVERIFY2(scene.ready(), qPrintable(scene.errors()));

        batch.Start();
        QVERIFY(test::waitFor([&] { return batch.IsFinished(); }, 20000));
        auto* back = scene.find<QQuickItem>(QStringLiteral("CloseProgressButton"));
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible());
        QCOMPARE(back->property("text").toString(), QStringLiteral("Back"));
        // No button left over the finished run reads Close: the window's own button closes it.
        for (const char* name : { "CloseProgressButton", "ShowInFolderButton", "BatchCancelButton" }) {
            auto* button = scene.find<QQuickItem>(QString::fromLatin1(name));
            QVERIFY(button);
            QVERIFY2(!button->isVisible() || button->property("text").toString() != QStringLiteral("Close"), name);
        }

        // Clicked once the row has placed the buttons side by side (they overlap until then).
        auto* showInFolder = scene.find<QQuickItem>(QStringLiteral("ShowInFolderButton"));
        QTRY_VERIFY(showInFolder->x() >= back->x() + back->width());
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(showInFolder));
        QTRY_COMPARE(located, QStringList { batch.OutputFolder() });
        QCOMPARE(QDir::cleanPath(located.first()), QDir::cleanPath(out));
        QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, test::QuickScene::centreOf(back));
        QTRY_VERIFY(!batch.IsRunning());
        QVERIFY(!batch.IsFinished());
    }
};

QTEST_MAIN(tst_BatchAfterRun)
#include "tst_BatchAfterRun.moc"
