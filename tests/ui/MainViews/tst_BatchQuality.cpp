// The batch window's quality row shows the quality the outputs are written at: the chosen one, or,
// while its box is off, the default of the output's encoder; for lossless outputs none can be chosen.
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

namespace {

// The batch window's options panel over a batch view model, in an engine of its own.
struct Panel
{
    explicit Panel(mervane::core::BatchResizeViewModel* batch)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import Mervane.Ui\nBatchOptionsPanel {}", QUrl(QStringLiteral("qrc:/batch.qml")));
        root.reset(component.createWithInitialProperties({ { QStringLiteral("batch"), QVariant::fromValue(batch) },
            { QStringLiteral("texts"), QVariant::fromValue(&texts) } }));
        errors = component.errorString();
    }
    QQuickItem* item(const char* name) const
    {
        return root ? root->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }

    mervane::core::TranslationViewModel texts;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QString errors;
};

} // namespace

class tst_BatchQuality : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRowShowsWhatIsWritten_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("firstFile");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("applies");
        QTest::newRow("JPEG by default") << 2 << "a.png" << false << 92 << true;
        QTest::newRow("WebP by default") << 3 << "a.jpg" << false << 75 << true;
        QTest::newRow("AVIF by default") << 4 << "a.jpg" << false << 50 << true;
        QTest::newRow("JPEG XL by default") << 6 << "a.jpg" << false << 90 << true;
        QTest::newRow("JPEG as chosen") << 2 << "a.png" << true << 75 << true;
        QTest::newRow("PNG has none") << 1 << "a.jpg" << true << 100 << false;
        QTest::newRow("a JPEG kept a JPEG") << 0 << "a.jpg" << false << 92 << true;
        QTest::newRow("a PNG kept a PNG") << 0 << "a.png" << false << 100 << false;
    }
    void theRowShowsWhatIsWritten()
    {
        QFETCH(int, target);
        QFETCH(QString, firstFile);
        QFETCH(bool, checked);
        QFETCH(int, shown);
        QFETCH(bool, applies);
        mervane::core::BatchResizeViewModel batch;
        const Panel panel(&batch);
        QVERIFY2(panel.root, qPrintable(panel.errors));
        auto* slider = panel.item("QualitySlider");
        auto* value = panel.item("QualityValueText");
        QVERIFY(slider && value);
        batch.setQualityValue(75);
        // The user moved the slider once: its binding is gone, the value still follows the model.
        slider->setProperty("value", 33);
        batch.SelectAndAddFile(QStringLiteral("/photos/") + firstFile);
        batch.setSelectedConversionTarget(target);
        batch.setIsQualityEnabled(checked);
        QCOMPARE(batch.ShownQuality(), shown);
        QCOMPARE(batch.QualityApplies(), applies);
        QCOMPARE(qRound(slider->property("value").toDouble()), shown);
        QCOMPARE(value->property("text").toString(), QString::number(shown));
        QCOMPARE(slider->isEnabled(), checked && applies);
    }

    // A list of several formats kept as they are: the row speaks of every file of the list. The
    // lossless ones have no quality; the lossy ones share the chosen quality, or their encoders'
    // defaults, and when those differ the row says so instead of one number.
    void aMixedListShowsWhatEachFileIsWrittenAt_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<bool>("differs");
        const QStringList pngThenJpegs { "a.png", "b.jpg", "c.JPG" };
        QTest::newRow("a PNG first, JPEGs after") << pngThenJpegs << false << 92 << true << false;
        QTest::newRow("a PNG first, JPEGs after, as chosen") << pngThenJpegs << true << 75 << true << false;
        QTest::newRow("PNG and GIF only") << QStringList { "a.png", "b.gif" } << false << 100 << false << false;
        QTest::newRow("JPEG and WebP by default")
            << QStringList { "a.png", "b.jpg", "c.webp" } << false << 92 << true << true;
        QTest::newRow("JPEG and WebP as chosen")
            << QStringList { "a.png", "b.jpg", "c.webp" } << true << 75 << true << false;
    }
    void aMixedListShowsWhatEachFileIsWrittenAt()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, checked);
        QFETCH(int, shown);
        QFETCH(bool, applies);
        QFETCH(bool, differs);
        mervane::core::BatchResizeViewModel batch;
        const Panel panel(&batch);
        QVERIFY2(panel.root, qPrintable(panel.errors));
        auto* value = panel.item("QualityValueText");
        auto* note = panel.item("QualityNoteText");
        QVERIFY(value && note);
        for (const QString& file : files)
            batch.SelectAndAddFile(QStringLiteral("/photos/") + file);
        batch.setSelectedConversionTarget(0);
        batch.setIsQualityEnabled(checked);
        QCOMPARE(batch.ShownQuality(), shown);
        QCOMPARE(batch.QualityApplies(), applies);
        QCOMPARE(batch.QualityDiffersByFormat(), differs);
        QCOMPARE(value->property("text").toString(), differs ? QString() : QString::number(shown));
        // Without a language the text is its key.
        QCOMPARE(note->isVisible(), differs);
        QCOMPARE(note->property("text").toString(), differs ? QStringLiteral("QualityDiffersByFormat") : QString());
    }
};

QTEST_MAIN(tst_BatchQuality)
#include "tst_BatchQuality.moc"
