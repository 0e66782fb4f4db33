// The exports of the UI engine library, which its users look up at run time.
#pragma once

#include <tovi/dispatcher.h>
#include <tovi/element.h>
#include <tovi/xml.h>

// One per process and never freed.
struct IPerformanceEvaluation {
    STDMETHOD(Evaluate)() = 0;
    STDMETHOD_(BOOL, IsLowPerformance)() = 0;

protected:
    ~IPerformanceEvaluation() = default;
};

namespace tovi {

inline constexpr wchar_t kLibraryName[] = L"tovis.dll";

// "DllGetClassObject"
using GetClassObjectProc = HRESULT WINAPI(REFCLSID clsid, REFIID iid, void** factory);
// "scale": design pixels to screen pixels.
using ScaleProc = int WINAPI(int length);
// "CreateXMLDOMDocument"
using CreateXmlDocumentProc = HRESULT WINAPI(IToviXmlDocument** document);
// "GetMainThreadClub"
using GetMainThreadClubProc = IMainThreadClub* WINAPI();
// "GetPerformanceEvaluation"
using GetPerformanceEvaluationProc = IPerformanceEvaluation* WINAPI();
// "GetLiveElementCount": how many elements exist in the process.
using GetLiveElementCountProc = int WINAPI();
// What the engine keeps for reuse, which stays after the elements that used it are gone.
struct KeptForReuse {
    // Held by the pool that elements come from, in use or not.
    size_t elementPoolBytes;
    int pictureFiles;
    // Decoded pictures and their copies at the sizes last drawn.
    int bitmaps;
    size_t bitmapBytes;
    int fonts;
};
// "GetKeptForReuse"
using GetKeptForReuseProc = void WINAPI(KeptForReuse* kept);
// "GetWindowRoot": the root of the page that a window of this process shows, for automation.
using GetWindowRootProc = HRESULT WINAPI(HWND window, IToviElement** root);

}  // namespace tovi
