// The bottom bar's four menu cards over their buttons: the first opening already places a card above
// its button, a press on the card's own button closes it without reaching an entry or opening it
// again; the file card shows its thirteen entries (its close entry among them) whatever is shown,
// the image card offers the slideshow's intervals and neither flips nor rotates, the tools card shows
// the colour picker disabled, and a switch of the settings card leaves it open.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/Menus/RecordingCommandTable.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

namespace {

QByteArray cardScene(const QString& card)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Mervane.Ui
Item {
    id: host
    required property MainViewModel vm
    property bool open: false
    Button {
        id: button
        objectName: "button"
        x: 400; y: 420; width: 38; height: 26
        onClicked: host.open = !host.open
    }
    %1 {
        objectName: "menu"
        vm: host.vm
        button: button
        wanted: host.open
        onClosedByUser: host.open = false
    }
}
)")
        .arg(card)
        .toUtf8();
}

} // namespace

class TestBarMenus : public QObject
{
    Q_OBJECT

    struct Card
    {
        test::RecordingCommandTable commands;
        std::unique_ptr<ui::MainViewModel> vm = std::make_unique<ui::MainViewModel>(nullptr, nullptr);
        std::unique_ptr<test::QuickScene> scene;
        QQuickItem* button = nullptr;
        QObject* menu = nullptr;

        explicit Card(const QString& type)
        {
            vm->setCommandTable(&commands);
            scene = std::make_unique<test::QuickScene>(
                cardScene(type), QSize(900, 460), QVariantMap { { "vm", QVariant::fromValue(vm.get()) } });
            if (!scene->ready())
                return;
            button = scene->find(QStringLiteral("button"));
            menu = scene->root()->findChild<QObject*>(QStringLiteral("menu"));
        }
        // The card's drawn content while it is open.
        QQuickItem* content() const { return menu->property("contentItem").value<QQuickItem*>(); }
        QQuickItem* entry(const char* name) const
        {
            return test::QuickScene::itemNamed(content(), QLatin1String(name), true);
        }
        void pressButton()
        {
            QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(button));
        }
        bool openNow()
        {
            pressButton();
            // Clicks reach the entries once the card has faded in.
            return mervane::test::waitFor([this] { return menu->property("opened").toBool(); }, 3000)
                && (QTest::qWait(350), true);
        }
        void click(QQuickItem* item)
        {
            QTest::mouseClick(&scene->window(), Qt::LeftButton, {}, test::QuickScene::centreOf(item));
        }
    };

