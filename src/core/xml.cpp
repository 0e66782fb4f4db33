#include "core/xml.h"

#include <cwchar>

#include <tovi/engine.h>

#include "core/library_loader.h"
#include "win/scope.h"

namespace kitbay {
namespace {

// Runs one of the queries of a document or an element.
template <class Node, class Query>
std::vector<XmlElement> Collect(Node* node, Query query, const wchar_t* argument) {
    win::ComPtr<IToviXmlList> list;
    LONG length = 0;
    if (!node || FAILED((node->*query)(argument, list.GetAddressOf())) || !list ||
        FAILED(list->GetLength(&length))) {
        return {};
    }
    std::vector<XmlElement> elements;
    for (LONG index = 0; index < length; ++index) {
        XmlElement element;
        if (SUCCEEDED(list->GetItem(index, element.GetAddressOf())) && element) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

}  // namespace

win::ComPtr<IToviXmlDocument> CreateXmlDocument() {
    static LazyExport<tovi::CreateXmlDocumentProc> factory("CreateXMLDOMDocument");
    win::ComPtr<IToviXmlDocument> document;
    if (auto* const create = factory.FindIn(tovi::kLibraryName)) {
        create(document.GetAddressOf());
    }
    return document;
}

XmlDocument::XmlDocument(Load load, const std::wstring& source) {
    win::ComPtr<IToviXmlDocument> document = CreateXmlDocument();
    if (!document) {
        return;
    }
    BOOL loaded = FALSE;
    if (FAILED((document.Get()->*load)(source.c_str(), &loaded)) || !loaded) {
        status_ = Status::Unreadable;
        return;
    }
    document_ = std::move(document);
    status_ = Status::Loaded;
}

XmlDocument XmlDocument::FromFile(const std::wstring& path) {
    return {&IToviXmlDocument::Load, path};
}

XmlDocument XmlDocument::FromText(const std::wstring& text) {
    return {&IToviXmlDocument::LoadText, text};
}

std::vector<XmlElement> XmlDocument::Select(const wchar_t* path) const {
    return Collect(document_.Get(), &IToviXmlDocument::SelectElements, path);
}

XmlElement XmlDocument::SelectFirst(const wchar_t* path) const {
    std::vector<XmlElement> elements = Select(path);
    return elements.empty() ? XmlElement() : std::move(elements.front());
}

std::vector<XmlElement> XmlDocument::ElementsByTag(const wchar_t* name) const {
    return Collect(document_.Get(), &IToviXmlDocument::GetElementsByTagName, name);
}

std::vector<XmlElement> GetXmlElementsByTag(win::ComRef<IToviXmlElement> parent,
                                            const wchar_t* name) {
    return Collect(parent.Get(), &IToviXmlElement::GetElementsByTagName, name);
}

std::wstring GetXmlAttribute(win::ComRef<IToviXmlElement> element, const wchar_t* name) {
    // A tool file lacks most attributes, and for those there is nothing to clear.
    VARIANT value{};
    if (!element || element->GetAttribute(name, &value) != S_OK) {
        return {};
    }
    const win::ScopeExit clear([&] { ::VariantClear(&value); });
    return std::wstring(win::BstrView(value.vt == VT_BSTR ? value.bstrVal : nullptr));
}

int GetXmlAttrInt(win::ComRef<IToviXmlElement> element, const wchar_t* name, int whenEmpty) {
    const std::wstring text = GetXmlAttribute(element, name);
    return text.empty() ? whenEmpty : std::wcstol(text.c_str(), nullptr, 10);
}

std::wstring GetXmlNodeText(win::ComRef<IToviXmlElement> element) {
    win::Bstr text;
    return element && SUCCEEDED(element->GetText(text.Put())) ? text.ToString() : std::wstring();
}

}  // namespace kitbay
