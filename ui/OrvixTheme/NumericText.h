// The text of a decimal number input: what a value looks like with a given number of decimals, and
// the value a typed text stands for. Both take the program's locale; parsing also accepts the plain
// form with a point, so "1.5" reads the same everywhere.
//
//     SpinBox { textFromValue: (v, l) => NumericText.format(v / 100, 2, l) }
//
//  format(value, decimals, locale)  fixed-point text, no group separators; "-0" shows as "0"
//  parse(text, locale)              the number, or undefined for empty, malformed, infinite or NaN
//                                   text; spaces around it and group separators of the locale pass
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

class NumericText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NumericText(QObject* parent = nullptr);

    static QString Format(double value, int decimals, const QLocale& locale = QLocale());
    static std::optional<double> Parse(const QString& text, const QLocale& locale = QLocale());

    Q_INVOKABLE QString format(double value, int decimals, const QLocale& locale = QLocale()) const
    {
        return Format(value, decimals, locale);
    }
    Q_INVOKABLE QVariant parse(const QString& text, const QLocale& locale = QLocale()) const;
};

} // namespace mervane::ui
