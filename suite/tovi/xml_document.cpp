/*
 * Offers parsed XML through COM interfaces. A document parses a file or a text into a tree; its
 * queries collect pointers to matching nodes into a list, which wraps a node as an element when it
 * is asked for. The tree is never changed once built, so these pointers hold as long as the tree
 * is shared.
 */
#include "xml_document.h"

#include <memory>

#include "com_object.h"
#include "win/strings.h"
#include "xml_parser.h"

namespace tovi {
namespace {

// Lists and elements share the tree, so they outlive their document and its next load.
using Tree = std::shared_ptr<const XmlNode>;
using Nodes = std::vector<const XmlNode*>;

bool Matches(const XmlNode& node, std::wstring_view name) {
    return node.name == name || name == L"*";
}

// Finds nodes at any depth in document order, a parent before its children, but not the starting
// node. The parser's depth limit bounds the recursion.
void CollectBelow(const XmlNode& node, std::wstring_view name, Nodes& found) {
    for (const XmlNode& child : node.children) {
        if (Matches(child, name)) {
            found.push_back(&child);
        }
        CollectBelow(child, name, found);
    }
}

// The path starts at the children of the node: below a root "theme", "style/font" finds each font
// in each style, while the root's own name is no part of it. An empty step, as in "/style",
// matches nothing.
void CollectAtPath(const XmlNode& node, std::wstring_view path, Nodes& found) {
    const size_t slash = path.find(L'/');
    for (const XmlNode& child : node.children) {
        if (!Matches(child, path.substr(0, slash))) {
            continue;
        }
        if (slash == path.npos) {
            found.push_back(&child);
        } else {
            CollectAtPath(child, path.substr(slash + 1), found);
        }
    }
}

// A node's own text comes first and that of its children after it, so <a>x<b>y</b>z</a> gives
// "xzy".
std::wstring WholeText(const XmlNode& node) {
    std::wstring text = node.text;
    for (const XmlNode& child : node.children) {
        text += WholeText(child);
    }
    return text;
}

// The nodes must lie in the tree passed with them, since the list's share of it is what keeps them
// alive.
class XmlList final : public ComObject<IToviXmlList> {
public:
    XmlList(Tree tree, Nodes nodes) : tree_(std::move(tree)), nodes_(std::move(nodes)) {}

    STDMETHODIMP GetLength(LONG* length) override {
        return Answer(length, [&] { return std::ssize(nodes_); });
    }

    STDMETHODIMP GetItem(LONG index, IToviXmlElement** element) override;

private:
    Tree tree_;
    Nodes nodes_;
};

class XmlElement final : public ComObject<IToviXmlElement> {
public:
    XmlElement(Tree tree, const XmlNode& node) : tree_(std::move(tree)), node_(node) {}

    STDMETHODIMP GetAttribute(LPCWSTR name, VARIANT* value) override {
        if (!value) {
            return E_POINTER;
        }
        // A missing attribute gives VT_NULL and S_FALSE, an empty one an empty string. Whatever
        // the variant held is overwritten, not released.
        const std::wstring* text = node_.Find(win::ViewOf(name));
        value->vt = text ? VT_BSTR : VT_NULL;
        return text ? AnswerText(&value->bstrVal, *text) : S_FALSE;
    }

    STDMETHODIMP GetText(BSTR* text) override {
        // Detaching hands the string over to the caller, who has to free it.
        return Answer(text, [&] { return win::Bstr(WholeText(node_)).Detach(); });
    }

    STDMETHODIMP GetElementsByTagName(LPCWSTR name, IToviXmlList** elements) override {
        return Answer(elements, [&] {
            Nodes found;
            CollectBelow(node_, win::ViewOf(name), found);
            return Make<XmlList>(tree_, std::move(found)).Detach();
        });
    }

private:
    Tree tree_;
    const XmlNode& node_;
};

STDMETHODIMP XmlList::GetItem(LONG index, IToviXmlElement** element) {
    // With three nodes the valid indexes are 0 to 2.
    if (index < 0 || index >= std::ssize(nodes_)) {
        return AnswerObject(element, nullptr, E_INVALIDARG);
    }
    return Answer(element, [&] { return Make<XmlElement>(tree_, *nodes_[index]).Detach(); });
}

// Before a load, or after a failed one, there is no tree and queries give empty lists.
class XmlDocument final : public ComObject<IToviXmlDocument> {
public:
    STDMETHODIMP Load(LPCWSTR path, BOOL* loaded) override {
        return Answer(loaded, [&] { return Keep(path ? ParseXmlFile(path) : std::nullopt); });
    }

    STDMETHODIMP LoadText(LPCWSTR text, BOOL* loaded) override {
        return Answer(loaded, [&] { return Keep(ParseXmlText(win::ViewOf(text))); });
    }

    STDMETHODIMP SelectElements(LPCWSTR path, IToviXmlList** elements) override {
        return Answer(elements, [&] {
            Nodes found;
            if (tree_) {
                CollectAtPath(*tree_, win::ViewOf(path), found);
            }
            return Make<XmlList>(tree_, std::move(found)).Detach();
        });
    }

    STDMETHODIMP GetElementsByTagName(LPCWSTR name, IToviXmlList** elements) override {
        return Answer(elements, [&] {
            Nodes found;
            if (tree_) {
                // The root itself can match here, unlike in the search from an element, which
                // leaves out its starting node.
                if (Matches(*tree_, win::ViewOf(name))) {
                    found.push_back(tree_.get());
                }
                CollectBelow(*tree_, win::ViewOf(name), found);
            }
            return Make<XmlList>(tree_, std::move(found)).Detach();
        });
    }

private:
    // A failed load also drops the tree of the one before.
    bool Keep(std::optional<XmlNode> root) {
        tree_ = root ? std::make_shared<const XmlNode>(std::move(*root)) : nullptr;
        return tree_ != nullptr;
    }

    Tree tree_;
};

}  // namespace

win::ComPtr<IToviXmlDocument> MakeXmlDocument() {
    return Make<XmlDocument>();
}

}  // namespace tovi