private Q_SLOTS:
    void init()
    {
        core::SettingsManager::SetDefaults();
        core::TranslationManager::InstallEmptyTranslation();
        ui::settings::ui().PreviewMode = false;
    }

    void aMenuOpensAboveItsButtonAndItsButtonClosesIt_data()
    {
        QTest::addColumn<QString>("type");
        for (const char* type : { "FileMenuCard", "ImageMenuCard", "ToolsMenuCard", "SettingsMenuCard" })
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void aMenuOpensAboveItsButtonAndItsButtonClosesIt()
    {
        QFETCH(QString, type);
        Card card(type);
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QVERIFY(card.button && card.menu);

        // The first opening: the card and its triangle end on the button's top edge.
        QVERIFY(card.openNow());
        const QRectF box
            = card.content()->mapRectToScene(QRectF(0, 0, card.content()->width(), card.content()->height()));
        const QRectF buttonBox = card.button->mapRectToScene(QRectF(0, 0, card.button->width(), card.button->height()));
        QVERIFY2(box.bottom() <= buttonBox.top() + 1.5,
            qPrintable(
                QStringLiteral("card %1..%2, button from %3").arg(box.top()).arg(box.bottom()).arg(buttonBox.top())));
        QVERIFY(box.top() >= 0);
        QVERIFY(box.left() >= 0 && box.right() <= card.scene->window().width());
        // The triangle points at the button.
        QQuickItem* arrow = card.entry("DownArrow");
        QVERIFY(arrow);
        const QRectF arrowBox = arrow->mapRectToScene(QRectF(0, 0, arrow->width(), arrow->height()));
        QVERIFY(qAbs(arrowBox.center().x() - buttonBox.center().x()) < 2);

        // A press on its own button closes it, and nothing else happens.
        card.pressButton();
        QTRY_VERIFY(!card.menu->property("visible").toBool());
        QTest::qWait(100);
        QVERIFY(!card.menu->property("visible").toBool());
        QVERIFY(!card.scene->root()->property("open").toBool());
        QCOMPARE(card.commands.ran, QStringList());

        // A press elsewhere closes it too.
        QVERIFY(card.openNow());
        QTest::mouseClick(&card.scene->window(), Qt::LeftButton, {}, QPoint(880, 450));
        QTRY_VERIFY(!card.menu->property("visible").toBool());
        QVERIFY(!card.scene->root()->property("open").toBool());
        QCOMPARE(card.commands.ran, QStringList());
    }

    // Without a picture the entries that need one are there, disabled; the close entry closes.
    void theFileMenuShowsAllThirteenEntriesAndItsCloseEntry()
    {
        Card card(QStringLiteral("FileMenuCard"));
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QVERIFY(card.openNow());
        const QStringList always { "Open", "Paste", "NewWindow", "Close" };
        const QStringList needing { "Reload", "Print", "DeleteFile", "Save", "CopyFile", "DuplicateFile", "OpenWith",
            "ShowInFolder", "SaveAs" };
        for (const QString& name : always + needing) {
            QQuickItem* item = card.entry(name.toLatin1().constData());
            QVERIFY2(item, qPrintable(name + QStringLiteral(" is not shown")));
            QCOMPARE(item->isEnabled(), always.contains(name));
        }
        card.click(card.entry("Close"));
        QTRY_VERIFY(!card.menu->property("visible").toBool());
        QVERIFY(!card.scene->root()->property("open").toBool());
    }

    // With a file shown every entry is enabled; an entry that leaves the card open runs its command.
    void withAFileEveryFileEntryRunsAndSaveLeavesTheCardOpen()
    {
        Card card(QStringLiteral("FileMenuCard"));
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QImage picture(8, 8, QImage::Format_RGB32);
        card.vm->Orvixer()->setFileInfo(QFileInfo(QStringLiteral("/pictures/a.jpg")));
        card.vm->Orvixer()->setImageSource(QVariant::fromValue(picture));
        QVERIFY(card.openNow());
        for (const char* name : { "Reload", "Print", "DeleteFile", "Save", "CopyFile", "DuplicateFile", "OpenWith",
                 "ShowInFolder", "SaveAs" })
            QVERIFY2(card.entry(name) && card.entry(name)->isEnabled(), name);
        card.click(card.entry("Save"));
        QTRY_COMPARE(card.commands.ran, QStringList { QStringLiteral("Save") });
        QTest::qWait(100);
        QVERIFY(card.menu->property("visible").toBool());
    }

    // The slideshow's second half opens the eight intervals above the button; the card has no flip
    // or rotation entries.
    void theImageMenuOffersTheSlideshowIntervals()
    {
        Card card(QStringLiteral("ImageMenuCard"));
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QVERIFY(card.openNow());
        for (const char* absent : { "IsFlipped", "RotateLeft", "RotateRight" })
            QVERIFY2(!card.entry(absent), absent);
        QQuickItem* slideshow = card.entry("SlideShowButton");
        QVERIFY(slideshow);
        QQuickItem* chevron = test::QuickScene::itemNamed(slideshow, QStringLiteral("secondaryButton"), true);
        QVERIFY(chevron);
        card.click(chevron);
        QObject* intervals = card.scene->root()->findChild<QObject*>(QStringLiteral("SlideshowIntervals"));
        QVERIFY(intervals);
        QTRY_VERIFY(intervals->property("opened").toBool());
        QCOMPARE(intervals->property("count").toInt(), 8);
        const qreal menuBottom = intervals->property("y").toReal() + intervals->property("height").toReal();
        QVERIFY2(menuBottom <= 0.5, qPrintable(QString::number(menuBottom)));
    }

    void theToolsMenuShowsTheColourPickerDisabled()
    {
        Card card(QStringLiteral("ToolsMenuCard"));
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QVERIFY(card.openNow());
        QQuickItem* picker = card.entry("ColorPickerTool");
        QVERIFY(picker);
        QVERIFY(!picker->isEnabled());
        card.click(picker);
        QTest::qWait(100);
        QCOMPARE(card.commands.ran, QStringList());
        QVERIFY(card.menu->property("visible").toBool());
    }

    void aSwitchOfTheSettingsMenuLeavesItOpen()
    {
        Card card(QStringLiteral("SettingsMenuCard"));
        QVERIFY2(card.scene->ready(), qPrintable(card.scene->errors()));
        QVERIFY(card.openNow());
        QQuickItem* topMost = card.entry("StayTopMost");
        QVERIFY(topMost);
        card.click(topMost);
        QTRY_COMPARE(card.commands.ran, QStringList { QStringLiteral("SetTopMost") });
        QTest::qWait(100);
        QVERIFY(card.menu->property("visible").toBool());
    }
};

QTEST_MAIN(TestBarMenus)
#include "tst_BarMenus.moc"
