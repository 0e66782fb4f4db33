// The export through which other programs search the catalogue.
#include <kitbay/search.h>

#include "search/search_manager.h"
#include "win/border.h"

IToolSearchMgr* WINAPI GetSearchMgr() {
    return win::AtBorder(nullptr, [] { return &kitbay::CKitbaySearchMgrImpl::Instance(); });
}
