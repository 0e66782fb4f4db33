/*
 * Brings the suite into a given edition by writing what the settings look at: updater records in
 * the registry and marker files in the suite folder. OpenGate works through the gate tables of the
 * settings, so a changed table needs no change here.
 */
#include "support/editions.h"

#include <span>

#include "core/settings.h"
#include "support/files.h"
#include "support/registry.h"
#include "win/path.h"
#include "win/registry.h"

namespace test {
namespace {

namespace settings = kitbay::settings;

// An empty file will do, and an existing one keeps its content.
void EnsureFile(const wchar_t* relative) {
    if (!win::PathExists(SuitePath(relative))) {
        WriteBytes(SuitePath(relative), "");
    }
}

void Satisfy(std::span<const settings::GateRow> rows) {
    for (const settings::GateRow& row : rows) {
        RecordVersion(row.file, row.minimumVersion);
        // The version is recorded for every row, but a file is made only where the row demands
        // one.
        if (row.mustExist) {
            EnsureFile(row.file);
        }
    }
}

}  // namespace

void RecordVersion(const std::wstring& file, const std::wstring& version) {
    // Rows that name the same file in different folders share one record, and the last one written
    // stays.
    const std::wstring key = win::JoinPath(settings::kUpdaterRecordsKey, win::FileName(file));
    EXPECT_TRUE(win::RegKey::Create(HKEY_LOCAL_MACHINE, key).WriteString(L"ver", version));
}

void MakeCloudEdition() {
    RegisterSuite();
    EnsureFile(settings::kSuiteSiblingProgram);
    EnsureFile(settings::kCloudMarker);
    EnsureFile(settings::kCloudVersionLibrary);
}

void OpenGate(Gate gate) {
    switch (gate) {
    case Gate::Strict:
        MakeCloudEdition();
        return Satisfy(settings::kStrictGate);
    case Gate::NewUi:
        MakeCloudEdition();
        return Satisfy(settings::kNewUiGate);
    case Gate::Zefa:
        return Satisfy(settings::kZefaGate);
    }
}

void BanTool(const std::wstring& name) {
    const std::wstring key = win::JoinPath(settings::kEnterpriseSoftwareManagerKey, L"Banned");
    EXPECT_TRUE(win::RegKey::Create(HKEY_LOCAL_MACHINE, key).WriteDword(name, 1));
}

}  // namespace test
