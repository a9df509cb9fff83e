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

private Q_SLOTS:
    void everyTextOfEveryToolWindowStandsOut()
    {
        Scene scene;
        const QStringList kinds = scene.launcher.kindNames();
        QVERIFY(kinds.contains(QStringLiteral("Settings")));
        QStringList failures;
        int measured = 0;
        const auto check = [&](const QString& where, QQuickWindow* window, QQuickItem* root) {
            for (const test::TextContrast& c : test::ContrastProbe::measure(window, root)) {
                ++measured;
                if (c.ratio < test::ContrastProbe::minimum)
                    failures << where + QStringLiteral(": ") + test::ContrastProbe::describe(c);
            }
        };
        const auto walkAll
            = [&](const QString& look, const QList<QPair<QString, QQuickWindow*>>& windows, bool popUps) {
                  for (const auto& [kind, window] : windows) {
                      const QString where = look + u' ' + kind;
                      test::PopUpWalk walk(window);
                      walk.eachPage([&](const QString& page) {
                          check(where + page, window, nullptr);
                          if (popUps)
                              walk.eachPopUp([&](const QString& popUp, QQuickItem* root) {
                                  check(where + page + u' ' + popUp, window, root);
                              });
                      });
                  }
              };

        // Each look on freshly opened windows, tabs and pop-ups; then, with the windows still open, the
        // next look (dark to light, light to glass, glass to light), as a live switch leaves them.
        // Each window opens its pop-ups once: Qt 6.4's software scene graph can crash drawing a shape
        // of a pop-up reopened after its colours changed (the clock's rings), which the program does
        // not meet on its usual renderer and which is no part of what is measured here.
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
                QVERIFY2(window, qPrintable(kind + QStringLiteral(" did not open")));
                windows.append({ kind, window });
            }
            walkAll(QLatin1String(step.name), windows, true);
            ui::ThemeManager::SetTheme(step.switchedTo);
            walkAll(QLatin1String(step.switchedName), windows, false);
            scene.closeAll();
        }
        QVERIFY(measured > 0);
        test::ContrastProbe::report(failures);
    }

    // Every slider's track and handle on every page of every tool window shows, in the three looks.
    void everySliderOfEveryToolWindowShowsItsTrackAndHandle()
    {
        Scene scene;
        QStringList failures;
        int measured = 0;
        for (const auto& [look, theme] : looks()) {
            ui::ThemeManager::SetTheme(theme);
            for (const QString& kind : scene.launcher.kindNames()) {
                QQuickWindow* window = scene.open(kind);
                QVERIFY2(window, qPrintable(kind + QStringLiteral(" did not open")));
                test::PopUpWalk(window).eachPage([&](const QString& page) {
                    for (const test::ControlContrast& c : test::ControlProbe::measureSliders(window)) {
                        ++measured;
                        if (c.ratio < test::ControlProbe::seen)
                            failures << look + u' ' + kind + page + QStringLiteral(": ")
                                    + test::ControlProbe::describe(c);
                    }
                });
            }
            scene.closeAll();
        }
        // The settings pages, the resize window and the effects window hold sliders.
        QVERIFY(measured > 3 * 40);
        test::ContrastProbe::report(failures);
    }

    // The framed input boxes of the tool windows show their box in the three looks: without it they
    // read as plain numbers beside their captions (the single-image resize window's size boxes and
    // format list), or not at all (the filter boxes of the key bindings and the file associations).
    void inputBoxesShowInEveryLook()
    {
        struct Window
        {
            const char* kind;
            int settingsTab; // the settings page the boxes are on, -1 for another window
            std::vector<const char*> boxes;
        };
        const Window windows[] = {
            { "SingleImageResize", -1, { "PixelWidthTextBox", "PixelHeightTextBox", "ConversionComboBox" } },
            { "Keybindings", -1, { "FilterBox" } },
            { "Settings", 12, { "FilterBox" } },
        };
        Scene scene;
        QStringList failures;
        for (const auto& [look, theme] : looks()) {
            ui::ThemeManager::SetTheme(theme);
            for (const Window& w : windows) {
                QQuickWindow* window = scene.open(QString::fromLatin1(w.kind));
                QVERIFY2(window, w.kind);
                if (w.settingsTab >= 0) {
                    auto* pages = window->findChild<ui::SettingsViewController*>();
                    QVERIFY(pages);
                    pages->selectTab(w.settingsTab);
                }
                test::ControlProbe::Parts boxes;
                for (const char* name : w.boxes) {
                    QQuickItem* input = nullptr;
                    QTRY_VERIFY2((input = test::findItem(window->contentItem(), QString::fromLatin1(name)))
                            && input->isVisible(),
                        name);
                    boxes.emplace_back(input->property("background").value<QQuickItem*>(),
                        QString::fromLatin1(w.kind) + u' ' + QString::fromLatin1(name));
                }
                const std::vector<test::ControlContrast> measured = test::ControlProbe::measure(window, boxes);
                QCOMPARE(measured.size(), boxes.size());
                for (const test::ControlContrast& c : measured) {
                    if (c.ratio < test::ControlProbe::drawn)
                        failures << look + QStringLiteral(": ") + test::ControlProbe::describe(c);
                }
            }
            scene.closeAll();
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // Pages that show only after something ran, in the three looks: the batch window's progress page
    // after a batch with a file that fails (its quieter failure lines and count), and the key-bindings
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
