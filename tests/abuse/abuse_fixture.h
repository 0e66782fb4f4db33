#pragma once

#include <deque>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/registry.h"

namespace abuse {

// The same seed gives the same choices with any standard library.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}

    size_t Below(size_t limit) { return limit > 0 ? engine_() % limit : 0; }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    bool OneIn(size_t count) { return Below(count) == 0; }
    const auto& Pick(const auto& items) { return items[Below(std::size(items))]; }

private:
    std::mt19937 engine_;
};

// The last things that were done to the product. Any thread may add one.
class Trail {
public:
    void Add(std::string step);
    std::string Text() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> steps_;
    size_t length_ = 0;
    size_t count_ = 0;
};

// The number in an environment variable.
unsigned Setting(const char* name, unsigned otherwise);

// Bytes and characters that are not plain ASCII come out as escapes, and a long text is cut.
std::string Printable(std::string_view bytes);
std::string Printable(std::wstring_view text);

// The paths of the sample tools' files, and the ids that they are named after.
std::vector<std::wstring> SampleToolFiles();
std::vector<std::wstring> SampleToolIds();

// A case that draws on a seeded generator. One that fails or crashes prints its last steps.
class AbuseTest : public test::CleanRegistryTest {
protected:
    AbuseTest();
    ~AbuseTest() override;

    const unsigned seed_ = Setting("KITBAY_ABUSE_SEED", 1);
    Random random_{seed_};
    Trail trail_;
};

}  // namespace abuse
