#include "catalog/new_marks.h"

#include <string>

#include "core/suite_registry.h"

namespace kitbay {

unsigned UnseenNewValue(int id, int newValue) {
    // Most tools are not new, and a page asks for every one of them.
    if (newValue == 0) {
        return 0;
    }
    const auto value = static_cast<unsigned>(newValue);
    return value > OpenModuleKey().ReadDword(std::to_wstring(id)).value_or(0) ? value : 0;
}

bool MarkNewValueSeen(int id, int newValue) {
    const unsigned unseen = UnseenNewValue(id, newValue);
    if (unseen != 0) {
        OpenModuleKey(KeyAccess::Write).WriteDword(std::to_wstring(id), unseen);
    }
    return unseen != 0;
}

}  // namespace kitbay
