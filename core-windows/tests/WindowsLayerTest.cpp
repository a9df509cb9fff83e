/*
 * Exercises the Windows layer partly against the real system and partly against substitutes. The
 * association tests write to the registry of the user who runs them, and the taskbar test calls
 * the shell through COM. The archiver search runs on a hand-made Probe, so it needs no installed
 * program, and its command lines are split again by Windows itself to show that quoting and
 * parsing agree. The remaining tests compare returned values directly.
 */
#include "ArchiverSearch.h"
#include "DesktopWallpaper.h"
#include "DropFiles.h"
#include "LogicalNameComparer.h"
#include "RegistryKey.h"
#include "TaskbarProgress.h"
#include "WindowsFileAssociation.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace mervane::windows;

namespace {

// A missing key and a missing value both read as none.
std::optional<std::wstring> readText(const std::wstring& path, const std::wstring& name)
{
    return RegistryKey::open(HKEY_CURRENT_USER, path, false).text(name);
}

// Queries the registry directly because RegistryKey::text accepts only REG_SZ, while the open-with
// entries have no type and would look absent.
bool valueExists(const std::wstring& path, const std::wstring& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    const bool found = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

std::vector<std::wstring> splitCommandLine(const std::wstring& line)
{
    int count = 0;
    LPWSTR* parts = CommandLineToArgvW(line.c_str(), &count);
    // The strings are copied before the release, since CommandLineToArgvW returns the array and
    // its texts in one block that a single LocalFree gives back.
    std::vector<std::wstring> arguments(parts, parts + count);
    LocalFree(parts);
    return arguments;
}

} // namespace

// Follows one extension through registering, choosing and unregistering; the steps build on each
// other's registry state, so their order matters.
TEST(WindowsFileAssociationTest, RegistryKeysAreWrittenAndReadBack)
{
    const std::wstring exe = L"C:\\Program Files\\Mervane\\Mervane.exe";
    // One extension is given with its dot and one without, and both must end under a key with
    // exactly one dot.
    ASSERT_TRUE(WindowsFileAssociation::RegisterFileAssociation(L".jpg", L"JPEG picture", exe));
    ASSERT_TRUE(WindowsFileAssociation::RegisterFileAssociation(L"png", L"PNG picture", exe));
    EXPECT_TRUE(valueExists(L"Software\\Classes\\.jpg\\OpenWithProgids", L"Mervane.Image"));
    EXPECT_TRUE(valueExists(L"Software\\Classes\\.png\\OpenWithProgids", L"Mervane.Image"));
    // The identifier is shared: the last description wins.
    EXPECT_EQ(readText(L"Software\\Classes\\Mervane.Image", L""), L"PNG picture");
    EXPECT_EQ(readText(L"Software\\Classes\\Mervane.Image", L"FriendlyTypeName"), L"Mervane image");
    EXPECT_EQ(readText(L"Software\\Classes\\Mervane.Image\\DefaultIcon", L""), exe + L",0");
    EXPECT_EQ(readText(L"Software\\Classes\\Mervane.Image\\shell\\open\\command", L""),
        L"\"C:\\Program Files\\Mervane\\Mervane.exe\" \"%1\"");

    // Registering alone must not make the program the user's choice. This holds only while the
    // hive has no .jpg choice that names the identifier.
    EXPECT_FALSE(WindowsFileAssociation::IsFileAssociated(L".jpg"));
    // Plays the part of Windows recording a choice. The lower-case identifier checks that the
    // comparison ignores case.
    RegistryKey::create(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jpg\\UserChoice")
        .setText(L"ProgId", L"mervane.image");
    EXPECT_TRUE(WindowsFileAssociation::IsFileAssociated(L"jpg"));

    EXPECT_TRUE(WindowsFileAssociation::UnregisterFileAssociation(L".jpg"));
    EXPECT_FALSE(valueExists(L"Software\\Classes\\.jpg\\OpenWithProgids", L"Mervane.Image"));
    // The shared identifier must outlive the removal of .jpg, because .png still refers to it.
    EXPECT_TRUE(readText(L"Software\\Classes\\Mervane.Image", L"").has_value());
    // Never registered: nothing to remove, still true.
    EXPECT_TRUE(WindowsFileAssociation::UnregisterFileAssociation(L".qoi"));
}

TEST(WindowsFileAssociationTest, ExtensionsThatCouldNameAnotherKeyAreRefused)
{
    // The first two are empty once the dot is dropped; each of the others still holds a character
    // that is neither letter nor digit.
    for (const wchar_t* bad : { L"", L".", L"..jpg", L".jpg\\..\\..\\Run", L".j pg", L".jpg;x" }) {
        EXPECT_FALSE(WindowsFileAssociation::NormalizedExtension(bad).has_value());
        EXPECT_FALSE(WindowsFileAssociation::RegisterFileAssociation(bad, L"x", L"C:\\m.exe"));
    }
    // Letter case is kept, not folded.
    EXPECT_EQ(WindowsFileAssociation::NormalizedExtension(L".CR2"), std::wstring(L"CR2"));
}

TEST(DropFilesTest, PayloadBytes)
{
    const std::wstring path = L"C:\\a b.jpg";
    const std::vector<std::uint8_t> bytes = DropFiles::Payload(path);
    ASSERT_EQ(bytes.size(), 20 + 2 * (path.size() + 2));
    // The header as five 32-bit fields: the offset of the path, the two zero point coordinates,
    // then fNC and fWide, both 1.
    const std::uint32_t expectedHeader[5] = { 20, 0, 0, 1, 1 };
    EXPECT_EQ(std::memcmp(bytes.data(), expectedHeader, 20), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 20, path.data(), path.size() * 2), 0);
    // The last four bytes are the two zero units that end the path and the list.
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0u);
    // With no path, the header and the two zero units remain: 20 + 4.
    EXPECT_EQ(DropFiles::Payload(L"").size(), 24u);
}

