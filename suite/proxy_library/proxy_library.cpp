// A customised suite names its folders in the values of HKLM\SOFTWARE\Havrel\Customization.

#include <ostra/customization.h>

#include "win/border.h"
#include "win/registry.h"
#include "win/strings.h"

namespace proxy_library {
namespace {

win::RegKey OpenCustomizationKey() {
    return win::RegKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Customization)");
}

class Customization final : public IOstraCustomization {
public:
    BOOL STDMETHODCALLTYPE IsCustomized() override {
        return win::AtBorder(false, [] { return static_cast<bool>(OpenCustomizationKey()); });
    }

    BOOL STDMETHODCALLTYPE GetFolder(LPCWSTR name, LPWSTR folder, DWORD size, DWORD) override {
        return name && folder && win::AtBorder(false, [&] {
                   const auto named = OpenCustomizationKey().ReadString(name);
                   return named && win::CopyToBuffer(*named, {folder, size});
               });
    }
};

}  // namespace

extern "C" IOstraCustomization* WINAPI GetOstraCustomizine() {
    static Customization instance;
    return &instance;
}

}  // namespace proxy_library
