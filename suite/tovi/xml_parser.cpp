#include "xml_parser.h"

#include <windows.h>

#include <xmllite.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "com_object.h"
#include "win/com.h"
#include "win/handle.h"
#include "win/library.h"
#include "win/strings.h"

namespace tovi {
namespace {

constexpr size_t kMaxSize = 8 * 1024 * 1024;
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxElements = 200'000;
constexpr wchar_t kByteOrderMark = 0xFEFF;

// MinGW has no import library for XmlLite, and so no IID_IXmlReader either.
constexpr IID kReaderIid{
    0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

// Gives a read somewhere to end within a long run without ASCII, and is taken out of values again.
// It starts with a code that Unicode keeps for such private marks.
constexpr std::wstring_view kRunBreak = L"\xFDD0_";
constexpr size_t kLongestRun = 512;

std::wstring WithRunBreaks(std::wstring_view text) {
    std::wstring broken;
    size_t copied = 0;
    for (size_t i = 0, run = 0; i < text.size(); ++i) {
        run = text[i] < 0x80 ? 0 : run + 1;
        if (run > kLongestRun && !IS_LOW_SURROGATE(text[i])) {
            broken.append(text.substr(copied, i - copied)).append(kRunBreak);
            copied = i;
            run = 0;
        }
    }
    return broken.append(text.substr(copied));
}

// What runs to its end mark, whatever '<' or '&' it holds.
struct Section {
    std::string_view start, end;
    bool kept;
};
constexpr Section kSections[] = {
    {"<!--", "-->", false}, {"<![CDATA[", "]]>", true}, {"<?", "?>", true}};

// Wine's XmlLite garbles a character that two reads divide, and misses a divided end mark, "]]>" of
// a CDATA section or "?>" of an instruction. It writes to freed memory when a reference such as
// "&amp;" is divided, and reads freed memory in a comment that takes more than one read. So the
// text is read once from its start: a comment keeps only its marks, and each byte says whether a
// read may end after it.
class ReaderInput {
public:
    explicit ReaderInput(std::string_view text) {
        bool reference = false;
        while (!text.empty()) {
            if (const Section* section = SectionAt(text)) {
                text.remove_prefix(KeepSection(*section, text));
                reference = false;
            } else {
                reference = text[0] == '&' || (reference && IsInReference(text[0]));
                Keep(text.substr(0, 1), !reference);
                text.remove_prefix(1);
            }
        }
    }

    std::string_view Bytes() const { return bytes_; }

    // How many of the `size` bytes from `offset` on to hand over: the most that divides neither a
    // character, a mark, a comment nor a reference, else all of them.
    size_t Readable(size_t offset, size_t size) const {
        for (size_t end = size; end > 0; --end) {
            if (allowed_[offset + end]) {
                return end;
            }
        }
        return size;
    }

private:
    // What may follow the '&' of a reference before its ';'.
    static bool IsInReference(char byte) {
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
               (byte >= '0' && byte <= '9') || byte == '#';
    }

    static const Section* SectionAt(std::string_view text) {
        const auto* section = std::ranges::find_if(
            kSections, [&](const Section& section) { return text.starts_with(section.start); });
        return section == std::end(kSections) ? nullptr : section;
    }

    // Keeps the section that starts the text, or only the marks of a comment, and answers its
    // length. One that is never closed runs to the end, for the reader to refuse.
    size_t KeepSection(const Section& section, std::string_view text) {
        const size_t close = text.find(section.end, section.start.size());
        const std::string_view body = text.substr(0, close).substr(section.start.size());
        KeepMark(section.start, false);
        if (section.kept) {
            Keep(body, true);
        }
        if (close == text.npos) {
            return text.size();
        }
        KeepMark(section.end, true);
        return close + section.end.size();
    }

    // A read may end after a byte of the piece, if `dividable` and the byte ends a character.
    void Keep(std::string_view piece, bool dividable) {
        bytes_ += piece;
        for (const char byte : piece) {
            allowed_.push_back(dividable && static_cast<unsigned char>(byte) < 0x80);
        }
    }

    // No read divides a mark, and one may end after it only where it closes its section.
    void KeepMark(std::string_view mark, bool closing) {
        Keep(mark, false);
        allowed_.back() = closing;
    }

    std::string bytes_;
    // Whether a read may end after so many bytes.
    std::vector<bool> allowed_{false};
};

// It also garbles UTF-16 that takes more than one read. This stream gives it UTF-8, which it knows
// by the comment at the start.
class Utf8Stream final : public ComObject<ISequentialStream> {
public:
    explicit Utf8Stream(std::wstring_view text)
        : input_("<!---->" + win::Narrow(WithRunBreaks(text)) + '\n'), rest_(input_.Bytes()) {}

    STDMETHODIMP Read(void* buffer, ULONG size, ULONG* read) override {
        std::string_view piece = rest_.substr(0, size);
        // The last piece divides nothing.
        if (piece.size() < rest_.size()) {
            const size_t offset = input_.Bytes().size() - rest_.size();
            piece = piece.substr(0, input_.Readable(offset, piece.size()));
        }
        rest_.remove_prefix(piece.copy(static_cast<char*>(buffer), piece.size()));
        if (read) {
            *read = piece.size();
        }
        return S_OK;
    }

    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }

private:
    ReaderInput input_;
    std::string_view rest_;
};

win::ComPtr<IXmlReader> OpenReader(std::wstring_view text) {
    static auto* const create = win::FindExport<decltype(::CreateXmlReader)>(
        ::LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "CreateXmlReader");

    const auto stream = Make<Utf8Stream>(text);
    win::ComPtr<IXmlReader> reader;
    const bool ready =
        create &&
        SUCCEEDED(create(kReaderIid, reinterpret_cast<void**>(reader.GetAddressOf()), nullptr)) &&
        SUCCEEDED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) &&
        SUCCEEDED(reader->SetInput(stream.Get()));
    return ready ? reader : nullptr;
}

// The text is decoded already, so what it says about its encoding no longer holds.
std::wstring_view WithoutDeclaration(std::wstring_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(1);
    }
    if (const size_t end = text.find(L"?>"); text.starts_with(L"<?xml") && end != text.npos) {
        text.remove_prefix(end + 2);
    }
    return text;
}

