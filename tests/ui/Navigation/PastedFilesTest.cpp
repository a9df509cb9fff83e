// Paste of files copied or cut in a file manager that offers them only in GNOME's list: the file
// opens here; an empty list pastes nothing and falls back to nothing else.
#include "NavigationFixture.h"

#include "ui/FileOperations/ClipboardPasteOperations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

using namespace mervane;
using test::awaitTask;

namespace {

class PastedFilesTest : public test::NavigationFixture
{
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        NavigationFixture::TearDown();
    }
    // The clipboard as GNOME's file manager fills it, with that one format and nothing else.
    static void offerGnomeList(const QByteArray& list)
    {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("x-special/gnome-copied-files"), list);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(PastedFilesTest, AFileCopiedOrCutInAFileManagerOpensHere)
{
    const QString photo = folder.write(QStringLiteral("pictures/a b#\u00FC.jpg"), "x");
    const QString other = folder.write(QStringLiteral("pictures/other.jpg"), "x");
    for (const QByteArray& verb : { QByteArray("copy"), QByteArray("cut") }) {
        SCOPED_TRACE(verb.constData());
        open(other);
        ASSERT_EQ(shown(), QStringLiteral("other.jpg"));
        offerGnomeList(verb + '\n' + QUrl::fromLocalFile(photo).toEncoded());
        awaitTask(ui::ClipboardPasteOperations::Paste(vm.get()));
        EXPECT_EQ(shown(), QStringLiteral("a b#\u00FC.jpg"));
        EXPECT_EQ(shownPicture(), QStringLiteral("a b#\u00FC.jpg"));
        // A paste opens the file: a cut one is not moved.
        EXPECT_TRUE(QFileInfo::exists(photo));
    }
}

TEST_F(PastedFilesTest, AnEmptyListOrOneWithoutLocalFilesPastesNothing)
{
    const QStringList files = makeFiles(2);
    open(files.at(0));
    for (const QByteArray& list : { QByteArray("copy"), QByteArray("copy\nsftp://host/01.jpg") }) {
        offerGnomeList(list);
        awaitTask(ui::ClipboardPasteOperations::Paste(vm.get()));
        EXPECT_EQ(shown(), QStringLiteral("00.jpg")) << list.constData();
    }
}

} // namespace
