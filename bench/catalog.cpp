/*
 * Times the catalogue loader against an XML parser that reads the same files, and weighs the heap
 * that a loaded catalogue holds. Load and Parse both throw when their reading falls short, so a
 * failed read cannot pass for a fast one. MeasureCatalog runs them in turns over the small and the
 * large suite and reports ratios, then MeasureMemory loads each suite once more.
 */
#include "catalog/catalog_loader.h"
#include "core/xml.h"
#include "measure.h"
#include "subjects.h"
#include "win/path.h"

namespace bench {
namespace {

constexpr int kRounds = 12;
constexpr double kMostOverParsing = 1.5;
constexpr double kMostKilobytesPerTool = 4;

kitbay::GroupList Load(const GeneratedSuite& suite) {
    kitbay::GroupList groups = kitbay::CatalogLoader::LoadFolder(suite.CatalogFolder());
    Require(groups.ToolsAsRead().size() == suite.Tools().size(), "the catalogue lacks tools");
    return groups;
}

// Has the engine read every file, and looks at none.
void Parse(const GeneratedSuite& suite) {
    const std::wstring folder = suite.CatalogFolder();
    for (const std::wstring& name : win::ListFolder(folder, L"*.xml")) {
        BOOL loaded = FALSE;
        kitbay::CreateXmlDocument()->Load(win::JoinPath(folder, name).c_str(), &loaded);
        Require(loaded, "a file does not parse");
    }
}

void MeasureMemory(const GeneratedSuite& suite, Report& report) {
    const double before = HeapKilobytes();
    // This must still be alive at the second heap reading, because what it holds is the difference
    // that is divided among the tools.
    const kitbay::GroupList groups = Load(suite);
    report.AddAmount(About(suite, "memory for each tool"),
                     (HeapKilobytes() - before) / suite.Tools().size(), " KB",
                     kMostKilobytesPerTool);
}

}  // namespace

void MeasureCatalog(const Suites& suites, Report& report) {
    const GeneratedSuite& few = suites.few;
    const GeneratedSuite& many = suites.many;
    // Works that are compared stand side by side, so three rounds of four run them back to back.
    // The small suite's works repeat, but TimeInTurns answers the time of one repeat.
    const auto times = TimeInTurns(kRounds, {{[&] { Parse(few); }, kFewInMany},
                                             {[&] { Load(few); }, kFewInMany},
                                             {[&] { Load(many); }},
                                             {[&] { Parse(many); }}});
    report.AddRatio(About(few, "load"), Compare(times[1], times[0]), "bare parsing",
                    kMostOverParsing);
    report.AddRatio(About(many, "load"), Compare(times[2], times[3]), "bare parsing",
                    kMostOverParsing);
    report.AddRatio(About(many, "load"), Compare(times[2], times[1]), "200 tools", kMostGrowth);
    MeasureMemory(few, report);
    MeasureMemory(many, report);
}

}  // namespace bench
