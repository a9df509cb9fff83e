// Every icon key the program names exists in the icon set with the kind its slot takes. A slot shows
// nothing for a misspelt key or one of the other kind, silently but for a log line, so the keys are
// checked where they are written: each string literal given to `iconImage` (a drawn icon), `iconData`
// (a geometry), a VectorIcon's `icon` (of the VectorIcon's `kind`, either without one) or an
// `iconKey` (either) in the QML of ui/ and app/, and the keys of the menu tables, the icon classes and
// the text boxes' menu.
#include "ui/CustomControls/TextBoxActions.h"
#include "ui/OrvixTheme/IconClasses.h"
#include "ui/OrvixTheme/Icons/Icons.h"
#include "ui/Views/UC/Menus/MenuTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace icon_keys_in_views_test {

using namespace mervane::ui;

namespace {

struct KeyUse
{
    QString where; // file:line, or the table
    QString key;
    IconKind kind;
};

QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../.."));
}

// The text with its // comments and the insides of its string literals blanked, so that only code
// is searched; every character keeps its place.
QString codeOf(const QString& text)
{
    QString out = text;
    bool inString = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == u'\n') {
            inString = false;
        } else if (c == u'"' && (i == 0 || text.at(i - 1) != u'\\')) {
            inString = !inString;
        } else if (inString) {
            out[i] = u'_';
        } else if (c == u'/' && i + 1 < out.size() && out.at(i + 1) == u'/') {
            while (i < out.size() && out.at(i) != u'\n')
                out[i++] = u' ';
            --i;
        }
    }
    return out;
}

// Where the object that holds `position` begins ('{'), or -1.
qsizetype enclosingObject(const QString& text, qsizetype position)
{
    int depth = 0;
    for (qsizetype i = position; i >= 0; --i) {
        if (text.at(i) == u'}')
            ++depth;
        else if (text.at(i) == u'{' && depth-- == 0)
            return i;
    }
    return -1;
}

// The kind a VectorIcon's `icon` takes: its own `kind`, or either without one; either for an `icon`
// of anything else (a component's own property).
IconKind iconSlotKind(const QString& text, qsizetype position)
{
    const qsizetype open = enclosingObject(text, position);
    if (open < 0)
        return IconKind::Any;
    static const QRegularExpression typeName(QStringLiteral("(\\w+)\\s*$"));
    const QRegularExpressionMatch type = typeName.match(text.left(open));
    if (!type.hasMatch() || type.captured(1) != QLatin1String("VectorIcon"))
        return IconKind::Any;
    qsizetype close = open + 1;
    for (int depth = 0; close < text.size(); ++close) {
        if (text.at(close) == u'{')
            ++depth;
        else if (text.at(close) == u'}' && depth-- == 0)
            break;
    }
    const QString body = text.mid(open, close - open);
    if (body.contains(QLatin1String("kind: VectorIcon.DrawnIcon")))
        return IconKind::Drawn;
    if (body.contains(QLatin1String("kind: VectorIcon.Geometry")))
        return IconKind::Geometry;
    return IconKind::Any;
}

// The literal keys given to icon slots in one QML text. A value may run on over lines that go on
// with a ternary's "?" or ":".
std::vector<KeyUse> keysOfText(const QString& source, const QString& name)
{
    // Searched without comments and string contents; the keys are read from the source at the same
    // places.
    const QString text = codeOf(source);
    static const QRegularExpression slot(QStringLiteral("(?<![\\w.])(iconImage|iconData|iconKey|icon)\\s*:(?!:)"));
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
    std::vector<KeyUse> uses;
    for (auto it = slot.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        qsizetype end = text.indexOf(u'\n', match.capturedEnd());
        while (end >= 0) {
            const qsizetype next = text.indexOf(u'\n', end + 1);
            const QString line = text.mid(end + 1, (next < 0 ? text.size() : next) - end - 1).trimmed();
            if (!line.startsWith(u'?') && !line.startsWith(u':'))
                break;
            end = next;
        }
        qsizetype length = (end < 0 ? text.size() : end) - match.capturedEnd();
        // Or up to the end of its statement on the line ("iconImage: a; iconData: b }").
        const qsizetype statementEnd
            = text.mid(match.capturedEnd(), length).indexOf(QRegularExpression(QStringLiteral("[;}]")));
        if (statementEnd >= 0)
            length = statementEnd;
        const QString value = source.mid(match.capturedEnd(), length);
        const QString code = text.mid(match.capturedEnd(), length);
        const QString property = match.captured(1);
        const IconKind kind = property == QLatin1String("iconImage") ? IconKind::Drawn
            : property == QLatin1String("iconData")                  ? IconKind::Geometry
            : property == QLatin1String("icon")                      ? iconSlotKind(text, match.capturedStart())
                                                                     : IconKind::Any;
        const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
        // Literals of the code only (a comment after the value holds none).
        for (auto keys = literal.globalMatch(code); keys.hasNext();) {
            const QRegularExpressionMatch found = keys.next();
            const QString key = value.mid(found.capturedStart(1), found.capturedLength(1));
            if (!key.isEmpty())
                uses.push_back({ QStringLiteral("%1:%2").arg(name).arg(line), key, kind });
        }
    }
    return uses;
}

