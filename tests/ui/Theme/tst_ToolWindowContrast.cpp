// Every tool window the launcher knows, with its tabs and its pop-ups (lists, menus, the calendar and
// the clock of the information window, the save question...), rendered offscreen on the software scene
// graph in the dark, light and glass looks: each text stands out at least 3 to 1 from what is drawn
// behind it (ContrastProbe.h says how both colours are read). The windows stay open while the look
// changes, dark, light, glass, then light again, so the live switches into and out of glass are
// checked too. Kinds registered later (new tool windows) are covered without a change here.
#include "core/Config/SettingsManager.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/TestFolders.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/CustomControls/QuickScene.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/Theme/ContrastProbe.h"
#include "tests/ui/Theme/ControlProbe.h"
#include "tests/ui/Theme/PopUpWalk.h"
#include "tests/ui/Theme/WindowScenes.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/OrvixTheme/ThemeManager.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/Main/SettingsViewController.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(Mervane_UiPlugin)

using namespace mervane;

class tst_ToolWindowContrast : public QObject
{
    Q_OBJECT

    using Scene = test::ToolWindowScene;

    static QList<QPair<QString, int>> looks()
    {
        return { { QStringLiteral("dark"), ui::ThemeManager::DarkTheme },
            { QStringLiteral("light"), ui::ThemeManager::LightTheme },
            { QStringLiteral("glass"), ui::ThemeManager::GlassTheme } };
    }

    // The texts that visible items under `item` show.
    static QStringList shownTexts(QQuickItem* item)
    {
        QStringList texts;
        if (!item || !item->isVisible())
            return texts;
        const QVariant text = item->property("text");
        if (text.metaType() == QMetaType::fromType<QString>() && !text.toString().isEmpty())
            texts << text.toString();
        for (QQuickItem* child : item->childItems())
            texts << shownTexts(child);
        return texts;
    }

    // What the walk over every tool window found.
    struct Findings
    {
        // What kept the walk from reading a window (one that did not open).
        QString error;
        QStringList texts;
        int textsMeasured = 0;
        QStringList sliders;
        int slidersMeasured = 0;
        QStringList boxes;
        int boxesMeasured = 0;
    };
    std::optional<Findings> m_findings;

    // One walk over every tool window, shared by the checks below, made when the first of them runs:
    // opening the windows is most of the time they take. Each look is read on freshly opened windows,
    // tabs and pop-ups - each page's texts and sliders, each pop-up's texts, the resize window's boxes -
    // then, with the windows still open, the next look (dark to light, light to glass, glass to light)
    // is read for the texts again, as a live switch leaves them.
    // Each window opens its pop-ups once: Qt 6.4's software scene graph can crash drawing a shape of a
    // pop-up reopened after its colours changed (the clock's rings), which the program does not meet
    // on its usual renderer and which is no part of what is measured here.
    const Findings& findings()
    {
        if (!m_findings)
            m_findings = walkEveryLook();
        return *m_findings;
    }

