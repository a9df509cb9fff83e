// The EXIF view model: what it shows for real files, its lists, and its rating and date commands;
// and the widths of the information window.
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ExifTags.h"
#include "core/Infrastructure/Command.h"
#include "core/Localization/TranslationManager.h"
#include "core/Platform/ProcessHelper.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "tests/support/AwaitTask.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using test::ExifFixtures;

namespace {

// The view model lives as long as one test, so values shown by an earlier update are still there
// at the next one. Several tests use this to check that an old value is cleared or kept.
class ExifViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override { TranslationManager::InstallEmptyTranslation(); }

    // Builds the model by hand instead of decoding the file, so a test can make the two disagree.
    // Size and density come from the arguments, and the 4 x 4 image merely fills its place. A
    // camera test thus reports 4000 x 3000 for a small file.
    ImageModelPtr modelOf(const QString& path, int width, int height, std::uint16_t dpiX = 96, std::uint16_t dpiY = 96)
    {
        auto model = std::make_shared<ImageModel>();
        model->FileInfo = QFileInfo(path);
        model->PixelWidth = width;
        model->PixelHeight = height;
        model->DpiX = dpiX;
        model->DpiY = dpiY;
        model->Image = QImage(4, 4, QImage::Format_RGB32);
        return model;
    }

    // Waits for the update to finish, so the expectations that follow see its final values.
    void update(const ImageModelPtr& model) { test::awaitTask(vm.UpdateExifValues(model)); }

    // Declared before the fixtures, which take the folder in their initialiser. Members are built
    // in this order and destroyed in reverse, so the folder outlives its user.
    test::TempFolder folder;
    ExifFixtures fixtures { folder };
    ExifViewModel vm;
};

} // namespace

TEST_F(ExifViewModelTest, listsFollowTheLanguageInForce)
{
    // Index 0 is the entry for no orientation, and 1 to 8 are the EXIF values, so a stored number
    // can serve directly as an index.
    EXPECT_EQ(vm.Orientations().size(), 9);
    // The words around the angle are empty in this translation, so only the number and its
    // separators remain: a leading space here, and a trailing comma and space for entry 5.
    EXPECT_EQ(vm.Orientations().at(3), QStringLiteral(" 180\u00B0"));
    EXPECT_EQ(vm.Orientations().at(5), QStringLiteral(" 270\u00B0, "));
    // Four entries cover the units 0 to 3, even though their texts are empty here.
    EXPECT_EQ(vm.ResolutionUnits(), (QStringList { QString(), QString(), QString(), QString() }));
    EXPECT_EQ(vm.ColorRepresentations().at(3), QStringLiteral("Uncalibrated"));
    // Again the position is what counts: 54 entries run from 0 to 53, and the last one is checked
    // by its index.
    EXPECT_EQ(vm.Compressions().size(), 54);
    EXPECT_EQ(vm.Compressions().at(1), QStringLiteral("Uncompressed"));
    EXPECT_EQ(vm.Compressions().at(53), QStringLiteral("Pentax PEF Compressed"));
}

TEST_F(ExifViewModelTest, aCameraJpegShowsResolutionAspectAndDepth)
{
    const QString path = fixtures.picture(QStringLiteral("camera.jpg"), "jpeg");
    ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) {
        exif["Exif.Image.XResolution"] = Exiv2::URational(72, 1);
        exif["Exif.Image.YResolution"] = Exiv2::URational(72, 1);
        // The tag needs three numbers, one for each channel, so it is added as a list of shorts.
        // Their sum, 8 + 8 + 8, is the depth of 24 expected below.
        Exiv2::UShortValue bits;
        bits.read("8 8 8");
        exif.add(Exiv2::ExifKey("Exif.Image.BitsPerSample"), &bits);
        exif["Exif.Image.Make"] = std::string("Acme");
        exif["Exif.Image.Rating"] = uint16_t(3);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
        exif["Exif.Photo.ExposureBiasValue"] = Exiv2::Rational(-1, 3);
        exif["Exif.Photo.DateTimeOriginal"] = std::string("2024:05:17 14:03:22");
        exif["Exif.GPSInfo.GPSAltitude"] = Exiv2::URational(355, 10);
    });
    // The pixel size comes from the model: 4000 x 3000 reduces by 1000 to 4:3 and makes 12 million
    // pixels.
    update(modelOf(path, 4000, 3000));
    // The 72 in the file wins over the 96 the model carries.
    EXPECT_EQ(vm.Resolution(), QStringLiteral("72 x 72 Dpi"));
    // The language in force has no text for the word after the ratio.
    EXPECT_TRUE(vm.AspectRatio().startsWith(QStringLiteral("4:3 (")));
    EXPECT_EQ(vm.BitDepth(), QStringLiteral("24"));
    EXPECT_EQ(vm.SizeMp(), QStringLiteral("12 MegaPixels"));
    EXPECT_EQ(vm.CameraMaker(), QStringLiteral("Acme"));
    EXPECT_EQ(vm.ExifRating(), 3);
    // Fractions are shown as stored: 28/10 is not reduced to 14/5 and not turned into 2.8.
    EXPECT_EQ(vm.FNumber(), QStringLiteral("28/10"));
    EXPECT_EQ(vm.ExposureBias(), QStringLiteral("-1/3"));
    EXPECT_EQ(vm.DateTaken(), QStringLiteral("2024-05-17T14:03:22"));
    // The altitude is divided out, unlike the aperture: 355/10 becomes 35.5.
    EXPECT_EQ(vm.Altitude(), QStringLiteral("35.5 Meter"));
    EXPECT_EQ(vm.ColorRepresentation(), 0);
    // The file holds no unit tag, so the unit shown is 0, although the resolution above was taken
    // as dots per inch.
    EXPECT_EQ(vm.ResolutionUnit(), 0);
    // An altitude alone is no position, so there are neither coordinates nor a link.
    EXPECT_EQ(vm.Latitude(), QString());
    EXPECT_EQ(vm.GoogleLink(), QString());
}

