#pragma once

#include <map>
#include <string>
#include <variant>

#include "search/search_match_record.h"

namespace kitbay {

// Each with the type of its argument.
enum class EditEventId {
    ClearBox,      // none
    TextChanged,   // bool: whether the box holds any text
    RecordChosen,  // SearchMatchRecord
    OpenTool,      // std::wstring: the tool's id
};

// A value, so that it outlives the row or link that it came from while a listener shows a prompt.
using EditEventArgument = std::variant<std::monostate, bool, SearchMatchRecord, std::wstring>;

class IEditEvent {
public:
    virtual void OnEvent(EditEventId id, const EditEventArgument& argument) = 0;

protected:
    ~IEditEvent() = default;
};

// Connects the pieces of the search box and the hot links, on the UI thread.
class EditEventHub {
public:
    static EditEventHub& Instance();

    // The first listener of an id keeps it for good, so it must outlive every firing.
    void Register(EditEventId id, IEditEvent& listener);
    // Calls the id's listener at once, if there is one.
    void Fire(EditEventId id, const EditEventArgument& argument = {}) const;

private:
    std::map<EditEventId, IEditEvent*> listeners_;
};

}  // namespace kitbay
