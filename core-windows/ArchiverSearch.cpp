/*
 * Looks for an installed archiver in three stages and writes the command line that makes it
 * extract. Find takes its facts from a Probe: System fills one with environment, file and registry
 * lookups, while a caller can supply its own functions, and a stage whose function is unset yields
 * nothing. CommandLine recognises the archiver from the text of the program path, then passes the
 * program and each argument through QuoteArgument. Nothing is kept between calls.
 */
#include "ArchiverSearch.h"

#include "RegistryKey.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace mervane::windows {

namespace {

// relativePath starts with a backslash because Find appends it directly to a program-files folder.
struct Archiver
{
    const wchar_t* program;
    const wchar_t* relativePath;
    const wchar_t* uninstallName;
};

// The order is the preference within one folder and among the App Paths keys.
constexpr std::array<Archiver, 3> archivers { { { L"WinRAR.exe", L"\\WinRAR\\WinRAR.exe", L"WinRAR" },
    { L"7z.exe", L"\\7-Zip\\7z.exe", L"7-Zip" }, { L"NanaZipG.exe", L"\\Nanazip\\NanaZipG.exe", L"NanaZip" } } };

std::wstring lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::wstring environment(const wchar_t* name)
{
    // An environment value has at most 32767 characters, so the terminator fits too. The call
    // returns 0 on failure and the needed size when the buffer is too small; both end as an empty
    // string.
    std::wstring value(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

} // namespace

ArchiverSearch::Probe ArchiverSearch::System()
{
    Probe probe;
    for (const wchar_t* name : { L"ProgramFiles(x86)", L"ProgramFiles" }) {
        const std::wstring folder = environment(name);
        if (!folder.empty())
            probe.programFilesFolders.push_back(folder);
    }
    probe.fileExists = [](const std::wstring& path) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    probe.uninstallEntries = [] {
        std::vector<std::pair<std::wstring, std::wstring>> entries;
        HKEY root = nullptr;
        if (RegOpenKeyExW(
                HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ, &root)
            != ERROR_SUCCESS)
            return entries;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            // RegEnumKeyExW overwrites length with the length of the name it found, so the full
            // buffer size must be set again before each call.
            DWORD length = 256;
            if (RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            const RegistryKey sub = RegistryKey::open(root, name, false);
            if (const std::optional<std::wstring> location = sub.text(L"InstallLocation"))
                entries.emplace_back(name, *location);
        }
        RegCloseKey(root);
        return entries;
    };
    probe.appPath = [](const std::wstring& program) {
        return RegistryKey::open(
            HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + program, false)
            .text(L"");
    };
    return probe;
}

std::optional<std::wstring> ArchiverSearch::Find(const Probe& probe)
{
    for (const std::wstring& folder : probe.programFilesFolders) {
        // Folders form the outer loop, so an archiver in the first folder wins over a preferred
        // one in the second.
        for (const Archiver& archiver : archivers) {
            const std::wstring candidate = folder + archiver.relativePath;
            if (probe.fileExists && probe.fileExists(candidate))
                return candidate;
        }
    }
    if (probe.uninstallEntries) {
        for (const auto& [name, location] : probe.uninstallEntries()) {
            for (const Archiver& archiver : archivers) {
                if (name != archiver.uninstallName)
                    continue;
                if (location.empty())
                    return std::wstring(archiver.program);
                const wchar_t last = location.back();
                return location + (last == L'\\' || last == L'/' ? L"" : L"\\") + archiver.program;
            }
        }
    }
    if (probe.appPath) {
        for (const Archiver& archiver : archivers) {
            const std::optional<std::wstring> path = probe.appPath(archiver.program);
            if (path && probe.fileExists && probe.fileExists(*path))
                return path;
        }
    }
    return std::nullopt;
}

std::wstring ArchiverSearch::QuoteArgument(std::wstring_view argument)
{
    // An empty argument goes on to be quoted, since without quotes it would vanish from the
    // command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos)
        return std::wstring(argument);
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        // Backslashes are held back because their number depends on what follows: before an
        // ordinary character they stay as they are.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote is escaped.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote follows these, so they are doubled too: "C:\out dir\" ends in two
    // backslashes, which the parser reads as one, and the quote still closes the argument.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::optional<std::wstring> ArchiverSearch::CommandLine(const std::wstring& program, const std::wstring& archive,
    const std::wstring& destination, const std::vector<std::wstring>& patterns)
{
    const std::wstring name = lower(program);
    std::vector<std::wstring> arguments;
    if (name.find(L"7z") != std::wstring::npos || name.find(L"nanazip") != std::wstring::npos) {
        // The -o switch and its folder form one argument, so they are joined before quoting.
        arguments = { L"x", archive, L"-o" + destination };
    } else if (name.find(L"winrar") != std::wstring::npos) {
        arguments = { L"x", L"-o-", archive, destination };
    } else {
        return std::nullopt;
    }
    arguments.insert(arguments.end(), patterns.begin(), patterns.end());
    arguments.push_back(L"-r");
    arguments.push_back(L"-aou");
    std::wstring line = QuoteArgument(program);
    for (const std::wstring& argument : arguments)
        line += L" " + QuoteArgument(argument);
    return line;
}

} // namespace mervane::windows
