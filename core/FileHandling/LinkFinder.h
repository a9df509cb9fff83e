// Finds a web link inside a free text (a pasted sentence, a command-line argument, a title).
#pragma once

#include <QString>
#include <QStringView>

namespace mervane::core {

class LinkFinder
{
public:
    // The first link in the text, or "" when there is none. A link starts at "http://", "https://" or
    // "www." (any letter case) not glued to a preceding word character, runs to the next white space
    // and ends at a word boundary, so trailing ")", ".", "," or "/" stay outside it.
    static QString GetURL(QStringView text);
};

} // namespace mervane::core
