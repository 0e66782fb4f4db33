// The objects of the engine's class factory. Nothing here loads the engine: without it, every
// object is empty.
#pragma once

#include <tovi/engine.h>
#include <tovi/loader.h>

#include "toviui/element_ref.h"

namespace kitbay {

// The DllGetClassObject of a library, or null.
using EngineObjectSource = tovi::GetClassObjectProc*;

EngineObjectSource MakeEngineObjectSource();
HRESULT CreateObjectFromDll(REFCLSID clsid, EngineObjectSource source, REFIID iid, void** object);

ComPtr<IToviPageLoader> CreatePageLoaderObject();
ComPtr<IToviLayoutBuilder> CreateLayoutBuilderObject();
ComPtr<IToviResLoader> CreateResLoaderObject(EngineObjectSource source = MakeEngineObjectSource());

}  // namespace kitbay
