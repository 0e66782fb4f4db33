// Another program's turn at the user's lists, as a test plays it.
#pragma once

#include <thread>

#include "support/registry.h"
#include "win/handle.h"

namespace test {

// Holds the turn on a thread of its own from construction until destruction, as a program that
// hangs in its turn would.
class HeldTurn {
public:
    HeldTurn();
    // Takes the turn in the very step in which `after` is signalled, if it is free then, and
    // otherwise as soon as it is, as a program that waits for both would. The constructor does not
    // wait for it. `after` must outlive this.
    explicit HeldTurn(HANDLE after);
    HeldTurn(const HeldTurn&) = delete;
    HeldTurn& operator=(const HeldTurn&) = delete;
    ~HeldTurn();

    // Whether the turn is held within the time.
    [[nodiscard]] bool WaitUntilHeld(DWORD milliseconds) const;

private:
    void TakeOnce(HANDLE after) const;
    void Hold() const;

    win::UniqueHandle taken_;
    win::UniqueHandle letGo_;
    std::thread holder_;
};

// Takes the turn on a thread that ends in it, as a program that dies in its turn, and keeps the
// mutex for as long as it lives.
class AbandonedTurn {
public:
    AbandonedTurn();

private:
    win::UniqueHandle kept_;
};

// Keeps the turn's name taken by an object that is no mutex, or by a mutex that only the local
// system may take, so that no turn can be had.
class RefusedTurn {
public:
    enum class By { OtherObject, MutexOfTheSystemAlone };

    explicit RefusedTurn(By by = By::OtherObject);

private:
    win::UniqueHandle other_;
};

// Gives the module's key, for as long as it lives, an access list that refuses everyone the writing
// of values, as a process that may not write the lists meets it. Reading stays allowed, and a
// process that makes the turn's mutex still holds the turn.
class WritesRefused : public AccessList {
public:
    WritesRefused();
};

}  // namespace test
