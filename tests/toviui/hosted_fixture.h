#pragma once

#include <functional>
#include <vector>

#include "core/module_state.h"
#include "support/registry.h"
#include "support/ui_host.h"
#include "toviui/event_sink.h"

namespace kitbay {

// A fixture whose window is the module's host.
class HostedTest : public test::CleanRegistryTest {
protected:
    HostedTest() { ModuleState::Instance().SetHost(host_.Host()); }
    ~HostedTest() override { ModuleState::Instance().SetHost(nullptr); }

    test::UiHost host_;
};

// Writes down the ids of the clicks that reach it.
class ClickRecorder : public IDispEventBase {
public:
    LONG OnMessage(UINT message, WPARAM wParam, LPARAM, ElementRef) override {
        if (const auto id = DecodeCommand(message, wParam)) {
            clicks.push_back(*id);
            afterClick();
        }
        return 0;
    }

    std::vector<WORD> clicks;
    std::function<void()> afterClick = [] {};
};

}  // namespace kitbay
