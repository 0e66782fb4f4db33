#include "search/edit_event_hub.h"

#include "win/immortal.h"

namespace kitbay {

EditEventHub& EditEventHub::Instance() {
    static win::Immortal<EditEventHub> instance;
    return *instance;
}

void EditEventHub::Register(EditEventId id, IEditEvent& listener) {
    listeners_.emplace(id, &listener);
}

void EditEventHub::Fire(EditEventId id, const EditEventArgument& argument) const {
    if (const auto found = listeners_.find(id); found != listeners_.end()) {
        found->second->OnEvent(id, argument);
    }
}

}  // namespace kitbay
