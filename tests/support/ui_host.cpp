/*
 * Sets up a real engine page in a window of its own, and records what reaches the host. The
 * constructor creates the engine's objects, then the window, then the page inside it; a step that
 * fails throws, so a case never runs on half a host. Later layouts go through WriteLayout to a
 * file, from which the loader builds them under the root. Notify and HandleMessage only collect,
 * for the case to compare afterwards.
 */
#include "support/ui_host.h"

#include <stdexcept>

#include <tovi/engine.h>

#include "support/wait.h"
#include "win/library.h"
#include "win/rect.h"
#include "win/strings.h"

namespace test {
namespace {

void Require(HRESULT result, const char* what) {
    if (FAILED(result)) {
        throw std::runtime_error(std::string("The test host could not ") + what);
    }
}

template <class Proc>
Proc* EngineExport(const char* name) {
    // Each type of export keeps its own handle to the same library. None is ever freed, so the
    // engine's code stays loaded for as long as the process runs.
    static const HMODULE engine = ::LoadLibraryW(SuitePath(tovi::kLibraryName).c_str());
    Proc* proc = win::FindExport<Proc>(engine, name);
    Require(proc ? S_OK : E_FAIL, "load the engine");
    return proc;
}

// Asks the library itself for the class factory, so the engine need not be registered with COM.
template <class T>
win::ComPtr<T> CreateEngineObject(REFCLSID clsid) {
    win::ComPtr<IClassFactory> factory;
    Require(EngineExport<tovi::GetClassObjectProc>("DllGetClassObject")(
                clsid, IID_PPV_ARGS(factory.GetAddressOf())),
            "get a class factory");
    win::ComPtr<T> object;
    Require(factory->CreateInstance(nullptr, IID_PPV_ARGS(object.GetAddressOf())),
            "create an engine object");
    return object;
}

}  // namespace

UiHost::UiHost()
    : host_(CreateEngineObject<IToviLayoutBuilder>(tovi::kLayoutBuilderClass)),
      loader_(CreateEngineObject<IToviPageLoader>(tovi::kPageLoaderClass)) {
    EngineExport<tovi::GetMainThreadClubProc>("GetMainThreadClub")()->Start();
    const auto scale = EngineExport<tovi::ScaleProc>("scale");
    Create({.className = L"HavrelTestHost",
            .title = L"Havrel",
            .style = WS_POPUP | WS_CLIPCHILDREN,
            .rect = win::RectAt(100, 100, scale(920), scale(508))});

    const win::Bstr layout(WriteLayout(R"(<container fill="#FFFFFF"/>)"));
    Require(loader_->BuildIntoWindow(layout.Get(), Handle(), nullptr, page_.GetAddressOf()),
            "build its page");
    win::ComPtr<IToviElement> root;
    page_->GetRoot(root.GetAddressOf());
    root_ = win::Query<IToviContainer>(root);
    page_->Finish(tovi::kFinishLayoutAndPaint);

    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
    PumpMessages();
}

UiHost::~UiHost() {
    page_->Close();
}

// The layout takes a width and a height where RECT has right and bottom: {10, 20, 110, 70} becomes
// "10,20,100,50".
win::ComPtr<IToviContainer> UiHost::AddContainer(WORD id, const RECT& rect) {
    return Build(
        win::Narrow(win::Format(LR"(<container id="%d" rect="%d,%d,%d,%d"/>)", id, rect.left,
                                rect.top, win::Width(rect), win::Height(rect))));
}

win::ComPtr<IToviContainer> UiHost::Build(std::string_view xml) {
    win::ComPtr<IToviElement> built;
    Require(
        loader_->BuildUnder(win::Bstr(WriteLayout(xml)).Get(), Root(), TRUE, built.GetAddressOf()),
        "build a layout");
    // Gives the new elements their places now, so that the caller can measure them at once.
    root_->Layout();
    return win::Query<IToviContainer>(built);
}

std::wstring UiHost::WriteLayout(std::string_view xml) {
    // A new number for each file keeps the earlier ones intact. The constructor's page is
    // layout1.xml, so the first layout of a case is layout2.xml.
    const std::wstring path = layouts_.Path(win::Format(L"layout%d.xml", ++layoutCount_));
    WriteBytes(path, "<layout>" + std::string(xml) + "</layout>");
    return path;
}

HRESULT UiHost::Notify(LPCWSTR topic, LPARAM, LPCWSTR source, LPARAM) {
    // Copies both strings, since the caller's pointers need not outlast the call.
    notices_.push_back({std::wstring(win::ViewOf(topic)), std::wstring(win::ViewOf(source))});
    return S_OK;
}

win::MessageResult UiHost::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_COPYDATA) {
        return std::nullopt;
    }
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The sender's data is valid only while the message is handled, so it is copied. The length
    // comes from `cbData`, so the bytes may contain zeros and need no terminator.
    copyData_.push_back({data.dwData, {static_cast<const char*>(data.lpData), data.cbData}});
    return TRUE;
}

}  // namespace test
