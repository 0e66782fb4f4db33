// Turning layout files into elements. Whatever cannot be built comes back empty.
#pragma once

#include <string>

#include <tovi/loader.h>

#include "toviui/element_ref.h"
#include "toviui/res_loader.h"

namespace kitbay {

// Also true for a folder, and for a file that this process may not read.
bool FileExists(const std::wstring& path);
// The files of a theme may be packed, so only the engine can tell whether one of them is there.
bool IsUsableLayoutPath(const std::wstring& path);

// `path` is a full path. Needs no host.
ComPtr<IToviContainer> BuildLayoutUnder(const std::wstring& path, ElementRef parent);
// `path` is a full path, or one relative to the host's theme folder.
ComPtr<IToviContainer> LoadLayoutUnder(const std::wstring& path, ElementRef parent);
// Needs no host, and loads the file's strings and pictures into `resources`.
ComPtr<IToviContainer> BuildLayoutWithResources(const std::wstring& folder,
                                                const std::wstring& fileName, ElementRef parent,
                                                ToviUI::CResLoaderToviUI& resources);

// `path` is a full path.
ComPtr<IToviWindowPage> BuildPageIntoWindow(const std::wstring& path, HWND window,
                                            HWND owner = nullptr);
// `path` is relative to the host's theme folder.
ComPtr<IToviWindowPage> CreatePageOnWindow(HWND window, const std::wstring& path);

ComPtr<IToviContainer> GetPageRoot(win::ComRef<IToviWindowPage> page);
// Lays the page out and paints it.
void FinishPage(win::ComRef<IToviWindowPage> page);
void ClosePage(win::ComRef<IToviWindowPage> page);

}  // namespace kitbay
