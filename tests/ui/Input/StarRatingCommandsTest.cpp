// The star-rating commands of the command table: the rating goes into the current file, the
// information window's view model shows it, and the message overlay tells what happened.
#include "core/Exif/ExifFileReader.h"
#include "core/Exif/ExifTags.h"
#include "core/ViewModels/ExifViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/ToolTipViewModel.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::ui;
using mervane::test::awaitTask;

namespace {

// Runs the Set0Star to Set5Star commands by name through FunctionsMapper against a small JPEG
// written anew for each test. Three results are checked: the rating read back from disk, the
// rating held by an ExifViewModel and the text of the tooltip view model. SetUp binds the command
// table to the fixture's view model and starts the tooltip subscription before a command runs. The
// commands take their target from the file info set on Orvixer, so a test that sets none gives
// them no file to work on.
class StarRatingCommands : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        ViewModelFixture::SetUp();
        FunctionsMapper::instance().bindRoot(vm.get());
        TooltipHelper::StartTooltipSubscription(vm.get());
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        photo = m_folder.filePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(image.save(photo, "jpeg"));
    }

    void TearDown() override
    {
        // The tests allocate this view model themselves, so it is deleted here. The main view
        // model lets go of the pointer first and is not left holding a deleted object while the
        // base class tears down.
        if (auto* exif = vm->Exif()) {
            vm->setExif(nullptr);
            delete exif;
        }
        ViewModelFixture::TearDown();
    }

    std::optional<std::uint16_t> storedRating() const
    {
        const core::ExifFileContent content = core::ExifFileReader::readFile(photo);
        // Without an Exif profile the result is empty, which is not equal to a stored 0. That is
        // how the tests tell a rating of no stars from a file that was never rated.
        return content.Profile ? content.Profile->uint16(core::ExifTags::Rating) : std::nullopt;
    }

    QString photo;
};

} // namespace

TEST_F(StarRatingCommands, writeTheRatingIntoTheFileOnScreen)
{
    vm->Orvixer()->setFileInfo(QFileInfo(photo));
    for (int stars = 0; stars <= 5; ++stars) {
        awaitTask(FunctionsMapper::run(QStringLiteral("Set%1Star").arg(stars)));
        EXPECT_EQ(storedRating(), stars) << stars;
        EXPECT_FALSE(vm->ToolTip()->Message().isEmpty()) << stars;
    }
}

TEST_F(StarRatingCommands, theOpenInformationWindowShowsTheNewRating)
{
    auto* exif = new core::ExifViewModel;
    vm->setExif(exif);
    exif->setExifRating(2);
    vm->Orvixer()->setFileInfo(QFileInfo(photo));
    awaitTask(FunctionsMapper::run(QStringLiteral("Set4Star")));
    EXPECT_EQ(exif->ExifRating(), 4);
    // The rating 0 is stored as 0: the tag stays.
    awaitTask(FunctionsMapper::run(QStringLiteral("Set0Star")));
    EXPECT_EQ(exif->ExifRating(), 0);
    EXPECT_EQ(storedRating(), 0);
}

TEST_F(StarRatingCommands, aFileGoneFromDiskKeepsTheShownRatingAndSaysWhy)
{
    auto* exif = new core::ExifViewModel;
    vm->setExif(exif);
    exif->setExifRating(2);
    vm->Orvixer()->setFileInfo(QFileInfo(m_folder.filePath(QStringLiteral("gone.jpg"))));
    awaitTask(FunctionsMapper::run(QStringLiteral("Set5Star")));
    EXPECT_EQ(exif->ExifRating(), 2);
    EXPECT_EQ(vm->ToolTip()->Message(), core::ExifWriteResult::messageFor(core::ExifWriteProblem::MissingFile, false));
}

TEST_F(StarRatingCommands, withoutAFileNothingHappens)
{
    awaitTask(FunctionsMapper::run(QStringLiteral("Set3Star")));
    EXPECT_EQ(vm->ToolTip()->Message(), QString());
    EXPECT_FALSE(storedRating().has_value());
}

TEST_F(StarRatingCommands, keysReachThemOnlyOutsidePreviewMode)
{
    // The lookup follows the setting at the time of the call: Set4Star is null while preview mode
    // is on and found again once it is off, with no new binding in between.
    settings::ui().PreviewMode = true;
    EXPECT_EQ(FunctionsMapper::GetFunctionByName(QStringLiteral("Set4Star")), nullptr);
    settings::ui().PreviewMode = false;
    for (int stars = 0; stars <= 5; ++stars)
        EXPECT_NE(FunctionsMapper::GetFunctionByName(QStringLiteral("Set%1Star").arg(stars)), nullptr) << stars;
}
