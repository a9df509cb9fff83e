/*
 * Hands both names to the shell's StrCmpLogicalW, which also ignores letter case.
 */
#include "LogicalNameComparer.h"

#include <windows.h>

#include <shlwapi.h>

namespace mervane::windows {

int LogicalNameComparer::Compare(const std::wstring& a, const std::wstring& b)
{
    return StrCmpLogicalW(a.c_str(), b.c_str());
}

} // namespace mervane::windows
