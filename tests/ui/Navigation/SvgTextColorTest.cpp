// SVG documents draw currentColor in the theme's text colour: the one on show follows a theme switch
// at once, and a neighbour preloaded before the switch is shown in the new colour too.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core/Imaging/SvgLoader.h"
#include "ui/Navigation/SvgTextColorFollower.h"
#include "ui/OrvixTheme/ThemeManager.h"

using namespace mervane;
using namespace mervane::test;

namespace {

class SvgTextColorTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
        // SVG documents are prepared as the program prepares them.
        ui::NavigationEnvironment::current().decode
            = [](const QFileInfo& file, std::stop_token, const core::FullResolutionAllowance&) {
                  return core::GetImageModel::getImageModel(file);
              };
        for (const char* name : { "01.svg", "02.svg" })
            folder.write(QString::fromLatin1(name),
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60">)"
                R"(<rect fill="currentColor" width="80" height="60"/></svg>)");
        follower = std::make_unique<ui::SvgTextColorFollower>(vm.get());
    }
    void TearDown() override
    {
        follower.reset();
        ui::ThemeManager::SetTheme(ui::ThemeManager::DarkTheme);
        NavigationFixture::TearDown();
    }

    bool shownIn(const char* colour) const
    {
        return vm->Orvixer()->ImageSource().toString().contains(QString::fromLatin1(colour));
    }

    std::unique_ptr<ui::SvgTextColorFollower> follower;
};

TEST_F(SvgTextColorTest, TheShownDocumentAndItsNeighbourFollowATheThemeSwitch)
{
    open(folder.filePath(QStringLiteral("01.svg")));
    ASSERT_EQ(shown(), QStringLiteral("01.svg"));
    ASSERT_EQ(vm->Orvixer()->ImageType(), core::ImageType::Svg);
    EXPECT_TRUE(shownIn(R"(fill="#E2E0E0")")) << vm->Orvixer()->ImageSource().toString().toStdString();
    // The neighbour is preloaded in the dark look.
    QTest::qWait(200);

    ui::ThemeManager::SetTheme(ui::ThemeManager::LightTheme);
    EXPECT_EQ(core::SvgLoader::mainTextColor(), QColor(0x42, 0x42, 0x42));
    EXPECT_TRUE(mervane::test::waitFor([&] { return shownIn(R"(fill="#424242")"); }, 5000))
        << vm->Orvixer()->ImageSource().toString().toStdString();
    EXPECT_EQ(shown(), QStringLiteral("01.svg"));

    awaitTask(ui::NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("02.svg"));
    EXPECT_TRUE(shownIn(R"(fill="#424242")")) << vm->Orvixer()->ImageSource().toString().toStdString();

    // The glass look's text colour is the dark one.
    ui::ThemeManager::SetTheme(ui::ThemeManager::GlassTheme);
    EXPECT_TRUE(mervane::test::waitFor([&] { return shownIn(R"(fill="#E2E0E0")"); }, 5000));
}

} // namespace
