// Finds an installed archiver (WinRAR, 7-Zip, NanaZip) and builds the command line that extracts an
// archive's images with it. The search goes through the program-files folders (32-bit first), then the
// uninstall entries, then the App Paths keys; the probes are injectable. Arguments are quoted by the
// Windows command-line rules, so a path with blanks or quotes stays one argument. Plain Win32.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mervane::windows {

class ArchiverSearch
{
public:
    struct Probe
    {
        std::vector<std::wstring> programFilesFolders;
        std::function<bool(const std::wstring& path)> fileExists;
        // (subkey name, InstallLocation) in registry order.
        std::function<std::vector<std::pair<std::wstring, std::wstring>>()> uninstallEntries;
        // The default value of the program's App Paths key.
        std::function<std::optional<std::wstring>(const std::wstring& program)> appPath;
    };
    // The probes of this machine.
    static Probe System();

    static std::optional<std::wstring> Find(const Probe& probe);

    // The full command line (program first) extracting the archive's files matching the patterns into
    // destination; none when the program is no known archiver.
    static std::optional<std::wstring> CommandLine(const std::wstring& program, const std::wstring& archive,
        const std::wstring& destination, const std::vector<std::wstring>& patterns);
    // One argument quoted for CommandLineToArgvW.
    static std::wstring QuoteArgument(std::wstring_view argument);
};

} // namespace mervane::windows
