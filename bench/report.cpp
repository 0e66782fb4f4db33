/*
 * Prints the result table and remembers whether all targets were met. AddRatio and AddAmount
 * format their figures into seven cells, and Judge supplies the last one while updating the
 * verdict that decides the program's exit code.
 */
#include "report.h"

#include <array>
#include <cstdio>

namespace bench {
namespace {

template <class... Values>
std::string Text(const char* pattern, Values... values) {
    // snprintf cuts longer text to 63 characters, so this suits single figures and not names.
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Three figures at least, also for work that takes microseconds.
std::string Milliseconds(double value) {
    // The # keeps trailing zeros: 0.5 prints as 0.500 ms, 2.5 as 2.500 ms and 12.34 as 12.3 ms.
    return Text(value < 1 ? "%#.3g ms" : value < 10 ? "%.3f ms" : "%.1f ms", value);
}

void PrintRow(const std::array<std::string, 7>& cells) {
    std::printf("%-42s %11s  %-14s %10s %6s %10s  %s\n", cells[0].c_str(), cells[1].c_str(),
                cells[2].c_str(), cells[3].c_str(), cells[4].c_str(), cells[5].c_str(),
                cells[6].c_str());
    // Shows each row at once, even when the output is redirected or a later measurement takes
    // long.
    std::fflush(stdout);
}

}  // namespace

Report::Report() {
    PrintRow({"What", "Figure", "Baseline", "", "Ratio", "At most", "Result"});
}

void Report::AddRatio(const std::string& name, const Comparison& comparison,
                      const std::string& baselineName, double most) {
    PrintRow({name, Milliseconds(comparison.figure), baselineName,
              Milliseconds(comparison.baseline), Text("%.2f", comparison.ratio), Text("%g x", most),
              Judge(comparison.ratio, most)});
}

void Report::AddAmount(const std::string& name, double figure, const std::string& unit,
                       double most) {
    PrintRow({name, Text("%.4g", figure) + unit, "", "", "", Text("%g", most) + unit,
              Judge(figure, most)});
}

const char* Report::Judge(double figure, double most) {
    const bool met = figure <= most;
    // One miss is enough: later rows cannot turn this back to true. A figure that is not a number
    // fails the comparison and counts as missed.
    allMet_ &= met;
    return met ? "met" : "MISSED";
}

}  // namespace bench