TEST(WallpaperValuesTest, StyleValues)
{
    // Styles 4 and 7 have no case of their own and both check the default branch.
    const std::map<int, std::pair<std::wstring, std::wstring>> cases { { 0, { L"0", L"1" } }, { 1, { L"0", L"0" } },
        { 2, { L"2", L"0" } }, { 3, { L"6", L"0" } }, { 4, { L"10", L"0" } }, { 7, { L"10", L"0" } } };
    for (const auto& [style, values] : cases) {
        EXPECT_EQ(mervane::windows::DesktopWallpaper::ValuesFor(style).wallpaperStyle, values.first) << style;
        EXPECT_EQ(mervane::windows::DesktopWallpaper::ValuesFor(style).tileWallpaper, values.second) << style;
    }
}

TEST(ArchiverSearchTest, SearchOrder)
{
    std::vector<std::wstring> existing { L"C:\\PF\\7-Zip\\7z.exe", L"C:\\PF86\\7-Zip\\7z.exe",
        L"C:\\PF\\WinRAR\\WinRAR.exe" };
    ArchiverSearch::Probe probe;
    probe.programFilesFolders = { L"C:\\PF86", L"C:\\PF" };
    // The list is captured by reference, so the later changes to it alter what the same probe
    // finds.
    probe.fileExists = [&existing](const std::wstring& path) {
        return std::find(existing.begin(), existing.end(), path) != existing.end();
    };
    // WinRAR stands first in the table but exists only in the second folder, so 7-Zip in the first
    // folder wins.
    EXPECT_EQ(ArchiverSearch::Find(probe), std::wstring(L"C:\\PF86\\7-Zip\\7z.exe"));
    // Removes the PF86 entry. Both archivers are now left in one folder, where the table order
    // decides for WinRAR.
    existing.erase(existing.begin() + 1);
    EXPECT_EQ(ArchiverSearch::Find(probe), std::wstring(L"C:\\PF\\WinRAR\\WinRAR.exe"));
    existing.clear();
    // With no files left, the search falls through to the uninstall entries. "Other" matches no
    // archiver and is passed over, and the trailing backslash of the location must not be doubled.
    probe.uninstallEntries = [] {
        return std::vector<std::pair<std::wstring, std::wstring>> { { L"Other", L"D:\\x" },
            { L"NanaZip", L"D:\\Nana\\" } };
    };
    EXPECT_EQ(ArchiverSearch::Find(probe), std::wstring(L"D:\\Nana\\NanaZipG.exe"));
    probe.uninstallEntries = {};
    probe.appPath = [](const std::wstring& program) -> std::optional<std::wstring> {
        return program == L"7z.exe" ? std::optional<std::wstring>(L"E:\\7z.exe") : std::nullopt;
    };
    // The App Paths value alone is not enough: it counts only once fileExists confirms the file,
    // which the next step arranges.
    EXPECT_FALSE(ArchiverSearch::Find(probe).has_value());
    existing = { L"E:\\7z.exe" };
    EXPECT_EQ(ArchiverSearch::Find(probe), std::wstring(L"E:\\7z.exe"));
}

