#include "win/registry.h"

#include <cstring>

#include "win/path.h"
#include "win/strings.h"

namespace win {

RegKey RegKey::Open(HKEY root, const std::wstring& path, REGSAM access) {
    HKEY key = nullptr;
    const LSTATUS status = ::RegOpenKeyExW(root, path.c_str(), 0, access, &key);
    return RegKey(status == ERROR_SUCCESS ? key : nullptr);
}

RegKey RegKey::Create(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    const LSTATUS status = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0,
                                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    return RegKey(status == ERROR_SUCCESS ? key : nullptr);
}

std::optional<RegKey::Value> RegKey::Read(const std::wstring& name) const {
    if (!key_) {
        return std::nullopt;
    }
    Value value;
    DWORD size = 512;
    LSTATUS status = ERROR_MORE_DATA;
    // The value may grow between two reads.
    while (status == ERROR_MORE_DATA) {
        value.bytes.resize(size);
        status = ::RegQueryValueExW(key_.get(), name.c_str(), nullptr, &value.type,
                                    reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    }
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.bytes.resize(size);
    return value;
}

std::optional<DWORD> RegKey::ReadDword(const std::wstring& name) const {
    const auto value = Read(name);
    if (!value || value->bytes.size() > sizeof(DWORD)) {
        return std::nullopt;
    }
    DWORD number = 0;
    std::memcpy(&number, value->bytes.data(), value->bytes.size());
    return number;
}

std::optional<std::wstring> RegKey::ReadString(const std::wstring& name) const {
    const auto value = Read(name);
    if (!value) {
        return std::nullopt;
    }
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->bytes.data(), text.size() * sizeof(wchar_t));
    text.resize(TextOfField(text).size());
    return value->type == REG_EXPAND_SZ ? ExpandEnvironment(text) : text;
}

bool RegKey::WriteDword(const std::wstring& name, DWORD value) const {
    return Write(name, REG_DWORD, &value, sizeof value);
}

bool RegKey::WriteString(const std::wstring& name, const std::wstring& text,
                         Terminator terminator) const {
    if (terminator == Terminator::Written) {
        return Write(name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    // Windows takes in a terminator that follows the data, so none may follow.
    const std::wstring padded = text + L' ';
    return Write(name, REG_SZ, padded.data(), text.size() * sizeof(wchar_t));
}

bool RegKey::DeleteValue(const std::wstring& name) const {
    return key_ && ::RegDeleteValueW(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

bool RegKey::Write(const std::wstring& name, DWORD type, const void* data, size_t size) const {
    return key_ && ::RegSetValueExW(key_.get(), name.c_str(), 0, type,
                                    static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace win
