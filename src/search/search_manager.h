#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <kitbay/search.h>

#include "search/search_index.h"
#include "search/supplement_record.h"

namespace kitbay {

// The search that other programs get from GetSearchMgr, and the keeper of the supplement file.
class CKitbaySearchMgrImpl final : public IToolSearchMgr {
public:
    static CKitbaySearchMgrImpl& Instance();

    STDMETHOD_(int, Search)(LPCWSTR keyword, ToolSearchResults* results) override;

    // Reads the file under the new interface only, and tries again until it has succeeded once.
    void LoadSupplement();
    // The first record for that tool, ignoring case.
    std::optional<SupplementRecord> FindSupplement(std::wstring_view ids) const;

private:
    void BuildIndex();

    SearchIndex index_{SearchIndex::Scope::Names};
    std::vector<SupplementRecord> supplement_;
    bool supplementLoaded_ = false;
};

}  // namespace kitbay
