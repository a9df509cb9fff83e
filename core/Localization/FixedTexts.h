// Texts the language files do not carry: fixed ones in the interface's language (Chinese for a
// language whose tag starts with "zh", English otherwise).
#pragma once

#include <QString>

namespace mervane::core {

class FixedTexts
{
public:
    static bool chinese();
    static QString pick(const char* english, const char* chinese);
};

} // namespace mervane::core
