#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "win/handle.h"

namespace win {

// An open registry key. One that could not be opened has no values and takes none.
class RegKey {
public:
    enum class Terminator { Written, Omitted };

    struct Value {
        DWORD type = REG_NONE;
        std::string bytes;
    };

    static RegKey Open(HKEY root, const std::wstring& path, REGSAM access = KEY_READ);
    // Opens the key for reading and writing, and makes it when it is missing.
    static RegKey Create(HKEY root, const std::wstring& path);

    explicit operator bool() const { return key_ != nullptr; }
    HKEY Get() const { return key_.get(); }

    std::optional<Value> Read(const std::wstring& name) const;
    // Any value of at most four bytes.
    std::optional<DWORD> ReadDword(const std::wstring& name) const;
    // The value as text, whatever its size and with or without a stored terminator. The variables
    // of a REG_EXPAND_SZ are expanded.
    std::optional<std::wstring> ReadString(const std::wstring& name) const;

    bool WriteDword(const std::wstring& name, DWORD value) const;
    bool WriteString(const std::wstring& name, const std::wstring& text,
                     Terminator terminator = Terminator::Written) const;
    bool DeleteValue(const std::wstring& name) const;

private:
    explicit RegKey(HKEY key) : key_(key) {}

    bool Write(const std::wstring& name, DWORD type, const void* data, size_t size) const;

    UniqueKey key_;
};

}  // namespace win
