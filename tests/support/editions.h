// Turns this process's copy of the suite into another edition or release. A process decides its
// edition and its gates once, so call these before it asks: in an ...Isolated or end-to-end case.
#pragma once

#include <string>

namespace test {

enum class Gate { Strict, NewUi, Zefa };

// Records a file's version as the suite's updater would. Only the file's name counts.
void RecordVersion(const std::wstring& file, const std::wstring& version);

// Registers the suite and adds the marker files of the cloud edition.
void MakeCloudEdition();

// Gives every file of the gate's table exactly its minimum version, and for the two gates that need
// it makes the suite the cloud edition. The strict gate opens the new-interface gate too.
void OpenGate(Gate gate);

// Has the software manager refuse the tool of that display name.
void BanTool(const std::wstring& name);

}  // namespace test
