/*
 * Works out binding values from a thumbnail count and a row, and tells whether a parameter names
 * the current sort order. The static functions do the work, and the lower-case invokable ones wrap
 * them for QML. Unusable input gives std::nullopt from the index functions, which the wrappers
 * turn into undefined, while the sort check answers false. Size names and percentages come from
 * one table, picked by count and then by row.
 */
#include "ThemeConverters.h"

#include "core/FileHandling/FileSortOrder.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <array>

namespace mervane::ui {

namespace {

// Rows 1 to 6 and every other row ("other": 0, negatives, beyond 6), for counts 1 to 7.
struct SizeRow
{
    std::array<const char*, 7> names;
    std::array<int, 7> percentages;
};

// The entry at n - 1 serves n thumbnails: for five thumbnails, row 2 is entry 4, column 1, giving
// "large" and 70. The first entry has blank names because IndexToStringSize() answers a count of 1
// before it reaches the table.
const std::array<SizeRow, 7>& sizeTable()
{
    static const std::array<SizeRow, 7> table { {
        { { "", "", "", "", "", "", "" }, { 30, 30, 30, 30, 30, 30, 30 } },
        { { "medium", "small", "small", "small", "small", "small", "small" }, { 50, 30, 30, 30, 30, 30, 30 } },
        { { "large", "medium", "small", "small", "small", "small", "small" }, { 70, 50, 30, 30, 30, 30, 30 } },
        { { "large", "medium", "small", "xs", "xs", "xs", "xs" }, { 70, 50, 30, 15, 15, 15, 15 } },
        { { "xl", "large", "medium", "small", "xs", "xs", "xs" }, { 80, 70, 50, 30, 15, 15, 15 } },
        { { "xl", "large", "medium", "small", "xs", "xxs", "xxs" }, { 80, 70, 60, 50, 40, 30, 30 } },
        { { "xxl", "xl", "large", "medium", "small", "xs", "xxs" }, { 85, 75, 65, 50, 40, 30, 20 } },
    } };
    return table;
}

// The column of row `row`: 0 to 5 for rows 1 to 6, 6 for any other row. Row 7 of seven thumbnails is
// the "other" column too, which holds its value.
std::size_t column(int row)
{
    // The range is tested before the subtraction, since row 0 minus one would wrap to a huge
    // index. Rows 0, -3 and 9 all give 6, the last slot.
    return row >= 1 && row <= 6 ? std::size_t(row - 1) : 6;
}

QString translatedThumbnail()
{
    // The translation and its Thumbnail text can each be absent, so both are tested before the
    // dereference.
    const auto translation = core::TranslationManager::Translation();
    if (!translation || !translation->Thumbnail())
        return QStringLiteral("Thumb");
    return *translation->Thumbnail();
}

std::optional<core::SortFilesBy> parseSortOrder(const QVariant& parameter)
{
    // The parameter must arrive as text: the string "2" is read, an integer 2 gives nothing.
    if (parameter.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString text = parameter.toString().trimmed();
    static const std::array<std::pair<const char*, core::SortFilesBy>, 7> names { {
        { "Name", core::SortFilesBy::Name },
        { "FileSize", core::SortFilesBy::FileSize },
        { "CreationTime", core::SortFilesBy::CreationTime },
        { "Extension", core::SortFilesBy::Extension },
        { "LastAccessTime", core::SortFilesBy::LastAccessTime },
        { "LastWriteTime", core::SortFilesBy::LastWriteTime },
        { "Random", core::SortFilesBy::Random },
    } };
    for (const auto& [name, order] : names) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return order;
    }
    bool ok = false;
    // The number is the enumerator's own value, not its place in the list above.
    const int number = text.toInt(&ok);
    if (ok)
        return core::SortFilesBy(number);
    return std::nullopt;
}

QVariant orUndefined(const auto& result)
{
    // Takes any of the optional types used here and keeps the contained type, so QML receives a
    // real bool, int or string. An invalid QVariant reaches QML as undefined.
    return result ? QVariant::fromValue(*result) : QVariant();
}

} // namespace

ThemeConverters::ThemeConverters(QObject* parent)
    : QObject(parent)
{ }

std::optional<int> ThemeConverters::parseNumber(const QVariant& value)
{
    // Going through text treats 3, 3.0 and " 3 " alike, while 2.5 is rejected because its text is
    // not a whole number.
    if (!value.isValid() || value.isNull() || !value.canConvert<QString>())
        return std::nullopt;
    bool ok = false;
    // Text beyond the range of int clears ok, so an overflow gives nothing instead of a wrapped
    // number.
    const int number = value.toString().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> ThemeConverters::IndexBiggerThan(const QVariant& value, const QVariant& parameter)
{
    const auto count = parseNumber(value);
    const auto row = parseNumber(parameter);
    if (!count || !row)
        return std::nullopt;
    // Equality counts despite the name: with three thumbnails, row 3 gives true and row 4 gives
    // false.
    return *count >= *row;
}

std::optional<QString> ThemeConverters::IndexToStringSize(const QVariant& value, const QVariant& parameter)
{
    const auto count = parseNumber(value);
    const auto row = parseNumber(parameter);
    // The count indexes the table directly and must be 1 to 7. The row needs no range check,
    // because column() maps every int to a slot.
    if (!count || !row || *count < 1 || *count > 7)
        return std::nullopt;
    if (*count == 1)
        return translatedThumbnail();
    return QString::fromLatin1(sizeTable()[std::size_t(*count - 1)].names[column(*row)]);
}

std::optional<int> ThemeConverters::IndexToPercentageSize(const QVariant& value, const QVariant& parameter)
{
    const auto count = parseNumber(value);
    const auto row = parseNumber(parameter);
    if (!count || !row || *count < 1 || *count > 7)
        return std::nullopt;
    // Seven thumbnails and row 3 read entry 6, column 2, which is 65. A count of 1 has no special
    // case here: its entry holds 30 for every row.
    return sizeTable()[std::size_t(*count - 1)].percentages[column(*row)];
}

bool ThemeConverters::SortFilesByToBool(const QVariant& parameter, int sortPreference)
{
    const auto named = parseSortOrder(parameter);
    // An unreadable parameter gives false, so the binding always receives a definite answer.
    return named && *named == core::FileSortOrder::GetSortOrder(sortPreference);
}

QVariant ThemeConverters::indexBiggerThan(const QVariant& value, const QVariant& parameter) const
{
    return orUndefined(IndexBiggerThan(value, parameter));
}

QVariant ThemeConverters::indexToStringSize(const QVariant& value, const QVariant& parameter) const
{
    return orUndefined(IndexToStringSize(value, parameter));
}

QVariant ThemeConverters::indexToPercentageSize(const QVariant& value, const QVariant& parameter) const
{
    return orUndefined(IndexToPercentageSize(value, parameter));
}

bool ThemeConverters::sortFilesByToBool(const QVariant&, const QVariant& parameter) const
{
    return SortFilesByToBool(parameter, settings::sorting().SortPreference);
}

} // namespace mervane::ui
