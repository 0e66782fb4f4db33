// The objects of the class factory.
#pragma once

#include "win/com.h"

namespace tovi {

win::ComPtr<IUnknown> MakePageLoader();
win::ComPtr<IUnknown> MakeLayoutBuilder();
win::ComPtr<IUnknown> MakeResLoader();

}  // namespace tovi
