/*
 * Loads XML from text or from a file into one document object, selects elements by path and
 * compares their names and texts as "name:text" strings. Much of the code aims at the places where
 * the reader goes from one block of input to the next: filler of growing length pushes a
 * character, reference or end mark across that border one byte at a time. The rest covers
 * encodings, order, threads and input that has to be refused. The document is loaded again and
 * again, so each load must replace what the last one left.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

using Texts = std::vector<std::wstring>;

class Xml : public testing::Test {
protected:
    Xml() {
        EngineExport<tovi::CreateXmlDocumentProc>("CreateXMLDOMDocument")(document_.GetAddressOf());
    }

    bool Load(const std::wstring& text) {
        // Starts as TRUE, so a failing load is noticed only if it writes FALSE itself.
        BOOL loaded = TRUE;
        document_->LoadText(text.c_str(), &loaded);
        return loaded;
    }

    bool LoadBytes(std::string_view bytes) {
        const std::wstring path = folder_.Path(L"file.xml");
        WriteBytes(path, bytes);
        BOOL loaded = TRUE;
        document_->Load(path.c_str(), &loaded);
        return loaded;
    }

    // "name:text" of each element at the path, with the name from the attribute given; a missing
    // one reads "-".
    Texts Select(const wchar_t* path, const wchar_t* nameAttribute = L"name") {
        win::ComPtr<IToviXmlList> list;
        document_->SelectElements(path, list.GetAddressOf());
        Texts found;
        // The number of items found so far is the next index, and the loop ends when the list
        // refuses an index past its end.
        for (win::ComPtr<IToviXmlElement> item;
             SUCCEEDED(list->GetItem(std::ssize(found), item.ReleaseAndGetAddressOf()));) {
            win::Variant name;
            win::Bstr text;
            item->GetText(text.Put());
            // An empty attribute still returns S_OK and gives an empty name, which keeps it apart
            // from a missing one, shown as "-".
            const bool named = item->GetAttribute(nameAttribute, &name) == S_OK;
            found.push_back(win::Format(L"%s:%s", named ? name.bstrVal : L"-", text.ToString()));
        }
        return found;
    }

    TempFolder folder_;
    win::ComPtr<IToviXmlDocument> document_;
};

TEST_F(Xml, SelectsByPathInDocumentOrderOnAnyThread) {
    // Loads on another thread and joins it before reading here, so the document must not be tied
    // to the thread that filled it.
    std::jthread([&] {
        EXPECT_TRUE(
            Load(LR"(<?xml version="1.0" encoding="utf-16"?><!-- note -->
            <r><g><t name="a&amp;b&#x4E2D;"> x &lt; y </t><u/></g><t name="outside"/>
            <g><t><![CDATA[<😀>]]></t><t name=""/></g></r>)"));
    }).join();
    // Paths start below the root element: "g/t" leaves out the t that sits directly in r, and
    // "r/g" finds nothing because r is the root itself.
    EXPECT_EQ(Select(L"g/t"), (Texts{L"a&b中: x < y ", L"-:<😀>", L":"}));
    EXPECT_EQ(Select(L"r/g"), Texts{});
}

TEST_F(Xml, ReadsUtf8AndUtf16Files) {
    // The declaration says utf-16 in all five files, including the two in UTF-8, so the reader has
    // to go by the bytes and not by the declaration.
    const std::wstring text = L"<?xml version='1.0' encoding='utf-16'?><r><t name='工具'/></r>";
    const std::string little(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    std::string big = little;
    // Swapping the two bytes of each code unit turns little endian into big endian.
    for (size_t i = 0; i < big.size(); i += 2) {
        std::swap(big[i], big[i + 1]);
    }
    // In order: UTF-8 without and with a byte order mark, UTF-16 little endian without and with
    // one, and big endian with one.
    for (const std::string& bytes : {win::Narrow(text), "\xEF\xBB\xBF" + win::Narrow(text), little,
                                     "\xFF\xFE" + little, "\xFE\xFF" + big}) {
        EXPECT_TRUE(LoadBytes(bytes));
        EXPECT_EQ(Select(L"t"), Texts{L"工具:"});
    }
}

TEST_F(Xml, ReadsALongDocumentWhole) {
    std::wstring text = L"<r>";
    Texts expected;
    for (int i = 0; i < 2000; ++i) {
        text += win::Format(L"<t name='名&amp;%d'>值%d</t>\r\n", i, i);
        expected.push_back(win::Format(L"名&%d:值%d", i, i));
    }
    ASSERT_TRUE(Load(text + L"</r>"));
    EXPECT_EQ(Select(L"t"), expected);
}

// The reader takes its input some 8 KB at a time.
TEST_F(Xml, KeepsTextOfAnyLengthWhereverAReadEnds) {
    // In UTF-8 these units take 3, 4, 12 and 4 bytes.
    for (const std::wstring_view unit : {L"名", L"😀", L"é工具😀", L"名a"}) {
        for (const size_t length : {2'700, 4'100, 30'000}) {
            std::wstring run;
            // Appends whole units, so the run may end slightly over the length but never inside a
            // surrogate pair.
            while (run.size() < length) {
                run += unit;
            }
            // One or two leading letters shift the run by as many bytes, so a 3 byte character
            // meets the end of a read at each of its possible positions.
            for (const std::wstring& value : {run, L"a" + run, L"ab" + run}) {
                ASSERT_TRUE(Load(
                    win::Format(L"<r><!--%s--><t name='%s&amp;'>%s</t><t><![CDATA[%s]]></t></r>",
                                value, value, value, value)))
                    << value.size() << " of " << win::Narrow(unit);
                EXPECT_TRUE(Select(L"t") == (Texts{value + L"&:" + value, L"-:" + value}))
                    << value.size() << " of " << win::Narrow(unit);
            }
        }
    }
    // Each further space moves the comment, the name, the references and the text one byte on, so
    // that they cross the 8 KB border in turn.
    for (size_t filling = 8'130; filling < 8'200; ++filling) {
        ASSERT_TRUE(Load(L"<r>" + std::wstring(filling, L' ') +
                         L"<!--注--><t name='名&quot;&#x79F0;'>值&lt;</t><t name='工具'/></r>"))
            << filling;
        EXPECT_EQ(Select(L"t"), (Texts{L"名\"称:值<", L"工具:"})) << filling;
    }
}

// Wine's reader writes to freed memory when a reference is divided between two of its reads. The
// first read takes 8,188 bytes, so "&amp;" is divided with 8,151 to 8,154 of these fillings.
TEST_F(Xml, KeepsAReferenceThatTwoReadsWouldDivide) {
    const struct {
        std::wstring_view reference, character;
    } references[] = {
        {L"&amp;", L"&"}, {L"&lt;", L"<"},      {L"&quot;", L"\""},
        {L"&#38;", L"&"}, {L"&#x0003C;", L"<"},
    };
    // Long enough to need another read after the one that ends near the reference.
    const std::wstring file(4'200, L'y');
    for (const auto& [reference, character] : references) {
        // Leaves a margin around the critical lengths. The longest reference has 9 bytes and is
        // divided from 8,147 on, four fillings earlier than the 5 byte "&amp;".
        for (size_t filling = 8'145; filling <= 8'156; ++filling) {
            const std::wstring ids(filling, L'x');
            ASSERT_TRUE(
                Load(win::Format(L"<Tools><Tool Ids=\"%s\" Name=\"%s\" File=\"%s\"></Tool></Tools>",
                                 ids, reference, file)))
                << win::Narrow(reference) << " after " << filling;
            EXPECT_EQ(Select(L"Tool", L"Name"), Texts{std::wstring(character) + L":"})
                << win::Narrow(reference) << " after " << filling;
            EXPECT_EQ(Select(L"Tool", L"Ids"), Texts{ids + L":"});
            EXPECT_EQ(Select(L"Tool", L"File"), Texts{file + L":"});
        }
    }
    // Nor does an '&' that starts no reference stop the reads, lose a byte, or let a read divide a
    // character or an end mark.
    for (const std::wstring_view unit :
         {L"&", L"&x", L"a&;", L"&\u00e9", L"&\u540d", L"&\U0001F600"}) {
        // Inside CDATA an '&' is plain text, so the run must come back unchanged.
        std::wstring run;
        while (run.size() < 20'000) {
            run += unit;
        }
        ASSERT_TRUE(Load(L"<r><t><![CDATA[" + run + L"]]></t></r>")) << win::Narrow(unit);
        EXPECT_EQ(Select(L"t"), Texts{L"-:" + run}) << win::Narrow(unit);
    }
    // Nor does a long run of what may end no mark elsewhere.
    for (const wchar_t filler : {L'?', L']'}) {
        for (size_t filling = 8'180; filling <= 8'188; ++filling) {
            // Outside CDATA and instructions these characters close nothing, and the reference
            // after them still has to be resolved.
            const std::wstring run(filling, filler);
            const std::wstring tail(5'000, L'y');
            ASSERT_TRUE(Load(L"<r><t>" + run + L"&amp;" + tail + L"</t></r>")) << filling;
            EXPECT_EQ(Select(L"t"), Texts{L"-:" + run + L"&" + tail}) << filling;
        }
    }
    // Nor does a long run of what begins an end mark divide the mark.
    for (size_t filling = 8'180; filling <= 8'190; ++filling) {
        // Just the last two brackets before the '>' belong to the end mark; those in front are
        // text and must all come back.
        const std::wstring run(filling, L']');
        ASSERT_TRUE(Load(L"<r><t><![CDATA[" + run + L"]]></t></r>")) << filling;
        EXPECT_EQ(Select(L"t"), Texts{L"-:" + run}) << filling;
        ASSERT_TRUE(Load(L"<r><?pi " + std::wstring(filling, L'?') + L"?><t>x&amp;</t></r>"))
            << filling;
        EXPECT_EQ(Select(L"t"), Texts{L"-:x&"}) << filling;
    }
    // Nor does a mark that an instruction or a comment holds as text.
    const std::wstring tail(5'000, L'y');
    // The instruction ends at its first "?>" and the comment at its "-->", whatever they hold.
    // Taking the inner marks for real ones would swallow the start tag that follows.
    for (const std::wstring_view lead : {L"<?pi <!?><!--<![CDATA[-->", L"<?pi <!--?>"}) {
        for (size_t filling = 8'130; filling <= 8'160; ++filling) {
            const std::wstring ids(filling, L'x');
            ASSERT_TRUE(
                Load(win::Format(L"<r>%s<t a=\"%s&amp;\" b=\"%s\"/><!--c--></r>", lead, ids, tail)))
                << win::Narrow(lead) << " and " << filling;
            EXPECT_EQ(Select(L"t", L"a"), Texts{ids + L"&:"})
                << win::Narrow(lead) << " and " << filling;
        }
    }
    // Nor does such an '&' let a reference right after it be divided.
    for (size_t filling = 8'170; filling <= 8'200; ++filling) {
        // The section's '&' characters run right up to its end mark, and the next '&' does start a
        // reference.
        const std::wstring run(filling, L'&');
        ASSERT_TRUE(Load(L"<r><t><![CDATA[" + run + L"]]>&amp;</t><u name=\"&lt;\"/></r>"))
            << filling;
        EXPECT_EQ(Select(L"t"), Texts{L"-:" + run + L"&"}) << filling;
        EXPECT_EQ(Select(L"u"), Texts{L"<:"}) << filling;
    }
    for (size_t filling = 8'170; filling <= 8'200; ++filling) {
        for (const std::wstring_view unit : {L"x", L"\u00e9"}) {
            // A single early '&' is followed by a long run without one. With the 2 byte letter,
            // 8,170 units come to 16,337 bytes, near the end of a second read.
            std::wstring text = L"a&b";
            while (text.size() < filling) {
                text += unit;
            }
            ASSERT_TRUE(Load(L"<r><t><![CDATA[" + text + L"]]></t></r>")) << filling;
            EXPECT_EQ(Select(L"t"), Texts{L"-:" + text}) << filling;
        }
    }
}

TEST_F(Xml, RefusesWhatIsMalformedOrUnsafeAndThenHoldsNothing) {
    std::wstring deep;
    for (int i = 0; i < 500; ++i) {
        deep = L"<t>" + deep + L"</t>";
    }
    for (const std::wstring& text :
         Texts{L"", L"words", L"<r><t></r>", L"<r/><r/>", L"<r a=1/>", L"<!DOCTYPE r><r><t/></r>",
               L"<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///c:/windows/win.ini'>]><r><t>&e;</t></r>",
               deep}) {
        // A good document goes in first, so an empty selection afterwards shows that the failed
        // load cleared it.
        ASSERT_TRUE(Load(L"<r><t/></r>"));
        EXPECT_FALSE(Load(text)) << win::Narrow(text.substr(0, 40));
        EXPECT_EQ(Select(L"t"), Texts{});
    }
    // Well formed, but over 9 MB long, so it is the size that gets it refused.
    EXPECT_FALSE(LoadBytes("<r>" + std::string(9 << 20, ' ') + "</r>"));
}

TEST_F(Xml, RefusesEveryTruncation) {
    // Nothing follows the root's end tag, so each shorter piece is incomplete, the empty one
    // included.
    const std::wstring text =
        L"<?xml version='1.0'?><!--c--><r a='1&amp;'><?p i?><t>x&#65;<![CDATA[y]]></t><u/></r>";
    for (size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(Load(text.substr(0, length))) << length;
    }
    // The whole text loads, so the refusals above come from the cutting alone.
    EXPECT_TRUE(Load(text));
}

}  // namespace
}  // namespace test
