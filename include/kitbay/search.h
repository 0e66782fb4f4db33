// Searching the catalogue from another program. The results travel in a std::vector of
// std::shared_ptr, so the caller must be built with the same standard library as the module.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <memory>
#include <vector>

// One tool that a search found. `capacity` counts characters, the terminator included. A buffer
// that is too small is left holding an empty text.
struct IToolSearchItem {
    // Without a leading "[label]".
    STDMETHOD_(void, GetName)(wchar_t* buffer, int capacity) = 0;
    // Always empty.
    STDMETHOD_(void, GetSecondary)(wchar_t* buffer, int capacity) = 0;
    STDMETHOD_(void, GetId)(wchar_t* buffer, int capacity) = 0;

protected:
    ~IToolSearchItem() = default;
};

using ToolSearchResults = std::vector<std::shared_ptr<IToolSearchItem>>;

// The process's one search manager. It is never released, and serves one thread at a time.
struct IToolSearchMgr {
    // Appends the tools that have the keyword in their name, its pinyin or its pinyin initials,
    // best first. Answers the size of `results` afterwards, or 0 for a null or empty keyword.
    // The first search initialises the module and waits up to 5 s for the catalogue.
    STDMETHOD_(int, Search)(LPCWSTR keyword, ToolSearchResults* results) = 0;

protected:
    ~IToolSearchMgr() = default;
};

extern "C" IToolSearchMgr* WINAPI GetSearchMgr();
