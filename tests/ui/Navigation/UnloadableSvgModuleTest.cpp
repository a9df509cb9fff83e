// An SVG whose module file is there but cannot be loaded is shown as an unreadable picture with its
// message, as when the module is missing, never as a view that draws nothing. The suite runs in a
// process of its own: the SVG module is first asked for from the folder set here.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core/Infrastructure/LibraryModule.h"
#include "ui/Navigation/QuickLoad.h"

#include <memory>

using namespace mervane;
using namespace mervane::test;

namespace {

class UnloadableSvgModuleTest : public NavigationFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_modules = std::make_unique<TempFolder>();
        s_modules->write(QStringLiteral("mervane-svg.so"), "not a shared object");
        core::LibraryModule::useSearchFoldersForTests({ s_modules->path() });
    }
    static void TearDownTestSuite()
    {
        core::LibraryModule::useSearchFoldersForTests({});
        s_modules.reset();
    }

    void SetUp() override
    {
        NavigationFixture::SetUp();
        // SVG documents are prepared as the program prepares them; the rest keep their named stand-ins.
        ui::NavigationEnvironment::current().decode
            = [d = decoder](const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance&) {
                  if (file.suffix() == QLatin1String("svg"))
                      return core::GetImageModel::getImageModel(file);
                  return d->decode(file, stop);
              };
        makeFiles(1);
        folder.write(QStringLiteral("01.svg"),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60"><rect width="80" height="60"/></svg>)");
    }

    // Shown as a picture that cannot be read: nothing to draw, and the view knows it.
    void expectShownUnreadable()
    {
        EXPECT_EQ(shown(), QStringLiteral("01.svg"));
        EXPECT_NE(vm->Orvixer()->ImageType(), core::ImageType::Svg) << "left to draw nothing";
        EXPECT_FALSE(vm->Orvixer()->ImageSource().isValid());
    }
    // ... and told so, where an unreadable file is told.
    void expectToldUnreadable()
    {
        EXPECT_TRUE(mervane::test::waitFor([&] { return message().contains(QStringLiteral("01.svg")); }, 10000))
            << message().toStdString();
        expectShownUnreadable();
    }

    static inline std::unique_ptr<TempFolder> s_modules;
};

TEST_F(UnloadableSvgModuleTest, StartingWithTheSvgSaysItCannotBeShown)
{
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), folder.filePath(QStringLiteral("01.svg")), false));
    expectToldUnreadable();
}

TEST_F(UnloadableSvgModuleTest, SteppingToTheSvgSaysItCannotBeShown)
{
    open(folder.filePath(QStringLiteral("00.jpg")));
    ASSERT_EQ(shownPicture(), QStringLiteral("00.jpg"));
    // The preloader prepares the SVG beside it without its module.
    QTest::qWait(100);
    awaitTask(ui::NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(currentIndex(), 1);
    expectToldUnreadable();
}

TEST_F(UnloadableSvgModuleTest, OpeningTheSvgShowsItAsUnreadable)
{
    open(folder.filePath(QStringLiteral("01.svg")));
    expectShownUnreadable();
}

} // namespace
