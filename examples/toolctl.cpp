// Drives Kitbay from a console, the way any program of the suite may. It lies beside Kitbay.dll.
//
//   toolctl search KEYWORD | query ID | install ID | uninstall ID
//
// The exit code is 0 for yes, 1 for no, and 2 when the question could not be asked.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include <kitbay/exports.h>
#include <kitbay/search.h>

namespace {

constexpr int kCannotAsk = 2;

void Print(const std::wstring& line) {
    char utf8[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
    std::puts(utf8);
}

template <class Function>
Function* Export(const char* name) {
    static const HMODULE kitbay =
        ::LoadLibraryExW(L"Kitbay.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    const FARPROC address = kitbay ? ::GetProcAddress(kitbay, name) : nullptr;
    if (!address) {
        std::fprintf(stderr, "Kitbay.dll is missing, or lacks %s\n", name);
        std::exit(kCannotAsk);
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

#define KITBAY(function) Export<decltype(function)>(#function)

bool Search(const wchar_t* keyword) {
    ToolSearchResults results;
    KITBAY(GetSearchMgr)()->Search(keyword, &results);
    for (const auto& tool : results) {
        wchar_t id[100];
        wchar_t name[100];
        tool->GetId(id, std::size(id));
        tool->GetName(name, std::size(name));
        Print(std::wstring(id) + L'\t' + name);
    }
    return !results.empty();
}

bool Tell(bool answer, const wchar_t* yes, const wchar_t* no) {
    Print(answer ? yes : no);
    return answer;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    ::SetConsoleOutputCP(CP_UTF8);
    const std::wstring command = count == 3 ? arguments[1] : L"";
    const wchar_t* subject = arguments[count - 1];

    bool yes = false;
    if (command == L"search") {
        yes = Search(subject);
    } else if (command == L"query") {
        yes = Tell(KITBAY(ExternalIsToolInstall)(subject, TRUE), L"installed", L"not installed");
    } else if (command == L"install") {
        // The install goes on after this program has ended.
        yes = Tell(KITBAY(ExternalZefaInstallTool)(subject, TRUE), L"accepted", L"refused");
    } else if (command == L"uninstall") {
        yes = Tell(KITBAY(ExternalZefaUninstallTool)(subject), L"accepted", L"refused");
    } else {
        std::fputs("Usage: toolctl search KEYWORD | query ID | install ID | uninstall ID\n",
                   stderr);
        return kCannotAsk;
    }
    return yes ? EXIT_SUCCESS : EXIT_FAILURE;
}