TEST(ArchiverSearchTest, ArgumentsSurviveBlanksQuotesAndTrailingBackslashes)
{
    // The archive name holds blanks and quotes, and the destination ends in a backslash that would
    // otherwise escape the closing quote.
    const std::wstring archive = L"C:\\my comics\\a \"b\".7z";
    const std::wstring destination = L"C:\\Temp\\out dir\\";
    const std::optional<std::wstring> sevenZip = ArchiverSearch::CommandLine(
        L"C:\\Program Files\\NanaZip\\NanaZipG.exe", archive, destination, { L"*.jpg", L"*.png" });
    ASSERT_TRUE(sevenZip.has_value());
    EXPECT_EQ(splitCommandLine(*sevenZip),
        (std::vector<std::wstring> { L"C:\\Program Files\\NanaZip\\NanaZipG.exe", L"x", archive, L"-o" + destination,
            L"*.jpg", L"*.png", L"-r", L"-aou" }));
    // With no patterns, the two common switches directly follow the destination.
    const std::optional<std::wstring> winrar
        = ArchiverSearch::CommandLine(L"C:\\WinRAR\\WinRAR.exe", archive, destination, {});
    ASSERT_TRUE(winrar.has_value());
    EXPECT_EQ(splitCommandLine(*winrar),
        (std::vector<std::wstring> { L"C:\\WinRAR\\WinRAR.exe", L"x", L"-o-", archive, destination, L"-r", L"-aou" }));
    EXPECT_FALSE(ArchiverSearch::CommandLine(L"C:\\tools\\unzip.exe", archive, destination, {}).has_value());
}

TEST(LogicalNameComparerTest, DigitRunsCompareByValue)
{
    EXPECT_LT(LogicalNameComparer::Compare(L"a2", L"a10"), 0);
    EXPECT_GT(LogicalNameComparer::Compare(L"b", L"a10"), 0);
    // Names that differ only in case compare as equal.
    EXPECT_EQ(LogicalNameComparer::Compare(L"A1", L"a1"), 0);
}

TEST(TaskbarProgressTest, MadeOrRefusedWithItsMessage)
{
    // The constructor creates a COM object, so the thread needs COM first. The progress object
    // dies at the end of the try block, before CoUninitialize.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        TaskbarProgress progress(GetDesktopWindow());
        progress.SetProgress(0, 5);
        progress.StopProgress();
    } catch (const std::runtime_error& error) {
        // A machine where the shell object cannot be made also passes, provided the message is the
        // documented one.
        EXPECT_STREQ(error.what(), "Failed to create TaskbarList COM object.");
    }
    CoUninitialize();
}
