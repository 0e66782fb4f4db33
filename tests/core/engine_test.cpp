#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/dispatch.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "core/xml.h"
#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"

namespace kitbay {
namespace {

using testing::ElementsAre;

TEST(EngineIsolated, WithoutATrustedEngineEverythingHasItsNeutralAnswer) {
    const std::wstring engine = test::SuitePath(L"Tovis.dll");
    test::CopyFileTo(test::FixturePath(L"altered\\probe.dll"), engine);
    LoadMainThreadClub();

    EXPECT_FALSE(win::PathExists(engine + L".trace"));
    EXPECT_TRUE(IsAnimationAllowed());
    EXPECT_FALSE(PostToUiThread([] { FAIL(); }));
    EXPECT_FALSE(SendToUiThread([] { FAIL(); }));
    EXPECT_FALSE(DispatcherTimer().Start(1, [] { FAIL(); }));
    EXPECT_EQ(XmlDocument::FromText(L"<a/>").GetStatus(), XmlDocument::Status::NoReader);
}

class Engine : public testing::Test {
protected:
    void SetUp() override {
        LoadMainThreadClub();
        ASSERT_TRUE(ModuleState::Instance().Dispatcher());
    }

    // Lets a timer of the given interval have several chances to fire.
    static void LetTimersRun(UINT milliseconds) {
        int ticks = 0;
        DispatcherTimer clock;
        clock.Start(milliseconds, [&] { ++ticks; });
        EXPECT_TRUE(test::WaitFor([&] { return ticks >= 3; }));
    }
};

TEST_F(Engine, PostedCallsRunLaterInOrderAndAreThenFreed) {
    auto order = std::make_shared<std::vector<int>>();
    EXPECT_TRUE(PostToUiThread([order] { order->push_back(1); }));
    EXPECT_TRUE(PostToUiThread([] { throw std::runtime_error("stops at the border"); }));
    EXPECT_TRUE(PostToUiThread([order] { order->push_back(2); }));
    EXPECT_TRUE(order->empty());

    EXPECT_TRUE(test::WaitFor([&] { return order.use_count() == 1; }));
    EXPECT_THAT(*order, ElementsAre(1, 2));
}

TEST_F(Engine, ASentCallHasRunOnTheUiThreadWhenItsSenderGoesOn) {
    const DWORD uiThread = ::GetCurrentThreadId();
    const win::UniqueHandle worker = win::StartThread([uiThread] {
        DWORD ranOn = 0;
        EXPECT_TRUE(SendToUiThread([&] { ranOn = ::GetCurrentThreadId(); }));
        EXPECT_EQ(ranOn, uiThread);
    });
    EXPECT_TRUE(test::WaitFor([&] { return win::WaitFor(worker, 0); }));
}

TEST_F(Engine, ATimerMayBeDestroyedByItsOwnCallback) {
    const auto ticks = std::make_shared<int>(0);
    auto timer = std::make_unique<DispatcherTimer>();
    timer->Start(10, [&timer, &outer = ticks, ticks] {
        timer.reset();
        EXPECT_EQ(outer.use_count(), 2) << "the callback was freed while it ran";
        ++*ticks;
    });
    LetTimersRun(10);
    EXPECT_EQ(*ticks, 1);
    EXPECT_EQ(ticks.use_count(), 1);
}

TEST_F(Engine, ARestartedTimerRunsOnlyItsNewCallback) {
    std::string ticks;
    DispatcherTimer timer;
    timer.Start(10, [&] {
        timer.Start(10, [&] {
            ticks += 'b';
            timer.Stop();
        });
        ticks += 'a';
    });
    EXPECT_TRUE(test::WaitFor([&] { return !timer.IsRunning(); }));
    LetTimersRun(10);
    EXPECT_EQ(ticks, "ab");
}

TEST_F(Engine, XmlElementsAreFoundByPathOrByTagInDocumentOrder) {
    const test::TempFolder folder;
    test::WriteBytes(folder.Path(L"a.xml"),
                     "<r><list><t n='1'>解压</t><t n='2'/></list><t n='3'/></r>");
    const auto document = XmlDocument::FromFile(folder.Path(L"a.xml"));
    const auto numbers = [](const std::vector<XmlElement>& elements) {
        std::wstring text;
        for (const XmlElement& element : elements) {
            text += GetXmlAttribute(element, L"n");
        }
        return text;
    };
    EXPECT_EQ(numbers(document.Select(L"list/t")), L"12");
    EXPECT_EQ(numbers(document.ElementsByTag(L"t")), L"123");
    EXPECT_EQ(numbers(GetXmlElementsByTag(document.SelectFirst(L"list"), L"t")), L"12");
    EXPECT_EQ(GetXmlNodeText(document.SelectFirst(L"list/t")), L"解压");
    EXPECT_EQ(GetXmlAttribute(document.SelectFirst(L"none"), L"n"), L"");
}

TEST_F(Engine, AnXmlIntegerIsTheNumberThatItsTextBeginsWith) {
    const auto document = XmlDocument::FromText(L"<r><t a=' -12px' b='x1' c='' d='010'/></r>");
    const std::pair<const wchar_t*, int> cases[] = {
        {L"a", -12}, {L"b", 0}, {L"c", 7}, {L"d", 10}, {L"missing", 7},
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(GetXmlAttrInt(document.SelectFirst(L"t"), name, 7), number) << name;
    }
}

TEST_F(Engine, BrokenOrMissingXmlIsUnreadableAndHasNoElements) {
    for (const auto& document : {XmlDocument::FromText(L"<r><t/>"),
                                 XmlDocument::FromFile(test::SuitePath(L"missing.xml"))}) {
        EXPECT_EQ(document.GetStatus(), XmlDocument::Status::Unreadable);
        EXPECT_TRUE(document.Select(L"t").empty());
    }
}

}  // namespace
}  // namespace kitbay
