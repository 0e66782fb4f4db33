#include "measure.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

std::atomic<size_t> allocations = 0;

}  // namespace

// The standard operator delete goes to free, and so needs no replacement.
[[gnu::noinline]] void* operator new(size_t size) {
    ++allocations;
    void* const block = std::malloc(std::max<size_t>(size, 1));
    return block ? block : throw std::bad_alloc();
}

namespace bench {

std::vector<double> TimeInTurns(int rounds, const std::vector<Trial>& trials) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> fastest(trials.size(), std::numeric_limits<double>::max());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < trials.size(); ++i) {
            const Clock::time_point start = Clock::now();
            for (int repeat = 0; repeat < trials[i].repeats; ++repeat) {
                trials[i].work();
            }
            const std::chrono::duration<double, std::milli> taken = Clock::now() - start;
            fastest[i] = std::min(fastest[i], taken.count() / trials[i].repeats);
        }
    }
    return fastest;
}

double HeapKilobytes() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(heaps.size(), heaps.data());
    size_t bytes = 0;
    for (const HANDLE heap : heaps) {
        ::HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);) {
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
