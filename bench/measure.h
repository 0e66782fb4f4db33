// Clocks and scales.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

using Work = std::function<void()>;

// A short piece of work is repeated until it lasts about as long as what it is compared with.
// Otherwise it alone would now and then get through undisturbed.
struct Trial {
    Work work;
    int repeats = 1;
};

// Runs the trials in turns, and answers the milliseconds that each work took in its fastest round.
// In turns they meet the same machine, and the fastest round is the one that other programs
// disturbed least. A trial whose round lasts less than a millisecond has its repeats doubled until
// it does, so that no figure is the clock's grain.
std::vector<double> TimeInTurns(int rounds, const std::vector<Trial>& trials);

// What the heaps of the process have handed out, whichever library asked, with their bookkeeping.
double HeapKilobytes();

// How often `work` calls this program's operator new.
size_t CountAllocations(const Work& work);

// Throws, so that no figure is printed for work that was not done.
void Require(bool done, const char* otherwise);

}  // namespace bench