    static Findings walkEveryLook()
    {
        Findings found;
        Scene scene;
        const QStringList kinds = scene.launcher.kindNames();
        if (!kinds.contains(QStringLiteral("Settings")))
            found.error = QStringLiteral("the launcher knows no Settings window: ") + kinds.join(u',');
        const auto checkTexts = [&](const QString& where, QQuickWindow* window, QQuickItem* root) {
            for (const test::TextContrast& c : test::ContrastProbe::measure(window, root)) {
                ++found.textsMeasured;
                if (c.ratio < test::ContrastProbe::minimum)
                    found.texts << where + QStringLiteral(": ") + test::ContrastProbe::describe(c);
            }
        };
        const auto checkSliders = [&](const QString& where, QQuickWindow* window) {
            for (const test::ControlContrast& c : test::ControlProbe::measureSliders(window)) {
                ++found.slidersMeasured;
                if (c.ratio < test::ControlProbe::seen)
                    found.sliders << where + QStringLiteral(": ") + test::ControlProbe::describe(c);
            }
        };
        // The framed input boxes: the single-image resize window's size boxes and format list, and the
        // filter boxes of the key bindings and of the settings' file associations page.
        struct BoxWindow
        {
            const char* kind;
            int settingsTab; // the settings page the boxes are on, -1 for another window
            std::vector<const char*> boxes;
        };
        const BoxWindow boxWindows[] = {
            { "SingleImageResize", -1, { "PixelWidthTextBox", "PixelHeightTextBox", "ConversionComboBox" } },
            { "Keybindings", -1, { "FilterBox" } },
            { "Settings", 12, { "FilterBox" } },
        };
        const auto checkBoxes = [&](const QString& look, const QString& kind, QQuickWindow* window) {
            for (const BoxWindow& w : boxWindows) {
                if (kind != QLatin1String(w.kind))
                    continue;
                if (w.settingsTab >= 0) {
                    if (auto* pages = window->findChild<ui::SettingsViewController*>())
                        pages->selectTab(w.settingsTab);
                }
                test::ControlProbe::Parts boxes;
                for (const char* name : w.boxes) {
                    QQuickItem* input = nullptr;
                    const bool shown = mervane::test::waitFor([&] {
                        input = test::findItem(window->contentItem(), QString::fromLatin1(name));
                        return input && input->isVisible();
                    });
                    if (!shown) {
                        found.boxes << look + QStringLiteral(": no %1 in %2").arg(QLatin1String(name), kind);
                        continue;
                    }
                    boxes.emplace_back(
                        input->property("background").value<QQuickItem*>(), kind + u' ' + QString::fromLatin1(name));
                }
                const std::vector<test::ControlContrast> measured = test::ControlProbe::measure(window, boxes);
                found.boxesMeasured += int(measured.size());
                if (measured.size() != boxes.size())
                    found.boxes << look
                            + QStringLiteral(": %1 of %2 boxes drawn").arg(measured.size()).arg(boxes.size());
                for (const test::ControlContrast& c : measured) {
                    if (c.ratio < test::ControlProbe::drawn)
                        found.boxes << look + QStringLiteral(": ") + test::ControlProbe::describe(c);
                }
                // The settings window goes back to its first page, where the walk starts.
                if (w.settingsTab >= 0) {
                    if (auto* pages = window->findChild<ui::SettingsViewController*>())
                        pages->selectTab(0);
                }
            }
        };
        const auto walkAll = [&](const QString& look, const QList<QPair<QString, QQuickWindow*>>& windows, bool fresh) {
            for (const auto& [kind, window] : windows) {
                const QString where = look + u' ' + kind;
                test::PopUpWalk walk(window);
                walk.eachPage([&](const QString& page) {
                    checkTexts(where + page, window, nullptr);
                    if (!fresh)
                        return;
                    checkSliders(where + page, window);
                    walk.eachPopUp([&](const QString& popUp, QQuickItem* root) {
                        checkTexts(where + page + u' ' + popUp, window, root);
                    });
                });
            }
        };

        struct Step
        {
            const char* name;
            int theme;
            const char* switchedName;
            int switchedTo;
        };
        const Step steps[] = {
            { "dark", ui::ThemeManager::DarkTheme, "light (switched from dark)", ui::ThemeManager::LightTheme },
            { "light", ui::ThemeManager::LightTheme, "glass (switched from light)", ui::ThemeManager::GlassTheme },
            { "glass", ui::ThemeManager::GlassTheme, "light (switched from glass)", ui::ThemeManager::LightTheme },
        };
        for (const Step& step : steps) {
            ui::ThemeManager::SetTheme(step.theme);
            QList<QPair<QString, QQuickWindow*>> windows;
            for (const QString& kind : kinds) {
                QQuickWindow* window = scene.open(kind);
                if (!window) {
                    found.error = kind + QStringLiteral(" did not open");
                    return found;
                }
                windows.append({ kind, window });
                checkBoxes(QLatin1String(step.name), kind, window);
            }
            walkAll(QLatin1String(step.name), windows, true);
            ui::ThemeManager::SetTheme(step.switchedTo);
            walkAll(QLatin1String(step.switchedName), windows, false);
            scene.closeAll();
        }
        return found;
    }

private Q_SLOTS:
    void everyTextOfEveryToolWindowStandsOut()
    {
        const Findings& found = findings();
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        QVERIFY(found.textsMeasured > 0);
        test::ContrastProbe::report(found.texts);
    }

    // Every slider's track and handle on every page of every tool window shows, in the three looks.
    void everySliderOfEveryToolWindowShowsItsTrackAndHandle()
    {
        const Findings& found = findings();
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        // The settings pages, the resize window and the effects window hold sliders.
        QVERIFY(found.slidersMeasured > 3 * 40);
        test::ContrastProbe::report(found.sliders);
    }

    // The framed input boxes of the tool windows show their box in the three looks: without it they
    // read as plain numbers beside their captions (the single-image resize window's size boxes and
    // format list), or not at all (the filter boxes of the key bindings and the file associations).
    void inputBoxesShowInEveryLook()
    {
        const Findings& found = findings();
        QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
        QCOMPARE(found.boxesMeasured, 3 * 5);
        QVERIFY2(found.boxes.isEmpty(), qPrintable(found.boxes.join(u'\n')));
    }

