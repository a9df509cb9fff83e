/*
 * Turns numbers into fixed-point text and typed text back into numbers, keeping no state. Infinite
 * and NaN values pass in neither direction: they become an empty string or no value.
 */
#include "NumericText.h"

#include <algorithm>
#include <cmath>

namespace mervane::ui {

NumericText::NumericText(QObject* parent)
    : QObject(parent)
{ }

QString NumericText::Format(double value, int decimals, const QLocale& locale)
{
    if (!std::isfinite(value))
        return {};
    // Counts outside the range are pulled in: -1 gives no decimals, 20 gives 15.
    decimals = std::clamp(decimals, 0, 15);
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // With two decimals, -0.004 becomes "-0.00" here; it reads back as zero, so its sign is
    // dropped below.
    QString text = plain.toString(value, 'f', decimals);
    // A negative value that rounds to zero shows no sign.
    if (text.startsWith(plain.negativeSign()) && plain.toDouble(text) == 0.0)
        text.remove(0, plain.negativeSign().size());
    return text;
}

std::optional<double> NumericText::Parse(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The given locale decides first and the C locale reads only what it rejects, so in a German
    // locale "1.500" is fifteen hundred.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QVariant NumericText::parse(const QString& text, const QLocale& locale) const
{
    const std::optional<double> value = Parse(text, locale);
    return value ? QVariant(*value) : QVariant();
}

} // namespace mervane::ui
