// The shell's logical name order: digit runs compare by value ("2" before "10"). Plain Win32.
#pragma once

#include <string>

namespace mervane::windows {

class LogicalNameComparer
{
public:
    // Negative, zero or positive.
    static int Compare(const std::wstring& a, const std::wstring& b);
};

} // namespace mervane::windows
