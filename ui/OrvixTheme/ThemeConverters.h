// The value converters of the views' bindings. Each gives nothing (std::nullopt; undefined in QML)
// where the bound property should keep the value it has:
//
//     Binding on visible { value: r; when: r !== undefined; property var r: ThemeConverters.indexBiggerThan(n, 3) }
//
//  indexBiggerThan(value, parameter)        value >= parameter (the thumbnail rows a count shows)
//  indexToStringSize(value, parameter)      the size name proposed for thumbnail row `parameter` of
//                                           `value` thumbnails ("xxl" ... "xxs"; one thumbnail: the
//                                           translated "Thumbnail", "Thumb" without a translation)
//  indexToPercentageSize(value, parameter)  the size percentage proposed for that row
//  sortFilesByToBool(parameter)             whether `parameter` names the current sort order (a
//                                           SortFilesBy member name in any letter case, or its number)
// Value and parameter are read as whole numbers: their text, spaces around it and a sign allowed;
// anything else gives nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

class ThemeConverters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ThemeConverters(QObject* parent = nullptr);

    static std::optional<int> parseNumber(const QVariant& value);
    static std::optional<bool> IndexBiggerThan(const QVariant& value, const QVariant& parameter);
    static std::optional<QString> IndexToStringSize(const QVariant& value, const QVariant& parameter);
    static std::optional<int> IndexToPercentageSize(const QVariant& value, const QVariant& parameter);
    // True when `parameter` names the order that the SortPreference setting `sortPreference` gives.
    static bool SortFilesByToBool(const QVariant& parameter, int sortPreference);

    Q_INVOKABLE QVariant indexBiggerThan(const QVariant& value, const QVariant& parameter) const;
    Q_INVOKABLE QVariant indexToStringSize(const QVariant& value, const QVariant& parameter) const;
    Q_INVOKABLE QVariant indexToPercentageSize(const QVariant& value, const QVariant& parameter) const;
    // Against the current setting; the bound value (the sort order's change signal) only triggers it.
    Q_INVOKABLE bool sortFilesByToBool(const QVariant& value, const QVariant& parameter) const;
};

} // namespace mervane::ui
