/*
 * Checks how a start argument is picked from a command line and turned into the bytes that are
 * handed over. The results depend on which files exist, so the fixture moves the process into a
 * temporary folder and the tests create files there under relative names. CommandLine imitates the
 * argc and argv pair that takeExistingPath() edits in place. Names are compared as bytes, since a
 * file name need not be valid text.
 */
#include "core/SingleInstance/StartArgument.h"
#include "tests/support/TestFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using mervane::core::StartArgument;
using mervane::test::TempFolder;

namespace {

// The test runs in a working folder of its own.
class StartArgumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    // Runs before the folder member is destroyed, so the process has left the folder by then. The
    // working folder belongs to the whole process, and later tests need the old one back.
    void TearDown() override { QDir::setCurrent(previous); }

    TempFolder folder;
    QString previous;
};

// A command line as main() receives it.
struct CommandLine
{
    explicit CommandLine(std::vector<QByteArray> arguments)
        : storage(std::move(arguments))
    {
        // The pointers lead into the byte arrays in storage, so storage must not change after this
        // loop.
        for (QByteArray& argument : storage)
            pointers.push_back(argument.data());
        // argv ends with a null pointer that argc does not count.
        pointers.push_back(nullptr);
        argc = int(storage.size());
    }
    QList<QByteArray> remaining() const
    {
        // Reads through argc and pointers, not storage, because only those two show what was taken
        // out.
        QList<QByteArray> left;
        for (int i = 0; i < argc; ++i)
            left.append(QByteArray(pointers[std::size_t(i)]));
        return left;
    }
    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    int argc = 0;
};

} // namespace

TEST_F(StartArgumentTest, AFileNamedLikeAQtOptionIsTakenBeforeQtSeesIt)
{
    folder.write(QStringLiteral("-reverse"), "pixels");
    CommandLine file({ "mervane", "-reverse", "-platform", "offscreen" });
    // The taken name leaves the list: argc drops from 4 to 3 and the later pointers move up by
    // one.
    const std::optional<StartArgument> taken = StartArgument::takeExistingPath(file.argc, file.pointers.data());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->bytes(), QByteArray("-reverse"));
    EXPECT_EQ(file.remaining(), (QList<QByteArray> { "mervane", "-platform", "offscreen" }));

    // An option that names no file is left to Qt; the argument is what remains after it.
    CommandLine option({ "mervane", "-platform", "offscreen", "x.jpg" });
    EXPECT_FALSE(StartArgument::takeExistingPath(option.argc, option.pointers.data()));
    EXPECT_EQ(option.argc, 4);
    // A count of 1 is the program name alone, which gives an empty argument.
    EXPECT_EQ(StartArgument::remaining(1, option.pointers.data()).bytes(), QByteArray());
    EXPECT_EQ(StartArgument::remaining(2, option.pointers.data()).bytes(), QByteArray("-platform"));
}

TEST_F(StartArgumentTest, FilePathsAreHandedOverAbsoluteAndEverythingElseAsItIs)
{
    folder.write(QStringLiteral("x.jpg"), "pixels");
    folder.makeDir(QStringLiteral("sub"));
    // Asked from the system and not from folder.path(), as the two can differ when a symbolic link
    // is in the path.
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    EXPECT_EQ(StartArgument("x.jpg").forHandOff(), here + "/x.jpg");
    EXPECT_EQ(StartArgument("sub").forHandOff(), here + "/sub");
    EXPECT_EQ(StartArgument(here + "/x.jpg").forHandOff(), here + "/x.jpg");
    // None of these names an existing file, so not even "missing.jpg" is made absolute.
    for (const QByteArray& text : { QByteArray("missing.jpg"), QByteArray("https://example.com/a.png"),
             QByteArray("data:image/png;base64,iVBORw0KGgo="), QByteArray("file:///tmp/a.png") })
        EXPECT_EQ(StartArgument(text).forHandOff(), text);
}

TEST_F(StartArgumentTest, NamesThatAreNotTextKeepTheirBytes)
{
    const QByteArray name("b\xff.jpg");
    const QByteArray native = QFile::encodeName(QDir::currentPath()) + '/' + name;
    // The file has to exist for the name to become absolute. fopen() takes the raw bytes, with no
    // detour through QString.
    FILE* created = std::fopen(native.constData(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);

    const StartArgument argument(name);
    // The byte FF never occurs in UTF-8, so there is no text form, yet the handed-over bytes stay
    // exact.
    EXPECT_FALSE(argument.text());
    EXPECT_EQ(argument.forHandOff(), native);
    EXPECT_EQ(StartArgument(QByteArray("\xc3\x9f.jpg")).text(), QStringLiteral("ß.jpg"));
    // C3 opens a two-byte sequence that never ends here; empty input counts as valid.
    EXPECT_FALSE(StartArgument::isUtf8("\xc3"));
    EXPECT_TRUE(StartArgument::isUtf8(""));
    std::remove(native.constData());
}
