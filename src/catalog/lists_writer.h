// The one line in which this process's changes of the user's lists wait for their turn.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

namespace kitbay {

// What became of a change of the user's lists, which waits in line behind this process's earlier
// changes until the turn comes. Copies share it.
class ListChange {
public:
    // A change that needed no turn.
    static ListChange Settled(bool stored);

    // Whether it was stored, once it has been carried out or refused; nothing while it is still on
    // its way. The wait serves what is sent to the thread's windows.
    std::optional<bool> Wait(DWORD milliseconds) const;
    // Runs on the thread that settles the change, or at once where it has been settled.
    void Then(std::function<void(bool stored)> then) const;
    // The same on the UI thread, which calls this: at once where the change has been settled, and
    // otherwise later, where the process has a UI thread.
    void ThenOnUiThread(std::function<void(bool stored)> then) const;

    // For the one who carries it out.
    ListChange();
    void Settle(bool stored) const;
    bool IsSameAs(const ListChange& other) const { return fate_ == other.fate_; }

private:
    struct Fate;

    std::shared_ptr<Fate> fate_;
};

// Carries out this process's changes of the user's lists one after another, in the order in which
// they came, each in the turn that the suite's processes take at those lists. A change that finds
// the line empty and the turn free is carried out at once, on its caller's thread. Otherwise it
// waits for the turn on a thread of the line's own, as long as another program keeps it, so that
// nobody who makes a change waits for another program: not a window's thread, and not a caller who
// must answer in time.
class ListsWriter {
public:
    struct Job {
        // Runs with the turn held.
        std::function<void()> inTurn;
        // Runs in its place when no turn can be had at all, such as when the turn refuses this
        // process.
        std::function<void()> refused;
    };
    class Ticket;

    static ListsWriter& Instance();

    std::shared_ptr<Ticket> Queue(Job job);
    // Takes a job out of the line. False once it has begun: then it runs to its end.
    bool Withdraw(const std::shared_ptr<Ticket>& ticket);

private:
    void Write();
};

}  // namespace kitbay
