/*
 * Writes, removes and queries the program's entries in the current user's registry. The public
 * operations first pass the extension through NormalizedExtension and return false when it is
 * refused. Registration links the extension to one identifier shared by all extensions, so removal
 * deletes just that link and leaves the identifier's own keys for the others.
 */
#include "WindowsFileAssociation.h"

#include "RegistryKey.h"

#include <windows.h>

#include <shlobj.h>

#include <cwctype>

namespace mervane::windows {

namespace {

std::wstring runningExecutable()
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

} // namespace

std::optional<std::wstring> WindowsFileAssociation::NormalizedExtension(std::wstring_view extension)
{
    // Only one dot is dropped: ".jpg" becomes "jpg", while "..jpg" keeps a dot and is refused
    // below.
    if (!extension.empty() && extension.front() == L'.')
        extension.remove_prefix(1);
    if (extension.empty())
        return std::nullopt;
    for (const wchar_t c : extension) {
        const bool allowed = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
        if (!allowed)
            return std::nullopt;
    }
    return std::wstring(extension);
}

std::wstring WindowsFileAssociation::OpenCommand(std::wstring_view executablePath)
{
    // Both parts are quoted so that blanks in either path do not split it; the shell replaces %1
    // with the file being opened.
    return L"\"" + std::wstring(executablePath) + L"\" \"%1\"";
}

bool WindowsFileAssociation::RegisterFileAssociation(
    std::wstring_view extension, std::wstring_view description, std::wstring executablePath)
{
    const std::optional<std::wstring> ext = NormalizedExtension(extension);
    if (!ext)
        return false;
    if (executablePath.empty())
        executablePath = runningExecutable();
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring progIdKey = classes + ProgId;
    // The name of the value is the link itself, so the value carries no data. From here on done
    // stays false after the first failure and the later writes are skipped.
    bool done = RegistryKey::create(HKEY_CURRENT_USER, classes + L"." + *ext + L"\\OpenWithProgids").setEmpty(ProgId);
    RegistryKey progId = RegistryKey::create(HKEY_CURRENT_USER, progIdKey);
    done = done && progId.setText(L"", description) && progId.setText(L"FriendlyTypeName", L"Mervane image");
    // The suffix ",0" selects the first icon in the executable.
    done = done
        && RegistryKey::create(HKEY_CURRENT_USER, progIdKey + L"\\DefaultIcon").setText(L"", executablePath + L",0");
    done = done
        && RegistryKey::create(HKEY_CURRENT_USER, progIdKey + L"\\shell\\open\\command")
               .setText(L"", OpenCommand(executablePath));
    // Sent even after a failure, because some of the keys may have been written by then.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return done;
}

bool WindowsFileAssociation::UnregisterFileAssociation(std::wstring_view extension)
{
    const std::optional<std::wstring> ext = NormalizedExtension(extension);
    if (!ext)
        return false;
    RegistryKey list
        = RegistryKey::open(HKEY_CURRENT_USER, L"Software\\Classes\\." + *ext + L"\\OpenWithProgids", true);
    // A key that does not open counts as having no entry to delete.
    const bool done = !list.isOpen() || list.deleteValue(ProgId);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return done;
}

bool WindowsFileAssociation::IsFileAssociated(std::wstring_view extension)
{
    const std::optional<std::wstring> ext = NormalizedExtension(extension);
    if (!ext)
        return false;
    const RegistryKey choice = RegistryKey::open(HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\." + *ext + L"\\UserChoice", false);
    // An unopened key reads as none, so an extension without a recorded choice is reported as not
    // associated.
    const std::optional<std::wstring> progId = choice.text(L"ProgId");
    // Ignores case, as registry names do; -1 marks both strings as null-terminated.
    return progId && CompareStringOrdinal(progId->c_str(), -1, ProgId, -1, TRUE) == CSTR_EQUAL;
}

} // namespace mervane::windows