std::vector<KeyUse> keysOfFile(const QString& path, const QString& name)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? keysOfText(QString::fromUtf8(file.readAll()), name)
                                          : std::vector<KeyUse> {};
}

std::vector<KeyUse> keysOfViews()
{
    std::vector<KeyUse> uses;
    const QDir root(sourceRoot());
    for (const char* folder : { "ui", "app" }) {
        QDirIterator files(root.filePath(QString::fromLatin1(folder)), { QStringLiteral("*.qml") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            for (KeyUse& use : keysOfFile(path, root.relativeFilePath(path)))
                uses.push_back(std::move(use));
        }
    }
    return uses;
}

// Why the key does not fit its slot; empty when it does.
std::string misfit(const KeyUse& use)
{
    const auto icon = Icons::instance().find(use.key);
    if (!icon)
        return "no icon is named so";
    if (use.kind == IconKind::Drawn && icon->isGeometry)
        return "a geometry in a slot of drawn icons";
    if (use.kind == IconKind::Geometry && !icon->isGeometry)
        return "a drawn icon in a slot of geometries";
    return {};
}

} // namespace

TEST(IconKeysInViews, EveryLiteralKeyOfTheViewsFitsItsSlot)
{
    const std::vector<KeyUse> uses = keysOfViews();
    // The scan sees the views' keys at all (the bars, menus and style name well over a hundred).
    ASSERT_GT(uses.size(), 100u);
    for (const KeyUse& use : uses) {
        const std::string why = misfit(use);
        EXPECT_TRUE(why.empty()) << use.where.toStdString() << ": \"" << use.key.toStdString() << "\": " << why;
    }
}

// The scan itself: which literal goes to which slot, and what counts as a misfit.
TEST(IconKeysInViews, TheScanReadsEachSlotWithItsKind)
{
    const std::vector<KeyUse> uses = keysOfText(QStringLiteral(R"(Item {
    IconButton { iconImage: on ? "PinImage" : "UnPinImage"; iconData: "CloseGeometry" }
    VectorIcon { kind: VectorIcon.DrawnIcon; icon: "CloseGeometry" }
    VectorIcon {
        icon: on
            ? "CopyGeometry"
            : "SearchImage"
    }
    PathIcon { iconData: "NextImage" } // iconImage: "NotAKey"
    Text { text: "iconImage: \"NoKey\""; icon.name: "NoKeyEither" }
    Row { iconKey: "Nothing-Like-It" }
})"),
        QStringLiteral("scan.qml"));
    struct Expected
    {
        const char* key;
        IconKind kind;
        bool fits;
    };
    const Expected expected[] = {
        { "PinImage", IconKind::Drawn, true },
        { "UnPinImage", IconKind::Drawn, true },
        { "CloseGeometry", IconKind::Geometry, true },
        { "CloseGeometry", IconKind::Drawn, false },
        { "CopyGeometry", IconKind::Any, true },
        { "SearchImage", IconKind::Any, true },
        { "NextImage", IconKind::Geometry, false },
        { "Nothing-Like-It", IconKind::Any, false },
    };
    ASSERT_EQ(uses.size(), std::size(expected));
    for (size_t i = 0; i < uses.size(); ++i) {
        EXPECT_EQ(uses[i].key, QString::fromLatin1(expected[i].key)) << i;
        EXPECT_EQ(uses[i].kind, expected[i].kind) << expected[i].key;
        EXPECT_EQ(misfit(uses[i]).empty(), expected[i].fits) << expected[i].key;
    }
}

// Keys the program gives to icon slots from its tables: menu entries and the text boxes' menu show
// either kind, as does an icon class (given to both slots of its path icon).
TEST(IconKeysInViews, EveryKeyOfTheTablesIsInTheSet)
{
    std::vector<KeyUse> uses;
    for (const QString& table : MenuTables::names()) {
        for (const MenuEntry& entry : MenuTables::table(table)) {
            if (!entry.icon.isEmpty())
                uses.push_back({ QStringLiteral("menu table ") + table, entry.icon, IconKind::Any });
        }
    }
    for (const TextBoxActions::Entry& entry : TextBoxActions::table())
        uses.push_back({ QStringLiteral("text box menu"), entry.icon, IconKind::Any });
    const QMetaEnum classes = QMetaEnum::fromType<IconClasses::IconClass>();
    for (int i = 0; i < classes.keyCount(); ++i) {
        if (classes.value(i) != IconClasses::NoIcon) {
            uses.push_back({ QStringLiteral("icon class ") + QLatin1String(classes.key(i)),
                IconClasses::key(classes.value(i)), IconKind::Any });
        }
    }
    ASSERT_GT(uses.size(), 20u);
    for (const KeyUse& use : uses) {
        const std::string why = misfit(use);
        EXPECT_TRUE(why.empty()) << use.where.toStdString() << ": \"" << use.key.toStdString() << "\": " << why;
    }
}

} // namespace icon_keys_in_views_test
