#pragma once

namespace kitbay {

struct ToolInfo;

// Takes over the update button of a reminder.
class IUpdateHandler {
public:
    virtual void UpdateAsync(const ToolInfo& tool) = 0;

protected:
    ~IUpdateHandler() = default;
};

}  // namespace kitbay