TEST_F(ExifViewModelTest, aResolutionCountsOnlyWithItsUnit)
{
    using Fill = std::function<void(Exiv2::ExifData&)>;
    // Returns a function that writes the same density for both axes, and the unit only if one is
    // given. The captures are by value because the returned function outlives this call.
    const auto exifResolution = [](std::uint32_t numerator, std::optional<std::uint16_t> unit) -> Fill {
        return [numerator, unit](Exiv2::ExifData& exif) {
            exif["Exif.Image.XResolution"] = Exiv2::URational(numerator, 1);
            exif["Exif.Image.YResolution"] = Exiv2::URational(numerator, 1);
            if (unit)
                exif["Exif.Image.ResolutionUnit"] = *unit;
        };
    };
    // Centimetre densities are converted by 2.54: 100 becomes 254, and 118 becomes 299.72. The
    // print size is pixels divided by density, so 300 / 254 = 1.18 inches and 300 / 72 = 4.17
    // inches. In the row with no EXIF unit, inches are assumed. Unit 1 in EXIF, like unit 0 in
    // JFIF, leaves the density without a meaning, so both texts stay empty.
    const struct
    {
        const char* name;
        // The JFIF density: its unit (0 none, 1 inches, 2 centimetres) and its two numbers.
        int jfifUnit;
        int jfifX;
        int jfifY;
        // An empty function means that the file gets no EXIF, so only its JFIF density can count.
        Fill exif;
        const char* resolution;
        const char* printSizeInch;
    } cases[] = {
        { "jfif-inches.jpg", 1, 300, 150, {}, "300 x 150 Dpi", "1 x 1 Inches" },
        { "jfif-centimetres.jpg", 2, 100, 100, {}, "254 x 254 Dpi", "1.18 x 0.59 Inches" },
        // An aspect ratio, as ImageMagick writes it: the decoder's default density does not stand in.
        { "jfif-aspect.jpg", 0, 1, 1, {}, "", "" },
        { "exif-aspect.jpg", 0, 1, 1, exifResolution(1, 1), "", "" },
        { "exif-inches-by-default.jpg", 0, 1, 1, exifResolution(72, std::nullopt), "72 x 72 Dpi",
            "4.17 x 2.08 Inches" },
        { "exif-centimetres.jpg", 0, 1, 1, exifResolution(118, 3), "299.72 x 299.72 Dpi", "1 x 0.5 Inches" },
    };
    for (const auto& c : cases) {
        const QString path = fixtures.picture(QString::fromLatin1(c.name), "jpeg", 300, 150);
        ExifFixtures::setJfifDensity(path, c.jfifUnit, c.jfifX, c.jfifY);
        if (c.exif)
            ExifFixtures::addExif(path, c.exif);
        update(modelOf(path, 300, 150));
        EXPECT_EQ(vm.Resolution(), QLatin1String(c.resolution)) << c.name;
        EXPECT_EQ(vm.PrintSizeInch(), QLatin1String(c.printSizeInch)) << c.name;
        // The size in centimetres must appear and vanish together with the resolution it is worked
        // out from.
        EXPECT_EQ(vm.PrintSizeCm().isEmpty(), vm.Resolution().isEmpty()) << c.name;
        // The megapixels need no density.
        EXPECT_TRUE(vm.SizeMp().endsWith(QStringLiteral(" MegaPixels"))) << c.name;
    }
}

