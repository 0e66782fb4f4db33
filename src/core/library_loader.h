// Loads the suite's libraries. No file that fails the trust check enters the process this way.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "win/handle.h"
#include "win/library.h"

namespace kitbay {

// Another reference to a library, by name or path, that the process has loaded already.
win::UniqueModule FindLoadedLibrary(const std::wstring& name);

// The library of that path, whose imports are looked for in the usual places.
win::UniqueModule LoadTrustedLibrary(const std::wstring& path);

// The same, but its imports may come from the system folder only, where Windows can see to that.
win::UniqueModule SafeLoadLibrary(const std::wstring& path);

// The library of that file name which the process has already, else SafeLoadLibrary.
win::UniqueModule LoadSiblingLibrary(const std::wstring& path);

// Leaves a library loaded until the process ends.
inline HMODULE KeepLoaded(win::UniqueModule library) {
    return library.release();
}

// An export that is looked for until it is found; its library then stays loaded. Serves any thread.
template <class Proc>
class LazyExport {
public:
    explicit constexpr LazyExport(const char* name) : name_(name) {}

    // `load` answers a win::UniqueModule. Null while the library or the export is missing.
    template <class Load>
    Proc* Find(Load load) {
        if (!proc_) {
            win::UniqueModule library = load();
            if (Proc* found = win::FindExport<Proc>(library.get(), name_)) {
                KeepLoaded(std::move(library));
                proc_ = found;
            }
        }
        return proc_;
    }

    // The same in a library that only others load.
    Proc* FindIn(const wchar_t* loadedLibrary) {
        return Find([&] { return FindLoadedLibrary(loadedLibrary); });
    }

private:
    const char* name_;
    std::atomic<Proc*> proc_ = nullptr;
};

}  // namespace kitbay
