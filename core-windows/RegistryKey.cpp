/*
 * Wraps a registry handle with a single owner: create and open produce it, moves pass it on, and
 * the destructor closes it. A failed open gives an object without a handle, on which reads return
 * none and writes return false, so callers can chain a call directly onto create or open.
 */
#include "RegistryKey.h"

#include <utility>

namespace mervane::windows {

RegistryKey RegistryKey::create(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return {};
    return RegistryKey(key);
}

RegistryKey RegistryKey::open(HKEY root, const std::wstring& path, bool writable)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, writable ? KEY_READ | KEY_WRITE : KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    return RegistryKey(key);
}

// The source is left with a null handle, so its destructor does not close the key a second time.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_key(std::exchange(other.m_key, nullptr))
{ }

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    // Without this test, assigning an object to itself would close the handle it is meant to keep.
    if (this != &other) {
        if (m_key)
            RegCloseKey(m_key);
        m_key = std::exchange(other.m_key, nullptr);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    if (m_key)
        RegCloseKey(m_key);
}

bool RegistryKey::setText(const std::wstring& name, std::wstring_view value) const
{
    if (!m_key)
        return false;
    // The copy guarantees a terminator, which REG_SZ data should include: "abc" is stored as (3 +
    // 1) x 2 = 8 bytes.
    const std::wstring data(value);
    return RegSetValueExW(m_key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
               reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
}

bool RegistryKey::setEmpty(const std::wstring& name) const
{
    return m_key && RegSetValueExW(m_key, name.c_str(), 0, REG_NONE, nullptr, 0) == ERROR_SUCCESS;
}

bool RegistryKey::deleteValue(const std::wstring& name) const
{
    if (!m_key)
        return false;
    const LSTATUS status = RegDeleteValueW(m_key, name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::optional<std::wstring> RegistryKey::text(const std::wstring& name) const
{
    if (!m_key)
        return std::nullopt;
    DWORD type = 0;
    DWORD bytes = 0;
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    // The first query asks only for type and size; a value of another type counts as absent.
    if (RegQueryValueExW(m_key, valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(m_key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    // The stored size normally counts the terminator: 8 bytes become 4 units, and this cuts "abc"
    // back to 3.
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return value;
}

} // namespace mervane::windows
