#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <kitbay/executor.h>
#include <ostra/input_method.h>

#include "core/settings.h"
#include "inspected_host.h"
#include "list_watch.h"
#include "mutator.h"
#include "page/commands/command_parser.h"
#include "page/commands/module_update_line.h"
#include "support/files.h"
#include "win/process.h"
#include "win/strings.h"

namespace abuse {
namespace {

using namespace kitbay;

std::string BytesOfRecord(const auto& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

HWND FindSearchEdit(HWND parent) {
    HWND edit = ::FindWindowExW(parent, nullptr, L"EDIT", nullptr);
    for (HWND child = ::GetWindow(parent, GW_CHILD); child && !edit;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        edit = FindSearchEdit(child);
    }
    return edit;
}

class MutatedMessagesIsolated : public AbuseTest {
protected:
    std::wstring MutatedLine() {
        constexpr std::wstring_view kLines[] = {
            L"/funname=%s /g=home",
            LR"(funname="%s" update=1 g="")",
            L"/g=a /funname=%s /moduleupate=1 /searchtool=1",
            L"/execarg=L2RyaXZlPUMgL3ZpZXc9bWFw /moduleupate=1 /funname=%s",
            LR"(/skin=dusk /rmtool="%s" /g=x)",
            L"/funname=editkitbay /g=%s",
        };
        const std::wstring_view pattern = random_.Pick(kLines);
        return MutateText(win::Format(pattern, random_.Pick(catalogue_)), random_);
    }

    // Spoils a record's bytes, its size or its kind, and now and then nothing.
    void SendMutant(HWND window, ULONG_PTR kind, std::string bytes,
                    const std::function<void(std::string_view)>& beforeSending = {}) {
        const size_t size = bytes.size();
        if (!random_.OneIn(3)) {
            bytes = MutateBytes(std::move(bytes), random_);
        }
        if (!random_.OneIn(3)) {
            bytes.resize(size, 'x');
        }
        if (random_.OneIn(10)) {
            kind = random_.OneIn(4) ? ~kind : random_.Below(16);
        }
        trail_.Add("record " + std::to_string(kind) + ": " + Printable(bytes));
        if (beforeSending) {
            beforeSending(bytes);
        }
        SendBytes(window, kind, bytes);
    }

    // Calls `sendOne` for each input. A tool may leave the user's list only if `sendOne` has said
    // that an input may name it.
    void Bombard(const std::function<void(HWND host)>& sendOne) {
        constexpr unsigned kInputsAtOnce = 10;
        // An input that still makes sense would otherwise cost a process.
        for (const auto* name :
             {L"Tools", L"Packages", settings::kExecutorProgram, settings::kModuleUpdateProgram}) {
            test::RemovePath(test::SuitePath(name));
        }
        InspectedHost host;
        myTools_.emplace(L"InstalledTools");
        ASSERT_FALSE(myTools_->Tools().empty());
        for (unsigned sent = 0; sent < inputs_; sent += kInputsAtOnce) {
            host.ClosePromptsDuring([&] {
                for (unsigned input = 0; input < kInputsAtOnce; ++input) {
                    sendOne(host.Window());
                }
            });
            myTools_->Check();
            // A delete request that was taken is carried out once its prompt can come, which may
            // be batches later: a tool that one named may go at any time after.
            myTools_->ForgetExcuses();
            for (const std::wstring& ids : namedInRequests_) {
                myTools_->Excuse(ids);
            }
        }
        host.TakeCensus();
        EXPECT_TRUE(host.Seen().census.heapsAreIntact);
        std::printf("%u inputs, %zu tools removed\n", inputs_, myTools_->Losses());
    }

    void ExcuseToolsNamedIn(std::wstring_view text) {
        for (const std::wstring& ids : catalogue_) {
            if (win::FindNoCase(text, ids) != text.npos) {
                myTools_->Excuse(ids);
                if (std::ranges::find(namedInRequests_, ids) == namedInRequests_.end()) {
                    namedInRequests_.push_back(ids);
                }
            }
        }
    }

    const unsigned inputs_ = Setting("KITBAY_ABUSE_INPUTS", 500);
    const std::vector<std::wstring> catalogue_ = SampleToolIds();
    std::optional<ListWatch> myTools_;
    std::vector<std::wstring> namedInRequests_;
};

TEST_F(MutatedMessagesIsolated, NoCommandLineAddsAnOptionToTheModuleUpdatersOwn) {
    for (unsigned input = 0; input < inputs_; ++input) {
        std::wstring line = MutatedLine();
        if (random_.OneIn(2)) {
            line.insert(0, L"/execarg=" + EncodeExecArg(MutatedLine()) + L" ");
        }
        trail_.Add(Printable(line));
        FindToolToRemove(line);
        const auto arguments = win::SplitArguments(
            BuildModuleUpdateArguments(L"Tool", CCommandParser::Parse(line), false,
                                       [](const std::wstring&) { return std::nullopt; }));
        ASSERT_THAT(arguments.size(), testing::AnyOf(2, 3));
        ASSERT_TRUE(arguments.size() == 2 || arguments[2].starts_with(L"/execarg="));
    }
}

TEST_F(MutatedMessagesIsolated, TheHostSurvivesCommandLines) {
    Bombard([this](HWND host) {
        const std::wstring line = MutatedLine();
        trail_.Add(Printable(line));
        if (win::FindNoCase(line, L"/rmtool=") != line.npos) {
            ExcuseToolsNamedIn(line);
        }
        HandOver(host, line);
    });
}

TEST_F(MutatedMessagesIsolated, TheNotificationWindowSurvivesRecords) {
    using namespace Kitbays;
    Bombard([this](HWND host) {
        const HWND window = FindPageNotifyWindow();
        const std::wstring& ids = random_.Pick(catalogue_);
        if (random_.OneIn(4)) {
            SendMutant(window, COPYDATA_DELETE_TOOL, BytesOfRecord(MakeIdsRecord(ids)),
                       [this](std::string_view bytes) {
                           ExcuseToolsNamedIn({reinterpret_cast<const wchar_t*>(bytes.data()),
                                               bytes.size() / sizeof(wchar_t)});
                       });
        } else {
            constexpr std::array kValues{0, 1, 1, 1, 2, 3, 4, 5, 100, 101, -1, INT_MIN, INT_MAX};
            const ToolStateRecord record = MakeProgressRecord(ids, random_.Pick(kValues));
            SendMutant(window, random_.OneIn(2) ? COPYDATA_TOOL_STATE : COPYDATA_TOOL_PROGRESS,
                       BytesOfRecord(record));
        }
        // Or the records would soon have no tile of the user's to act on.
        if (random_.OneIn(20)) {
            HandOver(host, L"/funname=" + ids);
        }
    });
}

TEST_F(MutatedMessagesIsolated, TheSearchEditSurvivesRecords) {
    Bombard([this](HWND host) {
        const auto send = [&](ostra::ImeRecord kind, std::string bytes) {
            SendMutant(FindSearchEdit(host), static_cast<ULONG_PTR>(kind), std::move(bytes));
        };
        if (random_.OneIn(10)) {
            send(ostra::ImeRecord::InputEnded, {});
        } else if (random_.OneIn(2)) {
            constexpr std::array<UINT32, 4> kKeys{VK_DOWN, VK_DOWN, VK_UP, VK_RETURN};
            send(ostra::ImeRecord::Key, BytesOfRecord(random_.Pick(kKeys)));
        } else {
            constexpr std::array kKeywords{L"c", L"jiasu", L"文件", L"解压缩", L"wj="};
            const std::wstring keyword = random_.Pick(kKeywords);
            send(ostra::ImeRecord::Text,
                 BytesOf(random_.OneIn(2) ? keyword : MutateText(keyword, random_)));
        }
    });
}

}  // namespace
}  // namespace abuse
