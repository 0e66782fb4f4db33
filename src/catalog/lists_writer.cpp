#include "catalog/lists_writer.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "catalog/user_lists_lock.h"
#include "core/dispatch.h"
#include "core/simple_thread.h"
#include "win/handle.h"
#include "win/immortal.h"
#include "win/wait.h"

namespace kitbay {

struct ListChange::Fate {
    std::mutex mutex;
    std::optional<bool> stored;
    std::vector<std::function<void(bool)>> thens;
    win::UniqueHandle settled{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

ListChange::ListChange() : fate_(std::make_shared<Fate>()) {}

ListChange ListChange::Settled(bool stored) {
    ListChange change;
    change.Settle(stored);
    return change;
}

std::optional<bool> ListChange::Wait(DWORD milliseconds) const {
    win::WaitServingSentMessages(fate_->settled.get(), milliseconds);
    const std::scoped_lock lock(fate_->mutex);
    return fate_->stored;
}

void ListChange::Then(std::function<void(bool stored)> then) const {
    std::unique_lock lock(fate_->mutex);
    if (!fate_->stored) {
        fate_->thens.push_back(std::move(then));
        return;
    }
    const bool stored = *fate_->stored;
    lock.unlock();
    then(stored);
}

void ListChange::ThenOnUiThread(std::function<void(bool stored)> then) const {
    std::unique_lock lock(fate_->mutex);
    if (!fate_->stored) {
        fate_->thens.push_back([then = std::move(then)](bool stored) {
            PostToUiThread([then, stored] { then(stored); });
        });
        return;
    }
    const bool stored = *fate_->stored;
    lock.unlock();
    then(stored);
}

void ListChange::Settle(bool stored) const {
    std::unique_lock lock(fate_->mutex);
    fate_->stored = stored;
    const auto thens = std::exchange(fate_->thens, {});
    lock.unlock();
    ::SetEvent(fate_->settled.get());
    for (const auto& then : thens) {
        then(stored);
    }
}

class ListsWriter::Ticket {
public:
    explicit Ticket(Job job) : job(std::move(job)) {}

    Job job;
};

namespace {

struct Line {
    std::mutex mutex;
    std::vector<std::shared_ptr<ListsWriter::Ticket>> waiting;
    bool writing = false;
};

Line& TheLine() {
    static win::Immortal<Line> line;
    return *line;
}

}  // namespace

ListsWriter& ListsWriter::Instance() {
    static ListsWriter writer;
    return writer;
}

std::shared_ptr<ListsWriter::Ticket> ListsWriter::Queue(Job job) {
    auto ticket = std::make_shared<Ticket>(std::move(job));
    Line& line = TheLine();
    std::unique_lock lock(line.mutex);
    line.waiting.push_back(ticket);
    if (std::exchange(line.writing, true)) {
        return ticket;
    }
    lock.unlock();
    // Alone in the line and with the turn free, a change is carried out at once; it never waits
    // for the turn here.
    {
        const UserListsLock turn(0);
        lock.lock();
        const bool first = !line.waiting.empty() && line.waiting.front() == ticket;
        if (turn.IsHeld() && first) {
            line.waiting.erase(line.waiting.begin());
            lock.unlock();
            ticket->job.inTurn();
            lock.lock();
        }
    }
    if (line.waiting.empty()) {
        line.writing = false;
        return ticket;
    }
    lock.unlock();
    if (!CSimpleThread([this] { Write(); }).IsStarted()) {
        // Without a writer nothing in the line will ever be carried out.
        lock.lock();
        auto refused = std::exchange(line.waiting, {});
        line.writing = false;
        lock.unlock();
        for (const auto& each : refused) {
            each->job.refused();
        }
    }
    return ticket;
}

bool ListsWriter::Withdraw(const std::shared_ptr<Ticket>& ticket) {
    Line& line = TheLine();
    const std::scoped_lock lock(line.mutex);
    return std::erase(line.waiting, ticket) != 0;
}

// One turn serves every job that is in line by the time the last one has run.
void ListsWriter::Write() {
    Line& line = TheLine();
    const UserListsLock turn(INFINITE);
    std::unique_lock lock(line.mutex);
    while (!line.waiting.empty()) {
        const std::shared_ptr<Ticket> next = line.waiting.front();
        line.waiting.erase(line.waiting.begin());
        lock.unlock();
        if (turn.IsHeld()) {
            next->job.inTurn();
        } else {
            next->job.refused();
        }
        lock.lock();
    }
    line.writing = false;
}

}  // namespace kitbay
