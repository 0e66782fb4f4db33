#pragma once

#include <memory>
#include <vector>

#include "toviui/element_tree.h"
#include "toviui/event_sink.h"

namespace kitbay {

// Owns event connections, and ends them when it goes. The elements may leave their page first, and
// a handler may destroy the adviser of its own connection.
class CAtlAdviser {
public:
    CAtlAdviser();
    CAtlAdviser(const CAtlAdviser&) = delete;
    CAtlAdviser& operator=(const CAtlAdviser&) = delete;
    ~CAtlAdviser();

    // E_INVALIDARG for a null source.
    HRESULT Advise(IDispEventBase& sink, ElementRef source);
    // Skips an id that no element has.
    void AdviseChild(IDispEventBase& sink, ElementRef parent, AnyElementId id,
                     Depth depth = Depth::Any);
    void UnadviseAll();

private:
    class AdviseRecord;

    std::vector<std::unique_ptr<AdviseRecord>> records_;
};

}  // namespace kitbay
