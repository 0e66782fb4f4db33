// The sample files that speak of the same tool say the same of it.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/files.h"
#include "win/strings.h"

namespace {

// Gives the value of the first such attribute in the text, or an empty string if there is none.
// The word boundary keeps "name" from matching the end of a longer word, and case counts, so
// "name" and "Name" are different attributes.
std::string AttributeOf(const std::string& element, const std::string& name) {
    std::smatch match;
    return std::regex_search(element, match, std::regex("\\b" + name + "=\"([^\"]*)\""))
               ? match[1].str()
               : "";
}

TEST(SampleFiles, TheBottomPanelNamesAndDescribesItsToolsAsTheCatalogueDoes) {
    const std::string panel = test::ReadBytes(test::SuitePath(LR"(Config\BottomGroupCfg.xml)"));
    const std::regex toolElement("<Tool\\s[^>]*>");
    int tools = 0;
    for (auto tool = std::sregex_iterator(panel.begin(), panel.end(), toolElement);
         tool != std::sregex_iterator(); ++tool, ++tools) {
        const std::string ids = AttributeOf(tool->str(), "ids");
        const std::string file =
            test::ReadBytes(test::SuitePath(LR"(Config\kitbays\)" + win::Widen(ids) + L".xml"));
        EXPECT_EQ(AttributeOf(tool->str(), "name"), AttributeOf(file, "Name")) << ids;
        EXPECT_EQ(AttributeOf(tool->str(), "desc"), AttributeOf(file, "Description")) << ids;
    }
    // Without this, a panel in which the pattern finds no tool would pass with nothing compared.
    EXPECT_GT(tools, 0);
}

}  // namespace
