// The clipboard's file list (CF_HDROP): the DROPFILES header followed by the one path in UTF-16 and
// two zero code units, and the "Preferred DropEffect" value beside it (2 move, 1 copy). Plain Win32.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mervane::windows {

class DropFiles
{
public:
    // The bytes of the file-list block: 20 + 2 x (n + 2) for a path of n code units.
    static std::vector<std::uint8_t> Payload(std::wstring_view path);
    // Puts the file on the clipboard with the move (cut) or copy effect; false when the clipboard is
    // held by another program or a placement fails. The clipboard is closed on every path.
    static bool CopyFileToClipboard(bool cut, std::wstring_view path);
};

} // namespace mervane::windows
