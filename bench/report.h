#pragma once

#include <string>

#include "measure.h"

namespace bench {

// Prints the table, a row at a time.
class Report {
public:
    Report();

    // The target is that the ratio is at most `most`. The times are milliseconds.
    void AddRatio(const std::string& name, const Comparison& comparison,
                  const std::string& baselineName, double most);
    // The target is that `figure` is at most `most`.
    void AddAmount(const std::string& name, double figure, const std::string& unit, double most);

    bool AllMet() const { return allMet_; }

private:
    const char* Judge(double figure, double most);

    bool allMet_ = true;
};

}  // namespace bench