TEST_F(ExifViewModelTest, aPictureTheImagingLibraryCannotLookAtKeepsTheDecodersDensity)
{
    const QString path = folder.write(QStringLiteral("drawing.svg"),
        QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48"></svg>)"));
    // The drawing gives the library nothing to read, so the model's own density is used: 96 / 96 =
    // 1 inch and 48 / 96 = 0.5 inch. This differs from a JPEG that could be read but states no
    // unit, where the density stays empty.
    update(modelOf(path, 96, 48, 96, 96));
    EXPECT_EQ(vm.Resolution(), QStringLiteral("96 x 96 Dpi"));
    EXPECT_EQ(vm.PrintSizeInch(), QStringLiteral("1 x 0.5 Inches"));
}

TEST_F(ExifViewModelTest, aTurnedPhotoShowsItsOrientation)
{
    const QString path = fixtures.picture(QStringLiteral("turned.jpg"), "jpeg");
    ExifFixtures::addExif(path, [](Exiv2::ExifData& exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    // The decoder turns the pixels upright and keeps no orientation with them.
    update(modelOf(path, 16, 24));
    // The model records no orientation, so the 6 stored in the file is shown.
    EXPECT_EQ(vm.Orientation(), 6);
    // One it keeps is the one shown.
    const ImageModelPtr recorded = modelOf(path, 16, 24);
    // The model now says 180 degrees, which is orientation 3, and this takes precedence over the 6
    // still in the file.
    recorded->ExifOrientation = ExifOrientation::Rotate180;
    update(recorded);
    EXPECT_EQ(vm.Orientation(), 3);
    update(modelOf(fixtures.picture(QStringLiteral("upright.jpg"), "jpeg"), 24, 16));
    // Neither the new file nor its model has an orientation, so the 3 from the previous update
    // must go back to 0.
    EXPECT_EQ(vm.Orientation(), 0);
}

TEST_F(ExifViewModelTest, aPngWithoutExifShowsItsTextChunks)
{
    QImage image(10, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The text is stored in the picture under its own key; no EXIF is added to this file.
    image.setText(QStringLiteral("Comment"), QStringLiteral("A comment"));
    const QString path = folder.filePath(QStringLiteral("texts.png"));
    ASSERT_TRUE(image.save(path, "png"));
    update(modelOf(path, 10, 5));
    EXPECT_EQ(vm.Comment(), QStringLiteral("A comment"));
    EXPECT_EQ(vm.BitDepth(), QStringLiteral("24"));
    // The times the file system keeps are no date of the picture.
    EXPECT_EQ(vm.DateTaken(), QString());

    // A creation date the file holds is.
    image.setText(QStringLiteral("date:create"), QStringLiteral("2024-05-17 14:03:22"));
    // Setting the text changed only the picture in memory, so the file has to be saved again
    // before the update can find the date.
    ASSERT_TRUE(image.save(path, "png"));
    update(modelOf(path, 10, 5));
    // The date in the text chunk uses dashes, not the colons of EXIF, and still comes out in the
    // ISO form.
    EXPECT_EQ(vm.DateTaken(), QStringLiteral("2024-05-17T14:03:22"));
}

TEST_F(ExifViewModelTest, aFileWithoutADateHasNoDateTaken)
{
    for (const char* format : { "jpeg", "png", "webp", "tiff" }) {
        const QString path = fixtures.picture(QStringLiteral("plain.") + QLatin1String(format), format);
        // A date is put in place before each update, so an update that merely left the property
        // alone would fail here.
        vm.setDateTaken(QStringLiteral("2000-01-01T00:00:00"));
        update(modelOf(path, 24, 16));
        EXPECT_EQ(vm.DateTaken(), QString()) << format;
    }
}

TEST_F(ExifViewModelTest, aMissingFileChangesNothing)
{
    // A name is set by hand first. An update for a file that does not exist must return without
    // clearing it, in contrast to the dates above, which an existing file does reset.
    vm.setAuthors(QStringLiteral("kept"));
    update(modelOf(folder.filePath(QStringLiteral("gone.jpg")), 10, 10));
    EXPECT_EQ(vm.Authors(), QStringLiteral("kept"));
}

TEST_F(ExifViewModelTest, ratingCommandWritesTheFileAndShowsTheRating)
{
    const QString path = fixtures.picture(QStringLiteral("rate.jpg"), "jpeg");
    // The command receives the path as its parameter. Its effect is checked twice, in the view
    // model and in the file read back.
    test::awaitTask(vm.SetExifRating3Command()->executeAsync(path));
    EXPECT_EQ(vm.ExifRating(), 3);
    EXPECT_EQ(ExifFixtures::profileOf(path).uint16(ExifTags::Rating), 3);

    // The spy is attached after the first command, so the count covers only the failing one.
    QSignalSpy messages(&vm, &ExifViewModel::messageRaised);
    // The write fails because the file is missing. The rating shown must stay at 3 instead of
    // jumping to 5, and the user gets exactly one message.
    test::awaitTask(vm.SetExifRating5Command()->executeAsync(folder.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_EQ(vm.ExifRating(), 3);
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(ExifViewModelTest, dateTakenCommandWritesOnlyADate)
{
    const QString path = fixtures.picture(QStringLiteral("date.jpg"), "jpeg");
    const QByteArray before = ExifFixtures::bytesOf(path);
    // No date has been set yet, so the command must leave the file byte for byte as it was.
    test::awaitTask(vm.SetDateTakenCommand()->executeAsync(QVariant::fromValue(QFileInfo(path))));
    EXPECT_EQ(ExifFixtures::bytesOf(path), before);
    vm.setDateTaken(QStringLiteral("2024-05-20T10:30:00"));
    test::awaitTask(vm.SetDateTakenCommand()->executeAsync(QVariant::fromValue(QFileInfo(path))));
    // The property holds the ISO form, while the file gets the EXIF form with colons in the date
    // and a space before the time.
    EXPECT_EQ(ExifFixtures::profileOf(path).text(ExifTags::DateTimeOriginal), QStringLiteral("2024:05:20 10:30:00"));
}

TEST_F(ExifViewModelTest, mapCommandsOpenOnlyTheirLinks)
{
    QList<QUrl> opened;
    // The replacement records each address instead of starting a browser, and returns true to
    // report success. It refers to the local list, so it must be taken out again before that list
    // goes away.
    ProcessHelper::setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // The link is still empty at this point, so nothing may be opened.
    vm.OpenGoogleLinkCommand()->execute();
    vm.setBingLink(QStringLiteral("https://www.bing.com/maps?cp=1~2&lvl=16.0&sty=c"));
    vm.OpenBingLinkCommand()->execute();
    // The property accepts a file address; it is the command that must refuse to open it.
    vm.setGoogleLink(QStringLiteral("file:///etc/passwd"));
    vm.OpenGoogleLinkCommand()->execute();
    // Restored before the assertion below, because a failing ASSERT leaves the test at once and
    // would otherwise leave the recorder in place.
    ProcessHelper::setOpener({});
    // Three commands ran and one address arrived: the valid one.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QStringLiteral("www.bing.com"));
}

TEST(ImageInfoWindowViewModelTest, widthsFollowTheViewWidth)
{
    // The rows lie on both sides of the widths at which the layout changes: the copy button is off
    // at 100, the extra buttons at 600. Half lines are the half width less 20 up to 1000, as in
    // 600 / 2 - 20 = 280, and less 65 in the two widest rows, as in 1100 / 2 - 65 = 485. At 100
    // some widths turn negative and are not raised to zero.
    const struct
    {
        double width;
        bool copy;
        bool extra;
        double maxWidth;
        double extraMaxWidth;
        double box;
        double xl;
        double xxl;
        double halfLine;
    } cases[] = {
        { 600, true, false, 0, 0, 480, 480, 490, 280 },
        { 900, true, true, 0, 0, 743, 743, 743, 430 },
        { 1000, true, true, 0, 0, 324, 828, 818, 480 },
        { 1100, true, true, 135, 0, 374, 928, 918, 485 },
        { 1400, true, true, 135, 135, 527, 1234, 1224, 635 },
        { 100, false, false, 0, 0, -20, -20, -10, 30 },
    };
    for (const auto& c : cases) {
        // A new view model for each row keeps a width from the row before out of the result.
        ImageInfoWindowViewModel vm;
        vm.ResponsiveResizeUpdate(c.width, 10);
        EXPECT_EQ(vm.IsCopyButtonEnabled(), c.copy) << c.width;
        EXPECT_EQ(vm.IsExtraButtonsEnabled(), c.extra) << c.width;
        EXPECT_DOUBLE_EQ(vm.TextBoxMaxWidth(), c.maxWidth) << c.width;
        EXPECT_DOUBLE_EQ(vm.ExtraTextBoxMaxWidth(), c.extraMaxWidth) << c.width;
        EXPECT_DOUBLE_EQ(vm.TextBoxWidth(), c.box) << c.width;
        EXPECT_DOUBLE_EQ(vm.TextBoxXlWidth(), c.xl) << c.width;
        EXPECT_DOUBLE_EQ(vm.TextBoxXxlWidth(), c.xxl) << c.width;
        EXPECT_DOUBLE_EQ(vm.HalfLineWidth(), c.halfLine) << c.width;
    }
    // These are the values before the first resize, which a window shows until it reports its
    // width.
    ImageInfoWindowViewModel fresh;
    EXPECT_EQ(fresh.TextWidth(), 100);
    EXPECT_DOUBLE_EQ(fresh.TextBoxWidth(), 180);
}
