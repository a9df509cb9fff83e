// The per-user registry entries that offer the program as a handler of a file extension, under the
// programmatic identifier "Mervane.Image": the extension's open-with list, and the identifier's
// description, icon and open command. The user's choice itself is never written; the association test
// reads the choice Windows recorded. Extensions must be letters and digits only (one leading "." is
// dropped): anything else is refused before it reaches a key. Plain Win32, callable from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mervane::windows {

class WindowsFileAssociation
{
public:
    static constexpr const wchar_t* ProgId = L"Mervane.Image";

    // True when every write succeeded; executablePath empty: the running executable.
    static bool RegisterFileAssociation(
        std::wstring_view extension, std::wstring_view description, std::wstring executablePath = {});
    // True when the program's entry for the extension is gone (also when there was none).
    static bool UnregisterFileAssociation(std::wstring_view extension);
    // True when the user's recorded choice for the extension is the program's identifier.
    static bool IsFileAssociated(std::wstring_view extension);

    // The extension without one leading "."; none unless the rest is letters and digits.
    static std::optional<std::wstring> NormalizedExtension(std::wstring_view extension);
    // The open command: the quoted executable, a space, the quoted "%1".
    static std::wstring OpenCommand(std::wstring_view executablePath);
};

} // namespace mervane::windows
