#include "toviui/product_name.h"

#include "core/settings.h"
#include "core/suite_registry.h"
#include "win/path.h"

namespace kitbay {
namespace {

constexpr size_t kLongestSkinProductName = 12;

// Only the cloud edition asks, so its default skin is the fallback.
std::wstring GetCaptionSkinName() {
    const std::wstring skin = ReadHklmString(settings::kThemeKey, L"skin");
    return skin.empty() ? L"team40default" : skin;
}

}  // namespace

bool IsSuiteProductName(std::wstring_view title) {
    return title == settings::kProductName || title == settings::kEnterpriseCloudEditionName ||
           title == settings::kCloudEditionName;
}

std::wstring GetCaptionProductName(ProductType product) {
    if (product & kProductEnterpriseManagement) {
        return settings::kManagedEditionName;
    }
    if (!(product & kProductCloud)) {
        return settings::kProductName;
    }
    const std::wstring name = ReadHklmString(
        win::JoinPath(settings::kEnterpriseThemeKey, GetCaptionSkinName()), L"productname");
    return name.empty() ? settings::kCloudEditionName : name.substr(0, kLongestSkinProductName);
}

}  // namespace kitbay
