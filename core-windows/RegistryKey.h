// One open registry key, closed when it goes. Plain Win32.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace mervane::windows {

class RegistryKey
{
public:
    // Creates (or opens) the subkey for writing; an unopened key when that fails.
    static RegistryKey create(HKEY root, const std::wstring& path);
    static RegistryKey open(HKEY root, const std::wstring& path, bool writable);

    RegistryKey() = default;
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    bool isOpen() const { return m_key != nullptr; }
    // name empty: the default value.
    bool setText(const std::wstring& name, std::wstring_view value) const;
    // A value of no type and no bytes.
    bool setEmpty(const std::wstring& name) const;
    // A missing value is no failure.
    bool deleteValue(const std::wstring& name) const;
    std::optional<std::wstring> text(const std::wstring& name) const;

private:
    explicit RegistryKey(HKEY key)
        : m_key(key)
    { }

    HKEY m_key = nullptr;
};

} // namespace mervane::windows