std::wstring_view NameOf(IXmlReader& reader) {
    const wchar_t* name = nullptr;
    reader.GetQualifiedName(&name, nullptr);
    return win::ViewOf(name);
}

std::wstring ValueOf(IXmlReader& reader) {
    const wchar_t* value = nullptr;
    reader.GetValue(&value, nullptr);
    return win::ReplaceAll(win::ViewOf(value), kRunBreak, L"");
}

void ReadStartTag(IXmlReader& reader, XmlNode& node) {
    node.name = NameOf(reader);
    while (reader.MoveToNextAttribute() == S_OK) {
        node.attributes.emplace_back(NameOf(reader), ValueOf(reader));
    }
}

std::optional<XmlNode> ReadTree(IXmlReader& reader, size_t textLength) {
    XmlNode document;
    std::vector<XmlNode*> open{&document};
    size_t elements = 0;
    size_t delivered = 0;
    XmlNodeType type{};
    HRESULT result = S_OK;
    while ((result = reader.Read(&type)) == S_OK) {
        // Where the text ends inside an element, Wine repeats the last node for ever.
        delivered += type == XmlNodeType_Text ? std::max<size_t>(ValueOf(reader).size(), 1) : 1;
        if (delivered > textLength) {
            return std::nullopt;
        }
        if (type == XmlNodeType_Element) {
            if (open.size() > kMaxDepth || ++elements > kMaxElements) {
                return std::nullopt;
            }
            XmlNode& node = open.back()->children.emplace_back();
            if (!reader.IsEmptyElement()) {
                open.push_back(&node);
            }
            ReadStartTag(reader, node);
        } else if (type == XmlNodeType_EndElement && open.size() > 1) {
            open.pop_back();
        } else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA) {
            open.back()->text += ValueOf(reader);
        } else if (type == XmlNodeType_DocumentType) {
            return std::nullopt;
        }
    }
    if (FAILED(result) || open.size() != 1 || document.children.size() != 1) {
        return std::nullopt;
    }
    return std::move(document.children.front());
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
    const auto file = win::AdoptHandle(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxSize) {
        return std::nullopt;
    }
    std::string bytes(size.LowPart, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr)) {
        return std::nullopt;
    }
    bytes.resize(read);
    return bytes;
}

std::wstring Decode(std::string_view bytes) {
    using namespace std::string_view_literals;
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    if (!bigEndian && !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("<\0"sv)) {
        return win::Widen(bytes);
    }
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    if (bigEndian) {
        for (wchar_t& unit : text) {
            unit = static_cast<wchar_t>(unit << 8 | unit >> 8);
        }
    }
    return text;
}

}  // namespace

const std::wstring* XmlNode::Find(std::wstring_view attribute) const {
    for (const auto& [key, value] : attributes) {
        if (key == attribute) {
            return &value;
        }
    }
    return nullptr;
}

std::wstring_view XmlNode::Value(std::wstring_view attribute) const {
    const std::wstring* value = Find(attribute);
    return value ? *value : std::wstring_view();
}

std::optional<XmlNode> ParseXmlText(std::wstring_view text) {
    const auto reader = text.size() <= kMaxSize ? OpenReader(WithoutDeclaration(text)) : nullptr;
    return reader ? ReadTree(*reader.Get(), text.size()) : std::nullopt;
}

std::optional<XmlNode> ParseXmlFile(const std::wstring& path) {
    const auto bytes = ReadBytes(path);
    return bytes ? ParseXmlText(Decode(*bytes)) : std::nullopt;
}

}  // namespace tovi
