#include "search/search_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "catalog/tool_catalog.h"
#include "core/editions.h"
#include "core/module_state.h"
#include "core/settings.h"
#include "core/xml.h"
#include "search/catalog_index.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace kitbay {
namespace {

void CopyOut(std::wstring_view text, wchar_t* buffer, int capacity) {
    if (buffer && capacity > 0 &&
        !win::CopyToBuffer(text, {buffer, static_cast<size_t>(capacity)})) {
        *buffer = L'\0';
    }
}

// Refers to a record of the manager's index, which lasts as long as the process.
class CKitbaySearchItemImpl final : public IToolSearchItem {
public:
    explicit CKitbaySearchItemImpl(const SearchMatchRecord& record) : record_(record) {}

    STDMETHOD_(void, GetName)(wchar_t* buffer, int capacity) override {
        CopyOut(record_.name, buffer, capacity);
    }
    STDMETHOD_(void, GetSecondary)(wchar_t* buffer, int capacity) override {
        CopyOut({}, buffer, capacity);
    }
    STDMETHOD_(void, GetId)(wchar_t* buffer, int capacity) override {
        CopyOut(record_.id, buffer, capacity);
    }

private:
    const SearchMatchRecord& record_;
};

}  // namespace

CKitbaySearchMgrImpl& CKitbaySearchMgrImpl::Instance() {
    static win::Immortal<CKitbaySearchMgrImpl> instance;
    return *instance;
}

int CKitbaySearchMgrImpl::Search(LPCWSTR keyword, ToolSearchResults* results) {
    return win::AtBorder(0, [&] {
        if (index_.IsEmpty()) {
            BuildIndex();
        }
        const std::wstring_view text = win::ViewOf(keyword);
        if (text.empty() || !results) {
            return 0;
        }
        for (const SearchMatchRecord* record : index_.Match(text)) {
            results->push_back(std::make_shared<CKitbaySearchItemImpl>(*record));
        }
        return static_cast<int>(results->size());
    });
}

void CKitbaySearchMgrImpl::BuildIndex() {
    // In a host's own process the module serves its pages, which external mode would starve.
    if (ModuleState& state = ModuleState::Instance(); !state.Host()) {
        state.SetExternalMode(true);
    }
    Services().Init(nullptr);
    CToolCatalog::Instance().WaitForLoad();
    LoadSupplement();
    IndexCatalogue(index_);
}

void CKitbaySearchMgrImpl::LoadSupplement() {
    if (supplementLoaded_ || !(IsZefaHost() || IsCompatHostNewUi())) {
        return;
    }
    const auto document =
        XmlDocument::FromFile(Locator().ResolveSuitePath(settings::kSupplementFile));
    if (!document) {
        return;
    }
    for (const XmlElement& tool : document.ElementsByTag(L"Tool")) {
        supplement_.push_back({.ids = GetXmlAttribute(tool, L"ids"),
                               .replaceids = GetXmlAttribute(tool, L"replaceids"),
                               .execarg = GetXmlAttribute(tool, L"execarg")});
    }
    supplementLoaded_ = true;
}

std::optional<SupplementRecord> CKitbaySearchMgrImpl::FindSupplement(std::wstring_view ids) const {
    const auto found = std::ranges::find_if(supplement_, [ids](const SupplementRecord& record) {
        return win::EqualsNoCase(record.ids, ids);
    });
    return found == supplement_.end() ? std::nullopt : std::optional(*found);
}

}  // namespace kitbay
