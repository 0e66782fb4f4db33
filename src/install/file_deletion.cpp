#include "install/file_deletion.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <utility>

#include "core/settings.h"
#include "core/suite_paths.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// The entry as a relative path that cannot lead out of the folder that it is put under.
std::wstring BackupName(std::wstring name) {
    std::ranges::replace(name, L'/', L'\\');
    std::ranges::replace_if(
        name, [](wchar_t c) { return c == L'%' || c == L':'; }, L'_');
    return win::ReplaceAll(name, L"..", L"__");
}

void CreateFolders(const std::wstring& folder) {
    ::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
}

// The backups of one deletion. They go with the object, but for those that are a file's last copy.
class Backups {
public:
    explicit Backups(std::wstring folder) : folder_(std::move(folder)) { CreateFolders(folder_); }
    Backups(const Backups&) = delete;
    Backups& operator=(const Backups&) = delete;

    ~Backups() {
        for (const File& file : files_) {
            if (!file.keepBackup) {
                ::SetFileAttributesW(file.backup.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(file.backup.c_str());
            }
        }
    }

    bool Add(const std::wstring& source, const std::wstring& entry) {
        if (Uses(&File::source, source)) {
            return true;
        }
        std::wstring backup = win::FullPath(win::JoinPath(folder_, BackupName(entry)));
        while (Uses(&File::backup, backup)) {
            backup += L'_';
        }
        CreateFolders(win::ParentFolder(backup));
        files_.push_back({source, backup});
        return ::CopyFileW(source.c_str(), backup.c_str(), FALSE);
    }

    bool DeleteSources() {
        const auto stuck = std::ranges::find_if(files_, [](const File& file) {
            return !::DeleteFileW(file.source.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND;
        });
        if (stuck == files_.end()) {
            return true;
        }
        std::for_each(files_.begin(), stuck, [](File& deleted) {
            deleted.keepBackup = !::CopyFileW(deleted.backup.c_str(), deleted.source.c_str(), TRUE);
        });
        return false;
    }

private:
    struct File {
        std::wstring source;
        std::wstring backup;
        bool keepBackup = false;
    };

    bool Uses(std::wstring File::*role, const std::wstring& path) const {
        return std::ranges::any_of(
            files_, [&](const File& file) { return win::EqualsNoCase(file.*role, path); });
    }

    std::wstring folder_;
    std::vector<File> files_;
};

}  // namespace

bool DeleteUninstallFiles(const std::wstring& suiteFolder,
                          const std::vector<std::wstring>& entries) {
    Backups backups(win::JoinPath(suiteFolder, settings::kBackupFolder));
    for (const std::wstring& entry : entries) {
        // The list names the tool's own files. A full path could name any file of the machine.
        if (IsFullToolPath(entry)) {
            continue;
        }
        const std::wstring source = win::FullPath(ResolveToolPath(entry, suiteFolder));
        if (!entry.empty() && win::PathExists(source) && !backups.Add(source, entry)) {
            return false;
        }
    }
    return backups.DeleteSources();
}

}  // namespace kitbay
