/*
 * Builds the file-list block in ordinary memory, then copies it into a global block that the
 * clipboard can take over. The drop effect follows as a second clipboard format.
 */
#include "DropFiles.h"

#include <windows.h>

#include <shlobj.h>

#include <cstring>

namespace mervane::windows {

std::vector<std::uint8_t> DropFiles::Payload(std::wstring_view path)
{
    DROPFILES header {};
    header.pFiles = sizeof(DROPFILES);
    header.fNC = TRUE;
    header.fWide = TRUE;
    // The vector starts zeroed, so the two extra units are already set: one ends the path, the
    // other ends the list. A path of 10 units gives 20 + 2 x 12 = 44 bytes.
    std::vector<std::uint8_t> bytes(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), 0);
    std::memcpy(bytes.data(), &header, sizeof(header));
    if (!path.empty())
        std::memcpy(bytes.data() + sizeof(header), path.data(), path.size() * sizeof(wchar_t));
    return bytes;
}

bool DropFiles::CopyFileToClipboard(bool cut, std::wstring_view path)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const std::vector<std::uint8_t> payload = Payload(path);
    HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE, payload.size());
    void* target = list ? GlobalLock(list) : nullptr;
    if (!target) {
        if (list)
            GlobalFree(list);
        CloseClipboard();
        return false;
    }
    std::memcpy(target, payload.data(), payload.size());
    GlobalUnlock(list);
    // On success the system owns the block and it must not be freed here; after a failure it still
    // belongs to this function.
    if (!SetClipboardData(CF_HDROP, list)) {
        GlobalFree(list);
        CloseClipboard();
        return false;
    }
    HGLOBAL effect = GlobalAlloc(GMEM_FIXED, sizeof(DWORD));
    if (!effect) {
        CloseClipboard();
        return false;
    }
    *static_cast<DWORD*>(effect) = cut ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    static const UINT format = RegisterClipboardFormatW(L"Preferred DropEffect");
    if (!SetClipboardData(format, effect)) {
        GlobalFree(effect);
        CloseClipboard();
        return false;
    }
    CloseClipboard();
    return true;
}

} // namespace mervane::windows
