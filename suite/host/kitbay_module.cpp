#include "kitbay_module.h"

#include "suite_files.h"
#include "win/library.h"

namespace havrel {

void KitbayModule::Load(IToviHost* host, IHostNotify* hostNotify, const Places& places) {
    library_ = LoadSuiteLibrary(LR"(Utils\Kitbay.dll)");

    if (auto* init = win::FindExport<decltype(InitPreCreateUI)>(library_, "InitPreCreateUI")) {
        init(host, places.page, hostNotify);
    }
    if (auto* getPage = win::FindExport<decltype(GetKitbayPage)>(library_, "GetKitbayPage")) {
        page_ = getPage(host, places.page, hostNotify);
        hasOwnWindow_ = page_ && places.page->GetChildCount() == 0;
    }
    if (auto* getEntry = win::FindExport<decltype(GetKitbayEntry)>(library_, "GetKitbayEntry")) {
        page_ = getEntry(host, places.entryStrip, hostNotify);
    }
    if (auto* create = win::FindExport<decltype(CreateBottomUI)>(library_, "CreateBottomUI")) {
        bottomPanel_.reset(create());
    }
    if (bottomPanel_) {
        bottomPanel_->Create(places.bottomPanel, L"home");
    }
}

void KitbayModule::Shutdown() {
    bottomPanel_.reset();
    if (page_) {
        page_->OnShutdown();
        page_->Destroy();
        page_ = nullptr;
    }
}

void KitbayModule::ShowPage() {
    if (page_) {
        page_->Show(0, 0);
    }
    Command(Kitbays::kTabSwitchCommand);
}

void KitbayModule::HidePage() {
    if (page_) {
        page_->Hide(0, 0);
    }
}

void KitbayModule::RemindOfVisiblePage() {
    if (page_) {
        page_->NotifyHostIfVisible(0);
    }
}

void KitbayModule::Command(const std::wstring& line) {
    if (page_) {
        page_->OnPageCommand(line.c_str(), 0, 0);
    }
}

void KitbayModule::ChangeSkin(const std::wstring& folder) {
    if (auto* change =
            win::FindExport<decltype(ChangeControlTheme)>(library_, "ChangeControlTheme")) {
        change(folder.c_str());
    }
}

}  // namespace havrel
