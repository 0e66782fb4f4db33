// Reads XML through the engine's reader, on any thread.
#pragma once

#include <string>
#include <vector>

#include <tovi/xml.h>

#include "win/com.h"

namespace kitbay {

using XmlElement = win::ComPtr<IToviXmlElement>;

// Empty unless the process has loaded the engine.
win::ComPtr<IToviXmlDocument> CreateXmlDocument();

// A parsed document. One that did not load has no elements.
class XmlDocument {
public:
    enum class Status { Loaded, NoReader, Unreadable };

    static XmlDocument FromFile(const std::wstring& path);
    static XmlDocument FromText(const std::wstring& text);

    Status GetStatus() const { return status_; }
    explicit operator bool() const { return status_ == Status::Loaded; }

    // `path` is names joined by '/', starting below the root element.
    std::vector<XmlElement> Select(const wchar_t* path) const;
    // Empty when nothing matches.
    XmlElement SelectFirst(const wchar_t* path) const;
    // At any depth.
    std::vector<XmlElement> ElementsByTag(const wchar_t* name) const;

private:
    using Load = decltype(&IToviXmlDocument::Load);

    XmlDocument(Load load, const std::wstring& source);

    win::ComPtr<IToviXmlDocument> document_;
    Status status_ = Status::NoReader;
};

// These four answer nothing, an empty text or 0 for a null element and for what it lacks.
std::vector<XmlElement> GetXmlElementsByTag(win::ComRef<IToviXmlElement> parent,
                                            const wchar_t* name);
std::wstring GetXmlAttribute(win::ComRef<IToviXmlElement> element, const wchar_t* name);
// The decimal number with which the attribute begins; `whenEmpty` for a missing or empty one.
int GetXmlAttrInt(win::ComRef<IToviXmlElement> element, const wchar_t* name, int whenEmpty = 0);
std::wstring GetXmlNodeText(win::ComRef<IToviXmlElement> element);

}  // namespace kitbay
