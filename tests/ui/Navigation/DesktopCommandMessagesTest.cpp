// Open with, show in folder and file properties, when the desktop cannot take the file: the window
// says so, in the language in force, for long enough to read it, and each time; when it can, nothing
// is said. Messages (the wallpaper's refusal among them) stay as long as their text takes to read.
#include "NavigationFixture.h"

#include "core/Localization/TranslationManager.h"
#include "ui/Input/PlatformCommands.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include <functional>

using namespace mervane;
using test::awaitTask;

namespace {

class DesktopCommandMessagesTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::TooltipHelper::StartTooltipSubscription(vm.get());
        // A language whose texts differ from their keys and from English.
        const QString language = folder.write(QStringLiteral("zh-CN.json"),
            R"({"OpenWithFailed":"无法启动任何程序来打开此文件。","ShowInFolderFailed":"无法显示该文件所在的文件夹。",)"
            R"("FilePropertiesFailed":"无法显示该文件的属性信息。"})");
        core::TranslationManager::InstallEmptyTranslation();
        awaitTask(core::TranslationManager::LoadLanguageFromFileAsync(language));
    }
    void TearDown() override
    {
        core::TranslationManager::InstallEmptyTranslation();
        NavigationFixture::TearDown();
    }
    int shownFor() const { return vm->ToolTip()->DisplayDuration(); }
};

TEST_F(DesktopCommandMessagesTest, TheDesktopsRefusalIsShownLongEnoughToRead)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    struct Case
    {
        const char* what;
        std::function<QCoro::Task<void>(ui::MainViewModel*, QString)> command;
        QString message;
        QString handed;
    };
    const Case cases[] {
        { "open with", &ui::PlatformCommands::OpenWithPath, QStringLiteral("无法启动任何程序来打开此文件。"),
            QStringLiteral("open with 00.jpg") },
        { "show in folder", &ui::PlatformCommands::LocateOnDiskPath, QStringLiteral("无法显示该文件所在的文件夹。"),
            QStringLiteral("show in folder 00.jpg") },
        { "file properties", &ui::PlatformCommands::ShowFilePropertiesPath,
            QStringLiteral("无法显示该文件的属性信息。"), QStringLiteral("properties of 00.jpg") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vm->ToolTip()->setMessage(QString());
        platform.handedToDesktop.clear();
        platform.desktopRefuses = false;
        awaitTask(c.command(vm.get(), files.at(0)));
        EXPECT_EQ(platform.handedToDesktop, QStringList { c.handed });
        EXPECT_TRUE(message().isEmpty()) << "a success said something: " << message().toStdString();

        platform.desktopRefuses = true;
        int shown = 0;
        const QMetaObject::Connection counting
            = QObject::connect(vm->ToolTip(), &ui::ToolTipViewModel::MessageChanged, vm.get(), [&] {
                  if (message() == c.message)
                      ++shown;
              });
        awaitTask(c.command(vm.get(), files.at(0)));
        EXPECT_EQ(message(), c.message);
        // Half a second, the time for a word or two, is too short for a sentence.
        EXPECT_GE(shownFor(), 2000);
        // Asked again, it is said again.
        awaitTask(c.command(vm.get(), files.at(0)));
        EXPECT_EQ(shown, 2);
        QObject::disconnect(counting);
    }
}

TEST(TooltipReadingTime, MessagesStayLongEnoughToRead)
{
    struct Row
    {
        const char* what;
        QString message;
        int atLeast;
        int atMost;
    };
    const Row rows[] {
        { "a word keeps the short time", QStringLiteral("Copied"), 0, ui::TooltipHelper::kDefaultDisplayMs },
        { "a sentence", QStringLiteral("This desktop offers no wallpaper setting that Mervane knows."), 2500, 5000 },
        { "a Chinese sentence counts its characters as words", QStringLiteral("桌面拒绝了该壁纸。"), 1500, 3000 },
        { "an endless text stops at a bound", QString(5000, QLatin1Char('x')), ui::TooltipHelper::kLongestReadingMs,
            ui::TooltipHelper::kLongestReadingMs },
    };
    for (const Row& row : rows) {
        const int ms = ui::TooltipHelper::readingMs(row.message);
        EXPECT_GE(ms, row.atLeast) << row.what;
        EXPECT_LE(ms, row.atMost) << row.what;
    }
}

} // namespace
