// The markup of the program, read as text: every Qt Quick Controls type a view uses has a file of its
// own in our style (otherwise Qt's Basic look shows through), no view picks another style, and no
// view chooses a colour by branching on the theme (the palette's roles carry one value per look).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// Named: the test files of a folder are compiled together, and others have helpers of these names.
namespace mervane::test::markup {

QString sourceRoot()
{
    return QDir(QStringLiteral(MERVANE_TEST_DATA_DIR "/../..")).canonicalPath();
}

QString styleFolder()
{
    return sourceRoot() + QStringLiteral("/ui/OrvixTheme/Controls");
}

// Every markup file of the program (the views of ui/ and app/), the style's own files included.
QStringList markupFiles()
{
    QStringList files;
    for (const char* folder : { "ui", "app" }) {
        QDirIterator it(sourceRoot() + u'/' + QLatin1String(folder), { QStringLiteral("*.qml") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

bool inStyle(const QString& file)
{
    return file.startsWith(styleFolder() + u'/');
}

// Markup without comments and with every string emptied, so that words in them count for nothing.
QString stripped(const QString& text)
{
    static const QRegularExpression pieces(
        QStringLiteral(R"(//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|`(?:\\.|[^`\\])*`)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code;
    qsizetype from = 0;
    for (auto it = pieces.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        code += text.mid(from, m.capturedStart() - from);
        code += m.captured().startsWith(u'/') ? QStringLiteral(" ") : QStringLiteral("\"\"");
        from = m.capturedEnd();
    }
    code += text.mid(from);
    return code;
}

QString codeOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? stripped(QString::fromUtf8(in.readAll())) : QString();
}

QSet<QString> baseNames(const QString& folder)
{
    QSet<QString> names;
    for (const QFileInfo& file : QDir(folder).entryInfoList({ QStringLiteral("*.qml") }, QDir::Files))
        names.insert(file.completeBaseName());
    return names;
}

// The types Qt Quick Controls offers a style to draw: those its Basic style has a file for, less the
// ones that draw nothing.
QSet<QString> controlTypes()
{
    QSet<QString> types
        = baseNames(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/QtQuick/Controls/Basic"));
    for (const char* nonVisual : { "Action", "ActionGroup", "ButtonGroup", "CalendarModel" })
        types.remove(QLatin1String(nonVisual));
    return types;
}

// Types the program's own modules define under the same name as a control win over the control.
QSet<QString> ownTypes()
{
    QSet<QString> own;
    for (const QString& file : markupFiles()) {
        if (!inStyle(file))
            own.insert(QFileInfo(file).completeBaseName());
    }
    return own;
}

// The control types a file's code uses: `Name {`, `Name.attached` after an unqualified import of
// QtQuick.Controls, and `Q.Name` after `import QtQuick.Controls as Q`.
QSet<QString> controlsUsedIn(const QString& code, const QSet<QString>& controls, const QSet<QString>& own)
{
    QSet<QString> used;
    static const QRegularExpression plainImport(
        QStringLiteral(R"(^\s*import\s+QtQuick\.Controls(\s+[\d.]+)?\s*;?\s*$)"), QRegularExpression::MultilineOption);
    static const QRegularExpression namedImport(
        QStringLiteral(R"(^\s*import\s+QtQuick\.Controls(?:\s+[\d.]+)?\s+as\s+(\w+))"),
        QRegularExpression::MultilineOption);
    if (plainImport.match(code).hasMatch()) {
        static const QRegularExpression typeUse(QStringLiteral(R"((?<![\w.])([A-Z]\w*)\s*[{.])"));
        for (auto it = typeUse.globalMatch(code); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (controls.contains(name) && !own.contains(name))
                used.insert(name);
        }
    }
    for (auto imports = namedImport.globalMatch(code); imports.hasNext();) {
        const QRegularExpression qualified(
            QStringLiteral(R"((?<![\w.])%1\.([A-Z]\w*))").arg(QRegularExpression::escape(imports.next().captured(1))));
        for (auto it = qualified.globalMatch(code); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (controls.contains(name))
                used.insert(name);
        }
    }
    return used;
}

} // namespace mervane::test::markup

using namespace mervane::test;

TEST(StyleCoverage, TheScanSeesTheControlsOfAMarkupText)
{
    const QSet<QString> controls { QStringLiteral("Button"), QStringLiteral("ToolTip"), QStringLiteral("BusyIndicator"),
        QStringLiteral("Slider") };
    const QSet<QString> own { QStringLiteral("Slider") };
    const QString plain = markup::stripped(QStringLiteral(R"(import QtQuick
import QtQuick.Controls
// Busy {
Item {
    BusyIndicator { running: true }
    Button {
        text: "Slider {"
        ToolTip.visible: hovered
    }
    /* Menu { } */
    Slider {}
}
)"));
    // A busy indicator and a button; a tooltip through its attached properties; the slider is a type
    // of our own; words in comments and strings count for nothing.
    EXPECT_EQ(markup::controlsUsedIn(plain, controls, own),
        (QSet<QString> { QStringLiteral("Button"), QStringLiteral("ToolTip"), QStringLiteral("BusyIndicator") }));
    EXPECT_EQ(
        markup::controlsUsedIn(QStringLiteral("import QtQuick.Controls as QQC\nItem { QQC.Slider {} }"), controls, own),
        QSet<QString> { QStringLiteral("Slider") });
    // Without the import the names are someone else's.
    EXPECT_TRUE(markup::controlsUsedIn(QStringLiteral("import QtQuick\nItem { Button {} }"), controls, own).isEmpty());
}

TEST(StyleCoverage, EveryControlAViewUsesHasAFileInOurStyle)
{
    const QSet<QString> controls = markup::controlTypes();
    ASSERT_TRUE(controls.contains(QStringLiteral("Button"))) << "Qt's Basic style was not found";
    const QSet<QString> styled = markup::baseNames(markup::styleFolder());
    const QSet<QString> own = markup::ownTypes();
    int files = 0;
    for (const QString& file : markup::markupFiles()) {
        if (markup::inStyle(file))
            continue;
        ++files;
        for (const QString& name : markup::controlsUsedIn(markup::codeOf(file), controls, own))
            EXPECT_TRUE(styled.contains(name)) << qPrintable(QDir(markup::sourceRoot()).relativeFilePath(file))
                                               << " uses " << qPrintable(name) << ", which our style does not draw";
    }
    EXPECT_GT(files, 0);
}

TEST(StyleCoverage, NoViewPicksAnotherStyle)
{
    static const QRegularExpression otherStyle(
        QStringLiteral(
            R"(^\s*import\s+QtQuick\.Controls\.(Basic|Fusion|Material|Universal|Imagine|macOS|Windows|iOS)\b)"),
        QRegularExpression::MultilineOption);
    for (const QString& file : markup::markupFiles()) {
        const QRegularExpressionMatch m = otherStyle.match(markup::codeOf(file));
        EXPECT_FALSE(m.hasMatch()) << qPrintable(QDir(markup::sourceRoot()).relativeFilePath(file)) << " imports "
                                   << qPrintable(m.captured(0).trimmed());
    }
}

TEST(StyleCoverage, NoMarkupChoosesByTheTheme)
{
    // The dark/light/glass choice lives in the palette's roles and in the style's C++ looks.
    static const QRegularExpression branch(QStringLiteral(R"(\bTheme\s*\.\s*(isDark|glass|glassThemeEnabled)\b)"));
    for (const QString& file : markup::markupFiles()) {
        const QString code = markup::codeOf(file);
        for (auto it = branch.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ADD_FAILURE() << qPrintable(QDir(markup::sourceRoot()).relativeFilePath(file)) << ":"
                          << code.left(m.capturedStart()).count(u'\n') + 1 << " reads " << qPrintable(m.captured(0))
                          << "; take the colour from a palette role instead";
        }
    }
}
