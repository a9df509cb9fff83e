// The annotation editor's fixed texts: one Chinese and one English form each, chosen once when an
// editor opens (Chinese when the interface language starts with "zh" in any letter case). They are
// not translation keys: a change of language reaches the next editor opened.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::core {

class AnnotationTexts
{
public:
    // Chinese for a language code whose first two characters are "zh" in any letter case.
    static bool isChinese(const QString& userLanguage);

    // The text of a key in one language; the key itself when there is no such text.
    static QString text(const QString& key, bool chinese);
    // The tool list's seven names, in the order of the tools' numbers.
    static QStringList toolNames(bool chinese);
};

} // namespace mervane::core
