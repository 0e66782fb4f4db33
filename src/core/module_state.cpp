#include "core/module_state.h"

#include <utility>

#include "core/no_module_services.h"
#include "win/immortal.h"

namespace kitbay {

ModuleState& ModuleState::Instance() {
    static const win::Immortal<ModuleState> instance;
    return *instance;
}

IModuleServices& ModuleState::Services() const {
    static const win::Immortal<NoModuleServices> none;
    IModuleServices* const registered = services_;
    return registered ? *registered : *none;
}

win::ComPtr<IToviHost> ModuleState::Host() const {
    const std::lock_guard lock(mutex_);
    return host_;
}

void ModuleState::SetHost(win::ComRef<IToviHost> host) {
    // Declared before the lock, so that the old host is released outside it.
    win::ComPtr<IToviHost> other = host.Get();
    const std::lock_guard lock(mutex_);
    host_.Swap(other);
}

void ModuleState::SetHostIfAbsent(win::ComRef<IToviHost> host) {
    const std::lock_guard lock(mutex_);
    if (!host_) {
        host_ = host.Get();
    }
}

void ModuleState::NotifyShowFunction() const {
    Notify(Kitbays::kTopicShowFunction);
}

void ModuleState::NotifyEntriesChanged() const {
    Notify(Kitbays::kTopicEntriesChanged);
}

void ModuleState::Notify(const wchar_t* topic) const {
    if (IHostNotify* const hostNotify = hostNotify_) {
        hostNotify->Notify(topic, 0, Kitbays::kNoticeSource, 0);
    }
}

std::optional<std::wstring> ModuleState::ThemeName() const {
    const std::lock_guard lock(mutex_);
    return themeName_;
}

void ModuleState::SetThemeName(std::wstring name) {
    const std::lock_guard lock(mutex_);
    themeName_ = std::move(name);
}

void ModuleState::NoteEntryPlace(WORD containerId) {
    if (containerId == Kitbays::kEntryPlaceCompact) {
        compactEntryPlace_ = true;
    } else if (containerId == Kitbays::kEntryPlaceLarge) {
        largeEntryPlace_ = true;
    }
}

}  // namespace kitbay