    // Pages that show only after something ran, in the three looks: the batch window's progress page
    // after a batch with a file that fails (its quieter failure lines), and the key-bindings
    // window's box while it waits for a key.
    void pagesAfterARunStandOut()
    {
        Scene scene;
        const QString broken = scene.folder.filePath(QStringLiteral("broken.jpg"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xD8 not a picture"));
        file.close();
        QStringList failures;
        const auto check = [&](const QString& where, QQuickWindow* window, QQuickItem* root, int& measured) {
            for (const test::TextContrast& c : test::ContrastProbe::measure(window, root)) {
                ++measured;
                if (c.ratio < test::ContrastProbe::minimum)
                    failures << where + QStringLiteral(": ") + test::ContrastProbe::describe(c);
            }
        };
        for (const auto& [look, theme] : looks()) {
            ui::ThemeManager::SetTheme(theme);

            QQuickWindow* batchWindow = scene.open(QStringLiteral("BatchResize"));
            QVERIFY(batchWindow);
            auto* batch = qobject_cast<core::BatchResizeViewModel*>(scene.vm.BatchResizeViewModel());
            QVERIFY(batch);
            batch->fill({ scene.vm.Orvixer()->FileInfo().absoluteFilePath(), broken },
                scene.folder.filePath(QStringLiteral("out-") + look), 300, 200);
            batch->Start();
            QTRY_VERIFY_WITH_TIMEOUT(batch->IsFinished(), 20000);
            QCOMPARE(batch->FailedCount(), 1);
            int measured = 0;
            check(look + QStringLiteral(" batch progress"), batchWindow, nullptr, measured);
            // The log's rows, the failure's lines among them, were read.
            QVERIFY2(measured >= 3, qPrintable(look));
            // Between the log and the bar the page shows nothing of its own: no count of failures.
            const QStringList stray = shownTexts(batchWindow->contentItem())
                                          .filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s*--\\s*$")));
            QVERIFY2(stray.isEmpty(), qPrintable(look + QStringLiteral(": ") + stray.join(u'|')));

            QQuickWindow* keys = scene.open(QStringLiteral("Keybindings"));
            QVERIFY(keys);
            QQuickItem* box = nullptr;
            QTRY_VERIFY((box = test::findItem(keys->contentItem(), QStringLiteral("KeyBox_Next"))));
            box->forceActiveFocus();
            QTRY_VERIFY(box->property("capturing").toBool());
            QVERIFY(!box->property("text").toString().isEmpty());
            measured = 0;
            check(look + QStringLiteral(" key box waiting for a key"), keys, box, measured);
            QCOMPARE(measured, 1);
            scene.closeAll();
        }
        test::ContrastProbe::report(failures);
    }

    // The date rows' calendar and clock pop-ups, given room above and beside their buttons, on a tool
    // window's page: each opened once in a page made for each look (see above).
    void calendarAndClockStandOut()
    {
        Scene scene;
        QStringList failures;
        QStringList shown;
        for (const int theme :
            { ui::ThemeManager::DarkTheme, ui::ThemeManager::LightTheme, ui::ThemeManager::GlassTheme }) {
            ui::ThemeManager::SetTheme(theme);
            test::QuickScene page(R"(
                import QtQuick
                import Mervane.Ui
                Rectangle {
                    color: Theme.MainBackgroundColor
                    NoisyTextureFill { anchors.fill: parent }
                    DateTimePickerButtons {
                        x: 20
                        y: parent.height - 50
                        width: 420
                        selectedDateTime: "2024-03-14T10:20:30"
                    }
                }
            )",
                QSize(720, 560));
            QVERIFY2(page.ready(), qPrintable(page.errors()));
            // As a tool window: its fill over nothing (the screen shows it over black).
            page.window().setColor(Qt::transparent);
            test::PopUpWalk(&page.window()).eachPopUp([&](const QString& name, QQuickItem* root) {
                const auto found = test::ContrastProbe::measure(&page.window(), root);
                if (name.contains(QLatin1String("CalendarFlyout")) || name.contains(QLatin1String("ClockFlyout")))
                    shown << QString::number(theme) + u' ' + name + u' ' + QString::number(found.size());
                for (const test::TextContrast& c : found) {
                    if (c.ratio < test::ContrastProbe::minimum)
                        failures << QString::number(theme) + u' ' + name + QStringLiteral(": ")
                                + test::ContrastProbe::describe(c);
                }
                // The clock's hands are its reading, as its digits are.
                if (name.contains(QLatin1String("ClockFlyout"))) {
                    test::ControlProbe::Parts hands;
                    for (const char* hand : { "hourHand", "minuteHand" })
                        hands.emplace_back(test::findItem(root, QString::fromLatin1(hand)), QString::fromLatin1(hand));
                    QVERIFY(hands[0].first && hands[1].first);
                    for (const test::ControlContrast& c : test::ControlProbe::measure(&page.window(), hands)) {
                        shown << QString::number(theme) + u' ' + c.part;
                        if (c.ratio < test::ContrastProbe::minimum)
                            failures << QString::number(theme) + u' ' + name + QStringLiteral(": ")
                                    + test::ControlProbe::describe(c);
                    }
                }
            });
        }
        // The calendar and the clock in each look, each with texts measured, and the clock's two hands.
        QCOMPARE(shown.size(), 12);
        for (const QString& entry : shown)
            QVERIFY2(!entry.endsWith(QLatin1String(" 0")), qPrintable(entry));
        test::ContrastProbe::report(failures);
    }
};

QTEST_MAIN(tst_ToolWindowContrast)
#include "tst_ToolWindowContrast.moc"
