#include "reporter.h"

namespace executor {
namespace {

// Longer than a page's thread is ever busy by itself: a lost result would be shown as a failure.
constexpr UINT kReportTimeoutMs = 10'000;

}  // namespace

Reporter::Reporter() : thread_([this] { Run(); }) {}

Reporter::~Reporter() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void Reporter::Post(HWND window, ULONG_PTR kind, const Kitbays::ToolStateRecord& record) {
    const std::scoped_lock lock(mutex_);
    // Progress that could not be sent yet is out of date by now.
    std::erase_if(waiting_, [&](const Report& report) {
        return report.window == window && report.kind == Kitbays::COPYDATA_TOOL_PROGRESS &&
               report.kind == kind;
    });
    waiting_.push_back({window, kind, record});
    changed_.notify_one();
}

bool Reporter::IsIdle() const {
    const std::scoped_lock lock(mutex_);
    return waiting_.empty() && !sending_;
}

void Reporter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        const Report report = waiting_.front();
        waiting_.pop_front();
        sending_ = true;
        lock.unlock();
        Kitbays::SendRecord(report.window, report.kind, report.record, kReportTimeoutMs);
        lock.lock();
        sending_ = false;
    }
}

}  // namespace executor
