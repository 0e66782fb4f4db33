/*
 * Holds the tools that the measurements share: rounds timed in turns, medians and ratios, heap
 * size, and a count of allocations. TimeInTurns first stretches each trial past the clock's grain,
 * then fills one list of rounds for each trial, which Compare pairs round by round. The replaced
 * operator new feeds a counter that CountAllocations reads before and after a piece of work.
 */
#include "measure.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// Atomic because operator new may run on several threads at once; CountAllocations therefore also
// counts what other threads allocate meanwhile.
std::atomic<size_t> allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    ++allocations;
    // malloc may answer null for zero bytes, which the next line would take for a lack of memory.
    void* const block = std::malloc(std::max<size_t>(size, 1));
    return block ? block : throw std::bad_alloc();
}

// Plain, unlike that of the tests, which overwrites what it frees. The compiler cannot know that
// the operator new above took the block from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace bench {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr Milliseconds kShortestRound{1};

Milliseconds TimeRound(const Trial& trial) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (int repeat = 0; repeat < trial.repeats; ++repeat) {
        trial.work();
    }
    return Clock::now() - start;
}

// Takes a copy, since sorting the caller's rounds would break the pairing that Compare relies on.
// With 12 values it averages the sixth and the seventh.
double Median(Rounds values) {
    Require(!values.empty(), "nothing was measured");
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first rounds, which also warm the caches, are not counted.
Trial Stretched(Trial trial) {
    while (TimeRound(trial) < kShortestRound) {
        // A work of 0.3 ms goes from one repeat to two and then four, which last 1.2 ms.
        trial.repeats *= 2;
    }
    return trial;
}

}  // namespace

std::vector<Rounds> TimeInTurns(int rounds, const std::vector<Trial>& trials) {
    std::vector<Trial> stretched;
    for (const Trial& trial : trials) {
        stretched.push_back(Stretched(trial));
    }
    std::vector<Rounds> times(trials.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < stretched.size(); ++turn) {
            // With three trials, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0. The times are
            // still filed by trial, so callers can index them in the order they passed.
            const size_t i = (round + turn) % stretched.size();
            times[i].push_back(TimeRound(stretched[i]).count() / stretched[i].repeats);
        }
    }
    return times;
}

Comparison Compare(const Rounds& figure, const Rounds& baseline) {
    Rounds ratios;
    for (size_t round = 0; round < figure.size(); ++round) {
        // Both lists must come from the same TimeInTurns call, so that each pair met the same
        // conditions.
        ratios.push_back(figure[round] / baseline[round]);
    }
    return {Median(figure), Median(baseline), Median(ratios)};
}

double HeapKilobytes() {
    // The first call only asks for the number of heaps, which sizes the buffer for the second.
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(heaps.size(), heaps.data());
    size_t bytes = 0;
    for (const HANDLE heap : heaps) {
        ::HeapLock(heap);
        // A zeroed entry starts the walk at the beginning of the heap. The loop allocates nothing,
        // as that would change the heap while it is walked.
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);) {
            // Free and uncommitted ranges are passed over, so memory that a heap keeps in reserve
            // does not count.
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                bytes += entry.cbData + entry.cbOverhead;
            }
        }
        ::HeapUnlock(heap);
    }
    return bytes / 1024.0;
}

size_t CountAllocations(const Work& work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}

void Require(bool done, const char* otherwise) {
    if (!done) {
        throw std::runtime_error(otherwise);
    }
}

}  // namespace bench
