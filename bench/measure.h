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

// The milliseconds that one work took in each round.
using Rounds = std::vector<double>;

// Runs the trials in turns, and answers each work's rounds. In turns they meet the same machine,
// and each round begins with the next work, so that none always follows the same one. A trial whose
// round lasts less than a millisecond has its repeats doubled until it does, so that no figure is
// the clock's grain.
std::vector<Rounds> TimeInTurns(int rounds, const std::vector<Trial>& trials);

// A figure beside its baseline, both from the same turns.
struct Comparison {
    double figure;
    double baseline;
    double ratio;
};

// The median of each, and the median of their ratios round by round: other programs that disturb
// a few rounds move none of them far.
Comparison Compare(const Rounds& figure, const Rounds& baseline);

// What the heaps of the process have handed out, whichever library asked, with their bookkeeping.
double HeapKilobytes();

// How often `work` calls this program's operator new.
size_t CountAllocations(const Work& work);

// Throws, so that no figure is printed for work that was not done.
void Require(bool done, const char* otherwise);

}  // namespace bench
