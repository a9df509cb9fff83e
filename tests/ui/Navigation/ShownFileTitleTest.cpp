// A file opened while something blocks navigation (an editor dialog over the view: the stitcher
// showing what it saved) is titled with its place in its folder, and the last picture of a folder
// opened in side-by-side display without looping is shown alone with its own place, never a blank
// view under "Loading…".
#include "NavigationFixture.h"

#include "core/Infrastructure/DialogState.h"

using namespace mervane;

namespace {

class ShownFileTitleTest : public test::NavigationFixture
{ };

struct TitleCase
{
    const char* name;
    bool sideBySide;
    bool dialogOpen;
    int opened;
    // What the title starts with and the place it counts.
    const char* startsWith;
    const char* place;
    // The picture beside it ("" for none).
    const char* second;
};

TEST_F(ShownFileTitleTest, TheOpenedFileIsTitledWithItsPlace)
{
    const TitleCase cases[] = {
        { "single, nothing open", false, false, 1, "01.jpg", " 2/3 ", "" },
        { "single, under a dialog", false, true, 1, "01.jpg", " 2/3 ", "" },
        { "pair, under a dialog", true, true, 0, "00.jpg", " 1/3 ", "01.jpg" },
        { "last alone, nothing open", true, false, 2, "02.jpg", " 3/3 ", "" },
        { "last alone, under a dialog", true, true, 2, "02.jpg", " 3/3 ", "" },
    };
    const QStringList files = makeFiles(3);
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::NavigationManager::reset();
        ui::settings::imageScaling().ShowImageSideBySide = c.sideBySide;
        std::optional<core::DialogState::Layer> dialog;
        if (c.dialogOpen)
            dialog.emplace(core::DialogState::instance().openLayer());
        open(files.at(c.opened));
        EXPECT_EQ(shownPicture(), QString::fromLatin1(c.startsWith));
        EXPECT_EQ(secondPicture(), QString::fromLatin1(c.second));
        EXPECT_TRUE(title().startsWith(QString::fromLatin1(c.startsWith))) << title().toStdString();
        EXPECT_TRUE(title().contains(QString::fromLatin1(c.place))) << title().toStdString();
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    }
}

// As the stitcher does: a new file written into the shown folder while its dialog is open, then
// opened; its title counts it in the folder at once, also when it is the last of a side-by-side
// folder.
TEST_F(ShownFileTitleTest, AFileWrittenUnderADialogIsTitledWithItsPlaceWhenOpened)
{
    for (const bool sideBySide : { false, true }) {
        SCOPED_TRACE(sideBySide ? "side by side" : "single");
        ui::NavigationManager::reset();
        ui::settings::imageScaling().ShowImageSideBySide = sideBySide;
        const QString subfolder = sideBySide ? QStringLiteral("pair") : QStringLiteral("one");
        const QStringList files = makeFiles(2, subfolder);
        open(files.at(0));
        const core::DialogState::Layer dialog = core::DialogState::instance().openLayer();
        open(folder.write(subfolder + QStringLiteral("/zz-stitched.jpg"), "x"));
        EXPECT_EQ(shownPicture(), QStringLiteral("zz-stitched.jpg"));
        EXPECT_TRUE(title().startsWith(QStringLiteral("zz-stitched.jpg"))) << title().toStdString();
        EXPECT_TRUE(title().contains(QStringLiteral(" 3/3 "))) << title().toStdString();
        EXPECT_FALSE(vm->MainWindow()->IsLoadingIndicatorShown());
    }
}

} // namespace
