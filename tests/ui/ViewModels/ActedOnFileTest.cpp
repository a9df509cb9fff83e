// The file commands act on the file the user sees: the picture on show, or the full gallery's
// highlighted tile, which hides it, while the full gallery is open.
#include "ui/ViewModels/ActedOnFile.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/Input/PlatformCommands.h"
#include "ui/Views/Main/RenameBox.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"

using namespace mervane;

namespace {

class ActedOnFileTest : public test::ViewModelFixture
{ };

TEST_F(ActedOnFileTest, TheFullGallerysHighlightedTileWhileItIsOpenElseTheShownPicture)
{
    const QString shown = m_folder.write(QStringLiteral("shown.png"), "x");
    const QString highlighted = m_folder.filePath(QStringLiteral("highlighted.png"));
    vm->Orvixer()->setFileInfo(QFileInfo(shown));
    gallery.highlighted = highlighted;
    ui::CommandMenuModel menu;
    menu.setRoot(vm.get());

    struct Case
    {
        const char* name;
        bool fullGallery;
        QString highlight;
        QString expected;
    };
    for (const Case& c : { Case { "bottom gallery or none", false, highlighted, shown },
             Case { "full gallery", true, highlighted, highlighted },
             Case { "full gallery without a highlight", true, QString(), shown } }) {
        vm->Gallery()->setIsFullGalleryOpen(c.fullGallery);
        gallery.highlighted = c.highlight;
        EXPECT_EQ(ui::ActedOnFile::path(vm.get()).toStdString(), c.expected.toStdString()) << c.name;
        // The keys' commands, the rename box and the menus all ask the same.
        EXPECT_EQ(ui::PlatformCommands::currentFilePath(vm.get()).toStdString(), c.expected.toStdString()) << c.name;
        EXPECT_EQ(ui::RenameBox::pathOf(vm.get()).toStdString(), c.expected.toStdString()) << c.name;
        menu.opened();
        EXPECT_EQ(menu.openedPath().toStdString(), c.expected.toStdString()) << c.name;
    }
}

} // namespace
