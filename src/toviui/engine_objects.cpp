#include "toviui/engine_objects.h"

#include "win/library.h"

namespace kitbay {
namespace {

template <class T>
ComPtr<T> CreateEngineObject(REFCLSID clsid, EngineObjectSource source) {
    ComPtr<T> object;
    CreateObjectFromDll(clsid, source, __uuidof(T),
                        reinterpret_cast<void**>(object.GetAddressOf()));
    return object;
}

}  // namespace

EngineObjectSource MakeEngineObjectSource() {
    return win::FindExport<tovi::GetClassObjectProc>(tovi::kLibraryName, "DllGetClassObject");
}

HRESULT CreateObjectFromDll(REFCLSID clsid, EngineObjectSource source, REFIID iid, void** object) {
    if (!source) {
        return E_FAIL;
    }
    ComPtr<IClassFactory> factory;
    const HRESULT result =
        source(clsid, __uuidof(IClassFactory), reinterpret_cast<void**>(factory.GetAddressOf()));
    if (FAILED(result)) {
        return result;
    }
    return factory ? factory->CreateInstance(nullptr, iid, object) : E_NOINTERFACE;
}

ComPtr<IToviPageLoader> CreatePageLoaderObject() {
    return CreateEngineObject<IToviPageLoader>(tovi::kPageLoaderClass, MakeEngineObjectSource());
}

ComPtr<IToviLayoutBuilder> CreateLayoutBuilderObject() {
    return CreateEngineObject<IToviLayoutBuilder>(tovi::kLayoutBuilderClass,
                                                  MakeEngineObjectSource());
}

ComPtr<IToviResLoader> CreateResLoaderObject(EngineObjectSource source) {
    return CreateEngineObject<IToviResLoader>(tovi::kResLoaderClass, source);
}

}  // namespace kitbay
