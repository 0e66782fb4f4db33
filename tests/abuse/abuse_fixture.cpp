#include "abuse_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"

namespace abuse {
namespace {

constexpr size_t kLongestTrail = 3000;
constexpr size_t kFewestSteps = 3;
constexpr size_t kLongestPrinted = 3000;

const Trail* currentTrail = nullptr;

LONG WINAPI PrintTrail(EXCEPTION_POINTERS*) {
    if (currentTrail) {
        std::puts(currentTrail->Text().c_str());
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

template <class Char>
std::string Escaped(std::basic_string_view<Char> text) {
    std::string printed;
    for (const std::make_unsigned_t<Char> unit : text.substr(0, kLongestPrinted)) {
        if (unit >= ' ' && unit <= '~') {
            printed += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, sizeof unit == 1 ? "\\x%02X" : "\\u%04X", unit);
            printed += escape;
        }
    }
    return text.size() > kLongestPrinted ? printed + "..." : printed;
}

}  // namespace

void Trail::Add(std::string step) {
    test::RestartTimeLimit();
    const std::scoped_lock lock(mutex_);
    length_ += step.size();
    steps_.push_back(std::move(step));
    ++count_;
    while (length_ > kLongestTrail && steps_.size() > kFewestSteps) {
        length_ -= steps_.front().size();
        steps_.pop_front();
    }
}

std::string Trail::Text() const {
    const std::scoped_lock lock(mutex_);
    std::string text = "The last steps:\n";
    size_t number = count_ - steps_.size();
    for (const std::string& step : steps_) {
        text += "  " + std::to_string(++number) + ": " + step + "\n";
    }
    return text;
}

unsigned Setting(const char* name, unsigned otherwise) {
    const char* const value = std::getenv(name);
    return value ? std::stoul(value) : otherwise;
}

std::string Printable(std::string_view bytes) {
    return Escaped(bytes);
}

std::string Printable(std::wstring_view text) {
    return Escaped(text);
}

std::vector<std::wstring> SampleToolFiles() {
    std::vector<std::wstring> files;
    const std::wstring folder = test::SuitePath(LR"(Config\kitbays)");
    for (const std::wstring& name : win::ListFolder(folder, L"*.xml")) {
        if (name != L"OstraKitbays.xml") {
            files.push_back(win::JoinPath(folder, name));
        }
    }
    return files;
}

std::vector<std::wstring> SampleToolIds() {
    std::vector<std::wstring> list;
    for (const std::wstring& file : SampleToolFiles()) {
        const std::wstring name = win::FileName(file);
        list.push_back(name.substr(0, name.rfind(L'.')));
    }
    return list;
}

AbuseTest::AbuseTest() {
    std::printf("KITBAY_ABUSE_SEED=%u\n", seed_);
    currentTrail = &trail_;
    ::SetUnhandledExceptionFilter(PrintTrail);
}

AbuseTest::~AbuseTest() {
    if (HasFailure()) {
        PrintTrail(nullptr);
    }
    currentTrail = nullptr;
}

}  // namespace abuse
